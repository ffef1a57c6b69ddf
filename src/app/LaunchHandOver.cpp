/*
 * Gathers documents opened from the system and passes them on as one list: arm() starts the
 * countdown, through the main window's hook or a timer made here, and fire() empties the waiting
 * list into the sink or else the batch hook.
 */
#include "app/LaunchHandOver.h"

#include "app/AppHooks.h"
#include "app/GlobalMethodes.h"
#include "app/MainWindowHooks.h"

#include <QTimer>

namespace {

std::function<void(const QStringList&)>& sink()
{
    static std::function<void(const QStringList&)> s;
    return s;
}

QTimer* ownTimer()
{
    // Created on first use, by isArmed() as well, and kept for the whole run.
    static QTimer* timer = [] {
        auto* t = new QTimer();
        t->setSingleShot(true);
        t->setTimerType(Qt::PreciseTimer);
        t->setInterval(LaunchHandOver::PeriodMs);
        QObject::connect(t, &QTimer::timeout, t, [] { LaunchHandOver::fire(); });
        return t;
    }();
    return timer;
}

} // namespace

namespace LaunchHandOver {

void arm()
{
    if (MainWindowHooks::armLaunchTimer) {
        MainWindowHooks::armLaunchTimer();
        return;
    }
    ownTimer()->start();
}

bool isArmed()
{
    return ownTimer()->isActive();
}

QStringList take()
{
    QStringList waiting;
    // Swapping with an empty list reads and clears in one step.
    waiting.swap(GlobalMethodes::globalfolderItem);
    return waiting;
}

void fire()
{
    const QStringList documents = take();
    if (documents.isEmpty())
        return;
    if (sink())
        sink()(documents);
    else if (const auto& initiateBatch = AppHooks::current().initiateBatch)
        initiateBatch(documents);
}

void setBatchSink(std::function<void(const QStringList&)> s)
{
    sink() = std::move(s);
}

} // namespace LaunchHandOver
