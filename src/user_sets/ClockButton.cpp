/*
 * Draws a small clock in a colour that suits the window's light or dark look and turns a left
 * press followed by its release into the released() signal.
 */
#include "user_sets/ClockButton.h"

#include "platform/interfaceKit.h"

#include <QMouseEvent>
#include <QPainter>

ClockButton::ClockButton(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
}

void ClockButton::paintEvent(QPaintEvent*)
{
    // When the window has no appearance of its own, the system's preference decides.
    const auto appearance = interfaceKit::appearance(window());
    const bool dark = appearance ? interfaceKit::isDark(*appearance) : interfaceKit::systemPrefersDark();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(dark ? QColor(0xEE, 0xEE, 0xEE) : QColor(0x4F, 0x51, 0x51), 1));
    // The half-pixel offset makes the 1-pixel outline fill whole pixels, from 0 to 14.
    painter.drawEllipse(QRectF(0.5, 0.5, 13, 13));
    painter.drawLine(QPointF(6.5, 1), QPointF(6.5, 7.5));
    painter.drawLine(QPointF(7, 7.5), QPointF(10.5, 7.5));
}

void ClockButton::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void ClockButton::mouseReleaseEvent(QMouseEvent* event)
{
    const bool wasPressed = m_pressed;
    // Cleared before the signal, since a slot may open a dialog and return much later.
    m_pressed = false;
    event->accept();
    if (wasPressed && event->button() == Qt::LeftButton)
        emit released();
}
