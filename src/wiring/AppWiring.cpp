/*
 * Fills the application's hook table with lambdas that forward to the batch driver, the progress
 * sheet and the update checker, so nothing is called before a hook is used.
 */
#include "wiring/AppWiring.h"

#include "batch/InitiateBatch.h"
#include "batch/WindowProgress.h"
#include "update/CheckUpdate.h"

namespace AppWiring {

AppHooks hooks()
{
    AppHooks h;
    h.checkForUpdates = [] { GlobalMethodes::CheckUpdate(true); };
    h.batchRunning = [] { return GlobalMethodes::isBatchRunning(); };
    h.progressSheet = []() -> QWidget* { return WindowProgress::existingInstance(); };
    h.initiateBatch = [](const QStringList& items) { GlobalMethodes::InitiateBatch(items); };
    return h;
}

} // namespace AppWiring
