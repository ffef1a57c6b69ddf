#pragma once

#include "app/WiredTable.h"
#include "editor/single_view/EditorSingleViewServices.h"

#include <QPointer>

#include <functional>

class WindowEditorMulti;

// What a per-file editor asks of other subsystems, as replaceable calls: the network test
// before "Set GPS", the GPS window and the date dialog. The date dialog and the network test
// are the single-view editor's; the GPS window is opened for the one window whose "Set GPS"
// was pressed, and hands a chosen position back to it alone, whichever window is active by
// then. The wiring installs the real ones; tests install recorders.
struct EditorMultiServices
{
    std::function<bool()> checkInternet;
    std::function<void(QPointer<WindowEditorMulti> editor)> openGpsWindow;
    std::function<EditorSingleViewServices::DatePick(QWidget* parent, const QString& text)> pickDate;

    // The services in force; reset puts back what the wiring installed.
    static EditorMultiServices& current() { return WiredTable<EditorMultiServices>::current(); }
    static void install(EditorMultiServices services)
    {
        WiredTable<EditorMultiServices>::install(std::move(services));
    }
    static void reset() { WiredTable<EditorMultiServices>::reset(); }
};
