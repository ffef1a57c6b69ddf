/*
 * Passes each paint event to the onPaint callback and draws nothing while none is set.
 */
#include "info/InfoCanvas.h"

#include <QPainter>

InfoCanvas::InfoCanvas(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void InfoCanvas::paintEvent(QPaintEvent*)
{
    if (!onPaint)
        return;
    QPainter painter(this);
    onPaint(painter);
}
