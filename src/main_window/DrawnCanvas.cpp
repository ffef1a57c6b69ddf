/*
 * Passes paint, drag, drop and mouse events to the callbacks that are set and does without the
 * empty ones. Entering, moving and dropping read the paths through localPaths and ask acceptsDrag
 * the same question, so the three must stay alike. With no acceptsDrag set, a drag that carries
 * URLs is taken.
 */
#include "main_window/DrawnCanvas.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

DrawnCanvas::DrawnCanvas(QWidget* parent) : QWidget(parent)
{
    setAcceptDrops(true);
    // Without tracking, Qt reports moves only while a button is held, and onMouseMove would miss
    // plain hovering.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
}

QStringList DrawnCanvas::localPaths(const QMimeData* data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    const QList<QUrl> urls = data->urls();
    // A web link still adds an entry, so a drag of links alone gives a list that is not empty and
    // goes on to acceptsDrag.
    for (const QUrl& url : urls)
        paths << (url.isLocalFile() ? url.toLocalFile() : QString());
    return paths;
}

void DrawnCanvas::paintEvent(QPaintEvent*)
{
    if (!onPaint)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    onPaint(painter);
}

void DrawnCanvas::dragEnterEvent(QDragEnterEvent* event)
{
    const QStringList paths = localPaths(event->mimeData());
    if (!paths.isEmpty() && (!acceptsDrag || acceptsDrag(paths)))
        event->acceptProposedAction();
    else
        event->ignore();
}

void DrawnCanvas::dragMoveEvent(QDragMoveEvent* event)
{
    const QStringList paths = localPaths(event->mimeData());
    if (!paths.isEmpty() && (!acceptsDrag || acceptsDrag(paths)))
        event->acceptProposedAction();
    else
        event->ignore();
}

void DrawnCanvas::dropEvent(QDropEvent* event)
{
    const QStringList paths = localPaths(event->mimeData());
    if (paths.isEmpty() || (acceptsDrag && !acceptsDrag(paths))) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    if (onDrop)
        onDrop(paths);
}

void DrawnCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (onMouseMove)
        onMouseMove(p.x(), p.y());
}

void DrawnCanvas::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (onMouseDown)
        onMouseDown(p.x(), p.y());
    // Accepted whatever onMouseDown returned, so the press does not travel on to the parent
    // widget.
    event->accept();
}
