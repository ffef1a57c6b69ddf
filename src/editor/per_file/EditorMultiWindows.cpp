/*
 * Makes one editor window per file and registers it before loading, so its WindowID is its index
 * in the list.
 */
#include "editor/per_file/EditorMultiWindows.h"

#include "app/GlobalMethodes.h"
#include "editor/per_file/WindowEditorMulti.h"

namespace GlobalMethodes {

void OpenEditorWindow(const QString& file)
{
    auto* window = new WindowEditorMulti();
    InformationWindow.append(window);
    window->WindowID = InformationWindow.size() - 1;
    window->InitialiseEditWindow(file);
}

} // namespace GlobalMethodes
