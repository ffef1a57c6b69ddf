#pragma once

#include <QtGlobal>

namespace GlobalMethodes {

// Starts an update check on a worker thread and returns at once. With silent true (the menu's
// check) an up-to-date result is reported to the user as well.
void CheckUpdate(bool silent);

} // namespace GlobalMethodes
