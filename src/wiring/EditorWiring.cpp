/*
 * Builds the service tables of both editor kinds and the request behind their "Add" command. The
 * two GPS entries meet in one template, which reads the editor's position, opens the window and
 * writes the answer back through a guarded pointer. The per-file editors borrow the network test
 * and the date window from the single-view table.
 */
#include "wiring/EditorWiring.h"

#include "batch/CheckInternet.h"
#include "editor/per_file/WindowEditorMulti.h"
#include "editor/single_view/WindowEditorSingleView.h"
#include "pickers/WindowAddGPS.h"
#include "pickers/WindowDatePicker.h"
#include "user_sets/WindowAddUserMetadata.h"

#include <QPointer>

namespace EditorWiring {

namespace {

// The GPS window for an editor, showing the editor's position. A chosen position goes back to
// that editor alone, and only while it is still open.
template <typename Editor>
void openGpsWindowFor(QPointer<Editor> editor, const QString& whichWindow)
{
    // The pointer reads null once the editor is destroyed, and then no GPS window opens.
    if (!editor)
        return;
    const GpsTexts gps = editor->rows().gps;
    WindowAddGPS::showModalForEditor(
        editor, whichWindow, gps.GPSLatitude, gps.GPSLongitude, gps.GPSLatitudeRef, gps.GPSLongitudeRef,
        [editor](const QString& lat, const QString& lon, const QString& latRef, const QString& lonRef) {
            // Tested again because the editor may have been closed since the GPS window opened;
            // the lambda holds its own copy of the guarded pointer.
            if (editor)
                editor->AddGPSMetadata(lat, lon, latRef, lonRef);
        });
}

} // namespace

EditorSingleViewServices singleViewServices()
{
    EditorSingleViewServices s;
    s.checkInternet = [] { return GlobalMethodes::CheckInternet(); };
    s.openGpsWindow = [](WindowEditorSingleView* editor) {
        openGpsWindowFor<WindowEditorSingleView>(editor, QStringLiteral("Single"));
    };
    s.pickDate = [](QWidget* parent, const QString& text) {
        const std::optional<WindowDatePicker::Pick> pick = WindowDatePicker::pick(parent, text);
        // Without a pick the caller gets a default-constructed DatePick instead of an optional.
        return pick ? EditorSingleViewServices::DatePick{pick->date, pick->addToAllDates}
                    : EditorSingleViewServices::DatePick();
    };
    return s;
}

EditorMultiServices multiServices()
{
    EditorMultiServices s;
    // The single-view table is looked up at each call, so an entry replaced there takes effect
    // here too.
    s.checkInternet = [] { return EditorSingleViewServices::current().checkInternet(); };
    s.openGpsWindow = [](QPointer<WindowEditorMulti> editor) {
        openGpsWindowFor<WindowEditorMulti>(editor, QStringLiteral("Multi"));
    };
    s.pickDate = [](QWidget* parent, const QString& text) {
        return EditorSingleViewServices::current().pickDate(parent, text);
    };
    return s;
}

EditorCommands::UserRowsRequest userRowsRequest()
{
    return [](QWidget* opener) { return WindowAddUserMetadata::requestTagRows(opener); };
}

} // namespace EditorWiring
