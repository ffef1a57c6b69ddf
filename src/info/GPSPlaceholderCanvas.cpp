/*
 * Draws a frame with both diagonals and a centred message. The painting is a static function that
 * takes the painter and size, so the same picture can be drawn without a widget; the paint event
 * only passes in its own.
 */
#include "info/GPSPlaceholderCanvas.h"

#include <QPainter>

GPSPlaceholderCanvas::GPSPlaceholderCanvas(QWidget* parent) : QWidget(parent)
{
    // Transparent: the window's background shows through everywhere but the lines and text.
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QStringLiteral("No GPS available!"));
    setAccessibleDescription(QStringLiteral("No GPS available!"));
}

QColor GPSPlaceholderCanvas::colour()
{
    return QColor(172, 175, 175);
}

// Leaves its pen and brush set on the painter, so a caller that goes on drawing must save and
// restore.
void GPSPlaceholderCanvas::paintPlaceholder(QPainter& painter, int width, int height)
{
    painter.setPen(QPen(colour(), 1));
    painter.setBrush(Qt::NoBrush);
    // The frame's last pixel row and column are inside the canvas.
    painter.drawRect(0, 0, width - 1, height - 1);
    painter.drawLine(0, 0, width, height);
    painter.drawLine(width, 0, 0, height);
    const QString text = QStringLiteral("No GPS available!");
    const int textWidth = painter.fontMetrics().horizontalAdvance(text);
    // The y value is the text's baseline, set 4 px below the middle so the letters look centred: a
    // height of 267 gives 137.5.
    painter.drawText(QPointF(width / 2.0 - textWidth / 2.0, height / 2.0 + 4), text);
}

void GPSPlaceholderCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Canvas3_Paint(painter);
}

void GPSPlaceholderCanvas::Canvas3_Paint(QPainter& painter)
{
    paintPlaceholder(painter, width(), height());
}
