#pragma once

#include <QStringList>

namespace GlobalMethodes {

// Every list of files and folders the user gives the main window ends here; what happens to it
// depends on the main window's mode page at this moment. Runs on the GUI thread and returns when
// the batch is over, serving the event loop meanwhile. A list handed over while a batch runs
// waits and runs right after it.
void InitiateBatch(const QStringList& items);

// Whether a batch is under way (lists handed over now wait for it).
bool isBatchRunning();

} // namespace GlobalMethodes
