#pragma once

#include <QImage>

// Turns a picture stored sideways upright, from the EXIF orientation of the file it came from
// (1 upright ... 8 turned a quarter anticlockwise; anything else leaves the picture as it is).
namespace ImageOrientation {

QImage applied(const QImage& image, int exifOrientation);

// LibRaw's "flip" (dcraw's bit set: 1 mirror, 2 upside down, 4 swap axes) as an EXIF orientation.
int fromLibRawFlip(int flip);

} // namespace ImageOrientation
