#include "editor/single_view/EditorSingleViewWindows.h"

#include "editor/single_view/WindowEditorSingleView.h"

namespace GlobalMethodes {

void AddToEditorSingleView(const QString& file)
{
    WindowEditorSingleView::instance()->BrowserFiles.append(file);
}

void ShowEditorSingleView()
{
    WindowEditorSingleView* window = WindowEditorSingleView::existingInstance();
    if (!window || window->BrowserFiles.isEmpty())
        return;
    window->show();
    window->raise();
    window->InitialiseEditWindow(window->BrowserFiles.first());
}

} // namespace GlobalMethodes
