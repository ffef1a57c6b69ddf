#include "info/SingleViewWindows.h"

#include "info/WindowInfoSingleView.h"

namespace GlobalMethodes {

void AddToInfoSingleView(const QString& file)
{
    WindowInfoSingleView::instance()->BrowserFiles.append(file);
}

void ShowInfoSingleView()
{
    WindowInfoSingleView* window = WindowInfoSingleView::existingInstance();
    if (!window || window->BrowserFiles.isEmpty())
        return;
    window->show();
    window->raise();
    window->InitialiseEditWindow(window->BrowserFiles.first());
}

} // namespace GlobalMethodes
