/*
 * Two triggers race to one finish: an event filter queues a zero-delay timer at the window's first
 * paint, and a timer started in the constructor covers a window that does not paint. The waiter
 * lives on the heap and schedules its own deletion once either has fired.
 */
#include "platform/AfterFirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

class Waiter : public QObject
{
public:
    Waiter(QWidget* window, std::function<void()> work, int latestMs)
        : QObject(QCoreApplication::instance()), m_window(window), m_work(std::move(work))
    {
        if (m_window)
            m_window->installEventFilter(this);
        // With the waiter as context object this timer dies with it, so the slower trigger cannot
        // reach a deleted object.
        QTimer::singleShot(latestMs, this, [this] { finish(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The paint is under way: the picture is sent when it ends, before the event loop
        // takes up the timer.
        if (watched == m_window && event->type() == QEvent::Paint && !m_queued) {
            m_queued = true;
            QTimer::singleShot(0, this, [this] { finish(); });
        }
        return false;
    }

private:
    void finish()
    {
        if (m_done)
            return;
        m_done = true;
        if (m_window)
            m_window->removeEventFilter(this);
        // Moved to a local so that running the work no longer depends on this object's members.
        const std::function<void()> work = std::move(m_work);
        deleteLater();
        work();
    }

    QPointer<QWidget> m_window;
    std::function<void()> m_work;
    bool m_queued = false;
    bool m_done = false;
};

} // namespace

namespace AfterFirstPaint {

void run(QWidget* window, std::function<void()> work, int latestMs)
{
    new Waiter(window, std::move(work), latestMs);
}

} // namespace AfterFirstPaint
