/*
 * Free functions that read, install and reset the per-file editor's services, working on the same
 * WiredTable as the struct's static members.
 */
#include "editor/per_file/EditorMultiServices.h"

#include "app/WiredTable.h"

namespace {

WiredTable<EditorMultiServices>& table()
{
    static WiredTable<EditorMultiServices> services;
    return services;
}

} // namespace

EditorMultiServices& editorMultiServices()
{
    return table().current();
}

void installEditorMultiServices(EditorMultiServices services)
{
    table().install(std::move(services));
}

void resetEditorMultiServices()
{
    table().reset();
}
