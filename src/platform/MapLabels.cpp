#include "platform/MapLabels.h"

#include <algorithm>

namespace MapLabels {

namespace {
constexpr int Gap = 4;
} // namespace

int meridianBaseline(int bottom, int height, int descent, const QList<QRect>& controls)
{
    int limit = bottom;
    // A control reaching into the band of the labels pushes them up above it.
    const int bandTop = bottom - height - Gap;
    for (const QRect& control : controls) {
        if (control.isEmpty() || control.bottom() < bandTop || control.top() >= bottom)
            continue;
        limit = std::min(limit, control.top() - descent - 2);
    }
    return limit - Gap;
}

} // namespace MapLabels
