#pragma once

#include <QString>

namespace GlobalMethodes {

// Edit mode with separate windows, as the batch driver hands each file over: a new hidden
// per-file editor, appended to InformationWindow with its index as its WindowID, loading the
// file; it shows itself once its rows are listed.
void OpenEditorWindow(const QString& file);

} // namespace GlobalMethodes
