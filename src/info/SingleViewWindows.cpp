/*
 * Binds the hand-over templates to WindowInfoSingleView, so callers of these two functions need
 * not know the window class.
 */
#include "info/SingleViewWindows.h"

#include "info/SingleViewHandOver.h"
#include "info/WindowInfoSingleView.h"

namespace GlobalMethodes {

void AddToInfoSingleView(const QString& file)
{
    SingleViewHandOver::add<WindowInfoSingleView>(file);
}

void ShowInfoSingleView()
{
    SingleViewHandOver::show<WindowInfoSingleView>();
}

} // namespace GlobalMethodes
