#pragma once

#include <QtGlobal>

namespace GlobalMethodes {

// Starts an update check of the menu's feed and returns at once. With silent true (the menu's
// check) the user hears the outcome either way: up to date, or why the check could not finish.
// With false nothing is shown unless a newer version is offered.
void CheckUpdate(bool silent);

} // namespace GlobalMethodes
