#pragma once

#include <QSize>

// How a thumbnail browser's zoom value (0 smallest .. 1 largest) becomes the size of its cells.
namespace ThumbnailZoom {

inline constexpr int MinSide = 32;
inline constexpr int MaxSide = 224;
inline constexpr int Padding = 8;      // around the picture, inside the cell
inline constexpr int TitleHeight = 18; // one line of title under the picture

double clampZoom(double zoom);        // NaN counts as 0
int pictureSide(double zoom);         // the longer side a thumbnail is drawn at
QSize cellSize(double zoom);          // picture, padding and title

} // namespace ThumbnailZoom
