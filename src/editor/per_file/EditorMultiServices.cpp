#include "editor/per_file/EditorMultiServices.h"

namespace {

EditorMultiServices defaults()
{
    EditorMultiServices s;
    s.checkInternet = [] { return editorSingleViewServices().checkInternet(); };
    // Until the GPS window is part of the program, "Set GPS" opens nothing.
    s.openGpsWindow = [](QPointer<WindowEditorMulti>) {};
    s.pickDate = [](QWidget* parent, const QString& text) { return editorSingleViewServices().pickDate(parent, text); };
    return s;
}

} // namespace

EditorMultiServices& editorMultiServices()
{
    static EditorMultiServices services = defaults();
    return services;
}

void resetEditorMultiServices()
{
    editorMultiServices() = defaults();
}
