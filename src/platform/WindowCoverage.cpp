#include "platform/WindowCoverage.h"

#include <QApplication>
#include <QRegion>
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
    const auto found = m_windows.constFind(own);
    if (found == m_windows.constEnd())
        return false;
    const QRect area(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    if (area.isEmpty())
        return false;
    QRegion showing(area);
    for (const Placed& placed : m_windows) {
        const QWidget* other = placed.window;
        if (placed.order <= found->order || !other->isVisible() || other->isMinimized()
            || other->screen() != own->screen())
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
    const QEvent::Type type = event->type();
    if (type == QEvent::Show || type == QEvent::WindowActivate)
        bringForward(window);
    else if (type == QEvent::Hide)
        forget(window);
    emit changed();
    return false;
}

void WindowCoverage::bringForward(QWidget* window)
{
    if (!m_windows.contains(window))
        connect(window, &QObject::destroyed, this, &WindowCoverage::forget);
    m_windows.insert(window, {window, ++m_next});
}

void WindowCoverage::forget(QObject* window)
{
    if (m_windows.remove(window) > 0)
        disconnect(window, &QObject::destroyed, this, &WindowCoverage::forget);
}
