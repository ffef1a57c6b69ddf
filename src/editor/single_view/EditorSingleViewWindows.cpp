/*
 * Ties the batch's two hand-over calls to SingleViewHandOver, with WindowEditorSingleView as the
 * window type it works on.
 */
#include "editor/single_view/EditorSingleViewWindows.h"

#include "editor/single_view/WindowEditorSingleView.h"
#include "info/SingleViewHandOver.h"

namespace GlobalMethodes {

void AddToEditorSingleView(const QString& file)
{
    SingleViewHandOver::add<WindowEditorSingleView>(file);
}

void ShowEditorSingleView()
{
    SingleViewHandOver::show<WindowEditorSingleView>();
}

} // namespace GlobalMethodes
