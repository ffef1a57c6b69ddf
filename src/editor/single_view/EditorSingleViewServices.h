#pragma once

#include "app/WiredTable.h"

#include <QString>

#include <functional>

class QWidget;
class WindowEditorSingleView;

// What the single-view editor asks of other subsystems, as replaceable calls: the network
// test before "Set GPS", the GPS window and the date dialog (the user-metadata window is asked
// through EditorCommands). The wiring installs the real ones; tests install recorders.
struct EditorSingleViewServices
{
    struct DatePick
    {
        QString date;            // "" when no date was picked
        bool addToAllDates = false;
    };

    std::function<bool()> checkInternet;
    // Opens the GPS window for the editor, which hands a chosen position back through
    // AddGPSMetadata.
    std::function<void(WindowEditorSingleView* editor)> openGpsWindow;
    // The date dialog, preset with the cell's text.
    std::function<DatePick(QWidget* parent, const QString& text)> pickDate;

    // The services in force; reset puts back what the wiring installed.
    static EditorSingleViewServices& current() { return WiredTable<EditorSingleViewServices>::current(); }
    static void install(EditorSingleViewServices services)
    {
        WiredTable<EditorSingleViewServices>::install(std::move(services));
    }
    static void reset() { WiredTable<EditorSingleViewServices>::reset(); }
};
