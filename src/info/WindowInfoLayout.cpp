/*
 * Computes the control rectangles from the window size alone and keeps no state, so the same size
 * gives the same placement.
 */
#include "info/WindowInfoLayout.h"

namespace WindowInfoLayout {

Placement place(QSize window)
{
    const int w = window.width();
    const int h = window.height();
    // Distances to the right edge, as designed.
    const auto right = [w](int designLeft) { return w - (DesignSize.width() - designLeft); };
    Placement p;
    p.Canvas1 = QRect(right(750), 42, 295, qMax(0, h - 42));
    p.cocoaListbox = QRect(0, 42, qMax(0, w - (DesignSize.width() - 745)), qMax(0, h - 42));
    p.SearchField1 = QRect(right(784), 8, 240, 22);
    p.PagePanelMAPVIEW = QRect(right(744), 394, 300, 300);
    p.CanvasThumbnail = QRect(right(761), 69, 256, 256);
    p.LabelShowFilename = QRect(right(761), 327, 256, 20);
    p.LabelShowFileSize = QRect(right(761), 347, 256, 20);
    return p;
}

QRectF thumbnailRect(QSize picture, QSize panel)
{
    if (picture.isEmpty())
        return {};
    // A 4000 x 3000 picture has r = 0.75 and becomes 256 x 192; in a 256 x 256 panel its top is at
    // 32.
    const double r = static_cast<double>(picture.height()) / static_cast<double>(picture.width());
    double width = 256;
    double height = 256;
    if (r > 1)
        width = 256 / r;
    else
        height = 256 * r;
    return QRectF(panel.width() / 2.0 - width / 2, panel.height() / 2.0 - height / 2, width, height);
}

} // namespace WindowInfoLayout
