#pragma once

#include <QString>

namespace GlobalMethodes {

// Information mode with one window, as the batch driver hands files over: every file of the
// batch is appended, in order, to the single-view window's list (the window is made hidden on
// first use and stays hidden meanwhile); after the last file the window is shown and started at
// the first file of its whole list. With no files in the list nothing is shown.
void AddToInfoSingleView(const QString& file);
void ShowInfoSingleView();

} // namespace GlobalMethodes
