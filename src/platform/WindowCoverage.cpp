/*
 * An event filter on the application keeps a stacking order of the visible top-level windows, and
 * covers() walks it from the top to see whether a widget is wholly hidden. Two containers mirror
 * each other, order number to window and window to order number, and must change together. Changes
 * that may uncover something are gathered into one signal per event loop pass.
 */
#include "platform/WindowCoverage.h"

#include <QApplication>
#include <QRegion>
#include <QTimer>
#include <QWidget>

WindowCoverage* WindowCoverage::instance()
{
    static WindowCoverage* coverage = new WindowCoverage();
    return coverage;
}

WindowCoverage::WindowCoverage() : QObject(QCoreApplication::instance())
{
    m_knowsPositions = !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    // Windows already open when the first caller came are taken in their creation order.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows)
        if (window->isVisible())
            bringForward(window);
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

bool WindowCoverage::covers(const QWidget* widget) const
{
    if (!m_knowsPositions || !widget || !widget->isVisible())
        return false;
    const QWidget* own = widget->window();
    const auto found = m_orderOf.constFind(own);
    if (found == m_orderOf.constEnd())
        return false;
    const QRect area(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    if (area.isEmpty())
        return false;
    // What is still visible of the widget; each window above cuts its frame out. Two windows that
    // hide the left and the right half leave nothing, so the widget is covered although neither
    // contains it alone.
    QRegion showing(area);
    for (auto it = m_stack.constEnd(); it != m_stack.constBegin();) {
        --it;
        // Keys fall on the way down, so from here on there is only the widget's own window and
        // those below it.
        if (it.key() <= *found)
            break;
        const QWidget* other = it.value();
        if (!other->isVisible() || other->isMinimized() || other->screen() != own->screen())
            continue;
        const QRect over = other->frameGeometry();
        if (over.contains(area))
            return true;
        showing -= QRegion(over);
        if (showing.isEmpty())
            return true;
    }
    return false;
}

bool WindowCoverage::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::WindowActivate:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
        break;
    default:
        return false;
    }
    auto* window = qobject_cast<QWidget*>(watched);
    if (!window || !window->isWindow())
        return false;
    // Only what can bring something to light is told: a window shown anew on top hides more, it
    // never shows more (and the move and resize it gets before it shows are not a move).
    const bool placed = m_orderOf.contains(window);
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::WindowActivate:
        if (placed && m_stack.last() == window)
            return false;
        // A window not yet in the order is added without a signal; one raised from below may
        // uncover others.
        bringForward(window);
        if (placed)
            tellChanged();
        break;
    case QEvent::Hide:
        forget(window);
        break;
    default:
        if (placed)
            tellChanged();
        break;
    }
    return false;
}

void WindowCoverage::tellChanged()
{
    if (m_telling)
        return;
    // Cleared before the signal goes out, so a change made by a receiver schedules a new one.
    m_telling = true;
    QTimer::singleShot(0, this, [this] {
        m_telling = false;
        emit changed();
    });
}

void WindowCoverage::bringForward(QWidget* window)
{
    const auto found = m_orderOf.constFind(window);
    if (found == m_orderOf.constEnd())
        connect(window, &QObject::destroyed, this, &WindowCoverage::forget);
    else
        m_stack.remove(*found);
    // Numbers only grow: a window with order 3, raised when the last number given was 5, moves to
    // 6 and lies on top.
    const quint64 order = ++m_next;
    m_orderOf.insert(window, order);
    m_stack.insert(order, window);
}

// Also runs from destroyed(), when the widget part is already gone, so the pointer serves only as
// a key.
void WindowCoverage::forget(QObject* window)
{
    const auto found = m_orderOf.constFind(window);
    if (found == m_orderOf.constEnd())
        return;
    m_stack.remove(*found);
    m_orderOf.erase(found);
    // Otherwise a window shown again would be connected a second time by bringForward.
    disconnect(window, &QObject::destroyed, this, &WindowCoverage::forget);
    tellChanged();
}
