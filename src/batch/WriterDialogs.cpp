/*
 * Puts the folder question and the message box on screen as modal dialogs. Both calls block in
 * exec() until the user answers, and a cancelled folder question comes back as an empty string.
 */
#include "batch/WriterDialogs.h"

#include "app/ProgramMessageBox.h"

#include <QApplication>
#include <QFileDialog>
#include <QWidget>

namespace WriterDialogs {

QString askDestinationFolder(const QString& startFolder, const QString& prompt)
{
    // The dialog gets no parent, so the main window is looked up by its object name and raised
    // first. When it is hidden or not found, the question is asked all the same.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows) {
        if (w->objectName() == QLatin1String("Window1") && w->isVisible()) {
            w->raise();
            w->activateWindow();
            break;
        }
    }
    QFileDialog dialog(nullptr, QStringLiteral("Choose a destination folder"), startFolder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Save"));
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setAccessibleName(QStringLiteral("Choose a destination folder"));
    if (!prompt.isEmpty()) {
        // Only the dialog Qt draws itself has room for a prompt.
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        dialog.setLabelText(QFileDialog::LookIn, prompt);
        dialog.setAccessibleDescription(prompt);
    }
    // An accepted dialog without a selection counts as cancelled, which also keeps constFirst()
    // from running on an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void showMessage(const QString& message, const QString& explanation)
{
    ProgramMessageBox box(message);
    if (!explanation.isEmpty())
        box.setExplanation(explanation);
    box.setAccessibleName(message);
    box.exec();
}

} // namespace WriterDialogs
