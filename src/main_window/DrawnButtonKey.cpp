/*
 * Turns Return and Enter into a click and paints a rounded ring while the button has the focus.
 */
#include "main_window/DrawnButtonKey.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

DrawnButtonKey::DrawnButtonKey(const QString& name, QWidget* canvas) : QAbstractButton(canvas)
{
    setText(name);
    setAccessibleName(name);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
}

void DrawnButtonKey::paintEvent(QPaintEvent*)
{
    if (!hasFocus())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset of 1 leaves room for the outer half of a pen 2 wide; without it the widget's edge
    // would cut the ring.
    QPainterPath ring;
    // The drawn buttons have corners of 10.
    ring.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 10, 10);
    p.setPen(QPen(palette().color(QPalette::Highlight), 2));
    p.drawPath(ring);
}

void DrawnButtonKey::keyPressEvent(QKeyEvent* event)
{
    // Auto-repeats are kept out so that holding the key down clicks once.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        event->accept();
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
