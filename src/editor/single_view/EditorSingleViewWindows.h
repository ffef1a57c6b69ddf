#pragma once

#include <QString>

namespace GlobalMethodes {

// Edit mode with one window, as the batch driver hands files over: every file of the batch is
// appended, in order, to the single-view editor's files (the window is made hidden on first
// use); after the last file the window is shown and started at the first file of its list.
// With no files in the list nothing is shown.
void AddToEditorSingleView(const QString& file);
void ShowEditorSingleView();

} // namespace GlobalMethodes
