/*
 * Draws the panels with plain painter calls, sized by the canvas passed in, so a resized panel
 * needs no other update than a repaint. The functions do not save the painter's state: pen and
 * render hint stay changed for whatever is drawn next.
 */
#include "info/SingleViewPaint.h"

#include "info/WindowInfoLayout.h"

#include <QPainter>

namespace SingleViewPaint {

bool isDark(int appearanceMode, bool applicationIsDark)
{
    return appearanceMode == 1 || applicationIsDark;
}

void paneBackground(QPainter& painter, QSize size, bool dark)
{
    painter.fillRect(QRect(QPoint(0, 0), size), dark ? DarkPane : QColor(Qt::white));
}

void minusGlyph(QPainter& painter, QSize size, bool dark)
{
    painter.setPen(QPen(dark ? QColor(Qt::white) : QColor(Qt::black), 1));
    const double half = size.height() / 2.0;
    painter.drawLine(QPointF(0, half), QPointF(size.width(), half));
}

void plusGlyph(QPainter& painter, QSize size, bool dark)
{
    minusGlyph(painter, size, dark);
    const double half = size.height() / 2.0;
    // Drawn with the pen minusGlyph has just set.
    painter.drawLine(QPointF(half, 0), QPointF(half, size.width()));
}

void splitterGrip(QPainter& painter, QSize size)
{
    const double half = size.height() / 2.0;
    for (int i = 0; i < 3; ++i)
        painter.fillRect(QRectF(0, half + 5 * i, size.width(), 2), GripColour);
}

void thumbnail(QPainter& painter, QSize canvas, const QImage& picture)
{
    if (picture.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The target rectangle is worked out from both sizes, and drawImage scales the picture into
    // it.
    painter.drawImage(WindowInfoLayout::thumbnailRect(picture.size(), canvas), picture);
}

} // namespace SingleViewPaint
