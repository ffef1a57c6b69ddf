/*
 * Passes painting and mouse events on to handlers that may each be left empty. m_dragging ties the
 * events together: the answer to a press sets it, moves are reported only while it is set, and a
 * release clears it.
 */
#include "info/SingleViewCanvas.h"

#include <QMouseEvent>
#include <QPainter>

SingleViewCanvas::SingleViewCanvas(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    setAccessibleName(name);
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

void SingleViewCanvas::paintEvent(QPaintEvent*)
{
    if (!onPaint)
        return;
    QPainter painter(this);
    onPaint(painter);
}

void SingleViewCanvas::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // Without a handler the press counts as refused; the event is then ignored and Qt offers it to
    // the parent widget.
    m_dragging = onMouseDown && onMouseDown(at.x(), at.y());
    event->setAccepted(m_dragging);
}

void SingleViewCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging || !(event->buttons() & Qt::LeftButton) || !onMouseDrag)
        return;
    const QPoint at = event->position().toPoint();
    onMouseDrag(at.x(), at.y());
}

void SingleViewCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    const bool wanted = m_dragging;
    // Cleared before onMouseUp runs, so the handler already finds the drag ended.
    m_dragging = false;
    if (wanted && onMouseUp) {
        const QPoint at = event->position().toPoint();
        onMouseUp(at.x(), at.y());
    }
}
