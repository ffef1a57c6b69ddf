#include "editor/per_file/EditorMultiServices.h"

#include "editor/per_file/WindowEditorMulti.h"
#include "pickers/WindowAddGPS.h"

namespace {

EditorMultiServices defaults()
{
    EditorMultiServices s;
    s.checkInternet = [] { return editorSingleViewServices().checkInternet(); };
    s.openGpsWindow = [](QPointer<WindowEditorMulti> editor) {
        if (!editor)
            return;
        const GpsTexts gps = editor->rows().gps;
        WindowAddGPS::showModalForEditor(editor, QStringLiteral("Multi"), gps.GPSLatitude, gps.GPSLongitude,
                                         gps.GPSLatitudeRef, gps.GPSLongitudeRef,
                                         [editor](const QString& lat, const QString& lon, const QString& latRef,
                                                  const QString& lonRef) {
                                             if (editor)
                                                 editor->AddGPSMetadata(lat, lon, latRef, lonRef);
                                         });
    };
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
