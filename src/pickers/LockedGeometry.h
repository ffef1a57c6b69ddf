#pragma once

#include <QRect>
#include <QSize>

// Where a control designed at `design` inside a window of `designSize` goes when the window is
// `now`: it keeps its distance to each locked edge, and stretches between two opposite locked
// edges. With neither left nor right locked it keeps its left distance (likewise top).
namespace LockedGeometry {

enum Edge { Left = 1, Top = 2, Right = 4, Bottom = 8 };

QRect place(const QRect& design, QSize designSize, QSize now, int edges);

} // namespace LockedGeometry
