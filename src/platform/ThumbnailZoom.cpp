/*
 * Scales the picture side linearly with the zoom and builds the cell around it.
 */
#include "platform/ThumbnailZoom.h"

#include <QtGlobal>
#include <cmath>

namespace ThumbnailZoom {

double clampZoom(double zoom)
{
    if (std::isnan(zoom))
        return 0.0;
    return qBound(0.0, zoom, 1.0);
}

int pictureSide(double zoom)
{
    // Rounds to the nearest pixel: 0.7 gives 32 + 134 = 166.
    return MinSide + static_cast<int>(std::lround(clampZoom(zoom) * (MaxSide - MinSide)));
}

QSize cellSize(double zoom)
{
    const int side = pictureSide(zoom);
    return {side + 2 * Padding, side + 2 * Padding + TitleHeight};
}

} // namespace ThumbnailZoom
