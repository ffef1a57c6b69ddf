/*
 * Lets callers read, replace and reset the single-view editor's services through plain functions,
 * all using one WiredTable object made on first use.
 */
#include "editor/single_view/EditorSingleViewServices.h"

#include "app/WiredTable.h"

namespace {

WiredTable<EditorSingleViewServices>& table()
{
    static WiredTable<EditorSingleViewServices> services;
    return services;
}

} // namespace

EditorSingleViewServices& editorSingleViewServices()
{
    return table().current();
}

void installEditorSingleViewServices(EditorSingleViewServices services)
{
    table().install(std::move(services));
}

void resetEditorSingleViewServices()
{
    table().reset();
}
