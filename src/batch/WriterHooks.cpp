#include "batch/WriterHooks.h"

#include "batch/PreservedDates.h"
#include "batch/WriterDialogs.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sys/stat.h>

namespace {

WriterHooks defaults()
{
    WriterHooks hooks;
    hooks.chooseFolder = &WriterDialogs::askDestinationFolder;
    hooks.showMessage = &WriterDialogs::showMessage;
    hooks.reveal = [](const QString& file) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(file).absolutePath()));
    };
    hooks.copyBackup = &copyBackupKeepingDates;
    return hooks;
}

} // namespace

WriterHooks& WriterHooks::current()
{
    static WriterHooks hooks = defaults();
    return hooks;
}

void WriterHooks::reset()
{
    current() = defaults();
}

BackupResult copyBackupKeepingDates(const QString& file, const QString& backup)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(backup).constData(), &st) == 0)
        return BackupResult::AlreadyExisted;
    const PreservedDates dates = PreservedDates::read(file);
    if (!QFile::copy(file, backup))
        return BackupResult::Failed;
    if (QFileInfo(backup).size() != QFileInfo(file).size()) {
        QFile::remove(backup);
        return BackupResult::Failed;
    }
    dates.restoreOn(backup);
    return BackupResult::Made;
}
