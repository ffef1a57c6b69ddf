/*
 * Turns an EXIF orientation into at most one mirroring and one clockwise turn, and translates
 * LibRaw's flip numbers into EXIF values.
 */
#include "platform/ImageOrientation.h"

#include <QTransform>

namespace ImageOrientation {

QImage applied(const QImage& image, int exifOrientation)
{
    // Mirroring comes first, then the quarter turn, as the orientation values are defined.
    bool mirror = false;
    bool flip = false;
    int degrees = 0;
    switch (exifOrientation) {
    case 2: mirror = true; break;
    case 3: degrees = 180; break;
    case 4: flip = true; break;
    // Upside down, then a quarter turn clockwise, takes the pixel at (x, y) to (y, x), a plain
    // swap of the axes.
    case 5: flip = true; degrees = 90; break;
    case 6: degrees = 90; break;
    case 7: mirror = true; degrees = 90; break;
    case 8: degrees = 270; break;
    default: return image;
    }
    QImage result = (mirror || flip) ? image.mirrored(mirror, flip) : image;
    if (degrees != 0)
        result = result.transformed(QTransform().rotate(degrees));
    return result;
}

int fromLibRawFlip(int flip)
{
    switch (flip) {
    case 1: return 2;
    case 2: return 4;
    // 3 is 1 + 2: mirrored both ways, which equals a half turn.
    case 3: return 3;
    case 4: return 5;
    case 5: return 8;
    case 6: return 6;
    case 7: return 7;
    default: return 1;
    }
}

} // namespace ImageOrientation
