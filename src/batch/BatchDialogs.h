#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The dialogs the batch driver and the open dialog show. The application's own dialogs are the
// defaults; tests put scripted answers in their place.
enum class ManyEditorWindowsAnswer { Continue, OneWindowInstead, Cancel };

struct BatchDialogs
{
    // The open dialog: files and folders chosen together, in the dialog's order; [] = cancelled.
    std::function<QStringList(const QString& startFolder)> chooseFilesAndFolders;
    // "More than 5 files were selected..." on the edit page with separate windows.
    std::function<ManyEditorWindowsAnswer()> askManyEditorWindows;
    // "More than 10 files were selected..." on the information page; true = "Continue".
    std::function<bool()> askManyInfoWindows;

    static BatchDialogs& current();
    static void reset(); // back to the application's own dialogs
};
