/*
 * Moves or stretches a rectangle by how much the window has grown or shrunk since its design, each
 * axis by itself.
 */
#include "pickers/LockedGeometry.h"

namespace LockedGeometry {

QRect place(const QRect& design, QSize designSize, QSize now, int edges)
{
    const int dx = now.width() - designSize.width();
    const int dy = now.height() - designSize.height();
    QRect r = design;
    if ((edges & Left) && (edges & Right))
        r.setWidth(design.width() + dx);
    else if (edges & Right)
        r.moveLeft(design.left() + dx);
    if ((edges & Top) && (edges & Bottom))
        r.setHeight(design.height() + dy);
    else if (edges & Bottom)
        r.moveTop(design.top() + dy);
    // A window much smaller than its design would otherwise give negative sizes.
    r.setWidth(qMax(0, r.width()));
    r.setHeight(qMax(0, r.height()));
    return r;
}

} // namespace LockedGeometry
