#pragma once

#include <QRect>
#include <QRectF>
#include <QSize>

// Where the per-file information window's controls go for a window of a given size. The
// window is designed at 1044 x 714; the list grows with the window, the right column keeps its
// distance to the right edge, and the right column's background also grows downwards.
namespace WindowInfoLayout {

constexpr QSize DesignSize(1044, 714);
constexpr QSize MinimumSize(650, 400);
constexpr QSize MaximumSize(32000, 32000);

struct Placement
{
    QRect Canvas1;           // right column background
    QRect cocoaListbox;      // the metadata list
    QRect SearchField1;      // in the strip above the list
    QRect PagePanelMAPVIEW;  // the map pane
    QRect CanvasThumbnail;   // the picture
    QRect LabelShowFilename;
    QRect LabelShowFileSize;
};

Placement place(QSize window);

// Where a picture of the given pixel size is drawn in the picture panel: its longer side
// 256 px (smaller pictures are enlarged), centred. Empty for an empty picture.
QRectF thumbnailRect(QSize picture, QSize panel);

} // namespace WindowInfoLayout
