#include "editor/single_view/EditorSingleViewServices.h"

#include "batch/CheckInternet.h"
#include "editor/single_view/WindowEditorSingleView.h"
#include "pickers/WindowAddGPS.h"
#include "pickers/WindowDatePicker.h"

#include <QPointer>

namespace {

EditorSingleViewServices defaults()
{
    EditorSingleViewServices s;
    s.checkInternet = [] { return GlobalMethodes::CheckInternet(); };
    s.openGpsWindow = [](WindowEditorSingleView* editor) {
        const GpsTexts gps = editor->rows().gps;
        QPointer<WindowEditorSingleView> receiver(editor);
        WindowAddGPS::showModalForEditor(editor, QStringLiteral("Single"), gps.GPSLatitude, gps.GPSLongitude,
                                         gps.GPSLatitudeRef, gps.GPSLongitudeRef,
                                         [receiver](const QString& lat, const QString& lon, const QString& latRef,
                                                    const QString& lonRef) {
                                             if (receiver)
                                                 receiver->AddGPSMetadata(lat, lon, latRef, lonRef);
                                         });
    };
    s.pickDate = [](QWidget* parent, const QString& text) {
        const std::optional<WindowDatePicker::Pick> pick = WindowDatePicker::pick(parent, text);
        return pick ? EditorSingleViewServices::DatePick{pick->date, pick->addToAllDates}
                    : EditorSingleViewServices::DatePick();
    };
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
