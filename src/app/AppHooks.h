#pragma once

#include "app/WiredTable.h"

#include <QStringList>

#include <functional>

class QWidget;

// What the application object and the launch hand-over ask of the batch and the update
// checker, which sit above them; the wiring installs the real calls. An empty entry is taken
// as "nothing to do": no batch running, no progress sheet, no check, no hand-over.
struct AppHooks
{
    // The menu's "Check for Updates".
    std::function<void()> checkForUpdates;
    // Whether a batch is under way, and its progress sheet while one is shown.
    std::function<bool()> batchRunning;
    std::function<QWidget*()> progressSheet;
    // Where the launch timer hands the documents opened from the system.
    std::function<void(const QStringList& items)> initiateBatch;

    static AppHooks& current() { return WiredTable<AppHooks>::current(); }
    static void install(AppHooks hooks) { WiredTable<AppHooks>::install(std::move(hooks)); }
    static void reset() { WiredTable<AppHooks>::reset(); }
};
