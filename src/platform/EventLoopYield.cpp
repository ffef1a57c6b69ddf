#include "platform/EventLoopYield.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace EventLoopYield {

void yieldFor(int milliseconds)
{
    // Off the main thread there is no event loop to serve; just let time pass.
    if (!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread()) {
        QThread::msleep(static_cast<unsigned long>(qMax(0, milliseconds)));
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(qMax(0, milliseconds), &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::AllEvents);
}

void serve()
{
    if (!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread())
        return;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace EventLoopYield
