#pragma once

#include <QStringList>

namespace GlobalMethodes {

// Every list of files and folders the user gives the main window ends here; what happens to it
// depends on the main window's mode page at this moment.
void InitiateBatch(const QStringList& items);

} // namespace GlobalMethodes
