/*
 * Supplies the set windows with modal dialogs for files, messages and dates. Each call blocks
 * until its dialog closes and reports a cancelled choice as an empty string.
 */
#include "wiring/UserSetsWiring.h"

#include "app/ProgramMessageBox.h"
#include "pickers/WindowDatePicker.h"

#include <QFileDialog>

namespace UserSetsWiring {

QString chooseMetadataFile(QWidget* parent, const QString& startFolder)
{
    // Both spellings of the extension are listed because file name patterns can be case-sensitive.
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Select xml metadata file"), startFolder,
                                        QStringLiteral("XML (*.xml *.XML)"));
}

UserSetsServices services()
{
    UserSetsServices s;
    s.chooseSaveFile = [](QWidget* parent, const QString& startPath) {
        return QFileDialog::getSaveFileName(parent, QString(), startPath);
    };
    s.chooseOpenFile = chooseMetadataFile;
    s.showMessage = [](QWidget* parent, const QString& text) {
        ProgramMessageBox box(text, parent);
        box.setAccessibleName(QStringLiteral("Message"));
        box.exec();
    };
    s.pickDate = [](QWidget* parent) {
        const std::optional<WindowDatePicker::Pick> pick = WindowDatePicker::pick(parent);
        // The choice to apply the date to all dates is dropped; callers here get the date text
        // alone.
        return pick ? pick->date : QString();
    };
    return s;
}

} // namespace UserSetsWiring
