/*
 * Builds the two warning boxes shown before many windows open, and the default table of dialog
 * calls. Each ask function gets its box from question(), adds buttons through addButton(), runs it
 * and compares the clicked button with the pointers it kept. current() fills its one table on
 * first use, and reset() writes the defaults over that same object, so a reference taken earlier
 * stays valid.
 */
#include "batch/BatchDialogs.h"

#include "batch/FilesAndFoldersDialog.h"
#include "batch/MainWindowOptions.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

// The caller owns the box. Both callers put it in a unique_ptr, so it goes when they return and
// does not wait for its parent.
QMessageBox* question(const QString& message)
{
    auto* box = new QMessageBox(QMessageBox::Warning, QString(), message, QMessageBox::NoButton,
                                MainWindowOptions::sheetParent());
    box->setInformativeText(QStringLiteral("Do you want to proceed?"));
    box->setAccessibleName(message);
    box->setWindowModality(Qt::ApplicationModal);
    return box;
}

QPushButton* addButton(QMessageBox* box, const QString& caption, QMessageBox::ButtonRole role)
{
    QPushButton* button = box->addButton(caption, role);
    button->setAccessibleName(caption);
    return button;
}

ManyEditorWindowsAnswer askManyEditorWindows()
{
    std::unique_ptr<QMessageBox> box(
        question(QStringLiteral("More than 5 files were selected. You chose to view these files in separate screens.")));
    QPushButton* proceed = addButton(box.get(), QStringLiteral("Continue"), QMessageBox::AcceptRole);
    QPushButton* oneWindow = addButton(box.get(), QStringLiteral("Open all files in one window instead"),
                                       QMessageBox::ActionRole);
    QPushButton* cancel = addButton(box.get(), QStringLiteral("Cancel"), QMessageBox::RejectRole);
    box->setDefaultButton(proceed);
    // Escape or closing the box then counts as a click on Cancel.
    box->setEscapeButton(cancel);
    box->exec();
    if (box->clickedButton() == proceed)
        return ManyEditorWindowsAnswer::Continue;
    if (box->clickedButton() == oneWindow)
        return ManyEditorWindowsAnswer::OneWindowInstead;
    // Whatever is not one of the two buttons tested above ends as Cancel, so no window opens
    // without a clear yes.
    return ManyEditorWindowsAnswer::Cancel;
}

bool askManyInfoWindows()
{
    std::unique_ptr<QMessageBox> box(
        question(QStringLiteral("More than 10 files were selected. You chose to view these files in separate screens.")));
    QPushButton* proceed = addButton(box.get(), QStringLiteral("Continue"), QMessageBox::AcceptRole);
    QPushButton* cancel = addButton(box.get(), QStringLiteral("Cancel"), QMessageBox::RejectRole);
    box->setDefaultButton(proceed);
    box->setEscapeButton(cancel);
    box->exec();
    return box->clickedButton() == proceed;
}

BatchDialogs defaults()
{
    BatchDialogs dialogs;
    dialogs.chooseFilesAndFolders = &FilesAndFoldersDialog::choose;
    dialogs.askManyEditorWindows = &askManyEditorWindows;
    dialogs.askManyInfoWindows = &askManyInfoWindows;
    return dialogs;
}

} // namespace

BatchDialogs& BatchDialogs::current()
{
    static BatchDialogs dialogs = defaults();
    return dialogs;
}

void BatchDialogs::reset()
{
    current() = defaults();
}
