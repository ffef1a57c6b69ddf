#pragma once

#include "app/WiredTable.h"

#include <QString>

#include <functional>

class QWidget;

// What the user-metadata windows ask of the desktop and of other subsystems, as replaceable
// calls: the two file dialogs, the message box and the date dialog. The wiring installs the
// real ones; tests install recorders.
struct UserSetsServices
{
    // "" = cancelled. The save dialog itself asks before replacing a file.
    std::function<QString(QWidget* parent, const QString& startPath)> chooseSaveFile;
    std::function<QString(QWidget* parent, const QString& startFolder)> chooseOpenFile;
    std::function<void(QWidget* parent, const QString& text)> showMessage; // modal
    // Shows the date dialog modally and returns GlobalMethodes::PickedDate: "" when no date
    // was picked.
    std::function<QString(QWidget* parent)> pickDate;

    // The services in force; reset puts back what the wiring installed.
    static UserSetsServices& current() { return WiredTable<UserSetsServices>::current(); }
    static void install(UserSetsServices services)
    {
        WiredTable<UserSetsServices>::install(std::move(services));
    }
    static void reset() { WiredTable<UserSetsServices>::reset(); }
};
