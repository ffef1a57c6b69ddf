/*
 * Turns a checkable QAbstractButton into a painted switch: the base class handles clicks, keys and
 * the checked state, and paintEvent() draws from that state and the palette on each repaint.
 */
#include "platform/SwitchControl.h"

#include <QPainter>
#include <QPainterPath>

SwitchControl::SwitchControl(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

QSize SwitchControl::sizeHint() const
{
    return {42, 25};
}

// The whole widget reacts, including the margin around the smaller track.
bool SwitchControl::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);
}

void SwitchControl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The track of the mini switch: 26 x 15, centred in the control.
    const QRectF track(QPointF((width() - 26) / 2.0, (height() - 15) / 2.0), QSizeF(26, 15));
    const QPalette& pal = palette();
    // The palette has no colour for the off state, so a grey is picked by how light the window is.
    const bool dark = pal.color(QPalette::Window).lightness() < 128;
    QColor on = pal.color(QPalette::Highlight);
    QColor off = dark ? QColor(0x55, 0x55, 0x58) : QColor(0xD4, 0xD4, 0xD8);
    if (!isEnabled()) {
        on.setAlpha(110);
        off.setAlpha(110);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(isChecked() ? on : off);
    p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    const qreal knob = track.height() - 2;
    // The knob keeps 1 pixel of track around it. At the hinted 42 x 25 the track spans x 8 to 34
    // and the knob is 13 wide, so it starts at 9 when off and at 20 when on.
    const qreal x = isChecked() ? track.right() - knob - 1 : track.left() + 1;
    p.setBrush(QColor(0xFF, 0xFF, 0xFF));
    p.setPen(QPen(QColor(0, 0, 0, 50), 0.5));
    p.drawEllipse(QRectF(x, track.top() + 1, knob, knob));
    if (hasFocus() && focusPolicy() != Qt::NoFocus) {
        // Wide enough to be seen on the highlight-coloured track of a switch that is on.
        QColor ring = pal.color(QPalette::Highlight);
        ring.setAlpha(160);
        p.setPen(QPen(ring, 2.5));
        p.setBrush(Qt::NoBrush);
        // The radius of 10 is the track's 7.5 plus the 2.5 by which the ring stands off, which
        // keeps the curves parallel.
        p.drawRoundedRect(track.adjusted(-2.5, -2.5, 2.5, 2.5), 10, 10);
    }
}
