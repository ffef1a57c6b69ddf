/*
 * Paints the shared icon from its top-left 128 x 128 pixels, so a larger image would be cropped,
 * not shrunk; each repaint reads the module state afresh, and a changed icon shows at the next
 * one.
 */
#include "update/UpdateIconCanvas.h"

#include "update/PropsandMethods.h"

#include <QPainter>

UpdateIconCanvas::UpdateIconCanvas(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CanvasAppIcon"));
    setAccessibleName(QStringLiteral("Application icon"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
}

void UpdateIconCanvas::paintEvent(QPaintEvent*)
{
    const QImage& icon = PropsandMethods::SparkleApplicationIcon;
    if (icon.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(0, 0, 64, 64), icon, QRectF(0, 0, 128, 128));
}
