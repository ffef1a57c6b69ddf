#pragma once

#include <QList>
#include <QRect>

// Where the map writes its meridians' degree labels along the bottom: above the credit line
// and above any control that a window lays over the map's bottom edge, so no label runs under
// a button.
namespace MapLabels {

// The labels' baseline for a map whose labels may reach down to `bottom` (the end of the world
// square or the top of the credit line), in a font of `height` and `descent`, with `controls`
// (their rectangles in map pixels) lying on the map.
int meridianBaseline(int bottom, int height, int descent, const QList<QRect>& controls);

} // namespace MapLabels
