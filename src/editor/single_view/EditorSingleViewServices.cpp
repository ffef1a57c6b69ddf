#include "editor/single_view/EditorSingleViewServices.h"

#include "batch/CheckInternet.h"

namespace {

EditorSingleViewServices defaults()
{
    EditorSingleViewServices s;
    s.checkInternet = [] { return GlobalMethodes::CheckInternet(); };
    s.openGpsWindow = [](WindowEditorSingleView*) {};
    s.pickDate = [](QWidget*, const QString&) { return EditorSingleViewServices::DatePick(); };
    return s;
}

} // namespace

EditorSingleViewServices& editorSingleViewServices()
{
    static EditorSingleViewServices services = defaults();
    return services;
}

void resetEditorSingleViewServices()
{
    editorSingleViewServices() = defaults();
}
