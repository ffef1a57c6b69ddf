#include "batch/WriterHooks.h"

#include "batch/FileMoveCopy.h"
#include "batch/RevealInFinder.h"
#include "batch/WriterDialogs.h"

#include <QFile>

#include <sys/stat.h>

namespace {

WriterHooks defaults()
{
    WriterHooks hooks;
    hooks.chooseFolder = [](const QString& start) { return WriterDialogs::askDestinationFolder(start); };
    hooks.chooseFolderWithPrompt = &WriterDialogs::askDestinationFolder;
    hooks.showMessage = &WriterDialogs::showMessage;
    hooks.reveal = [](const QString& file) { GlobalMethodes::RevealInFinder(file); };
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

BackupResult copyBackupKeepingDates(const QString& file, const QString& backup, QString* reason)
{
    switch (GlobalMethodes::ZintCopyFile(file, backup, true, true, reason)) {
    case GlobalMethodes::FileTransfer::Done:
        return BackupResult::Made;
    case GlobalMethodes::FileTransfer::LeftExisting: {
        // Only a file of its own is an earlier backup. A link there may lead anywhere (to the
        // file itself, whose replacement then leaves no old copy at all), and a folder or a
        // device holds no copy: the file must not be written without one.
        struct stat st {};
        const bool found = ::lstat(QFile::encodeName(backup).constData(), &st) == 0;
        if (found && S_ISREG(st.st_mode))
            return BackupResult::AlreadyExisted;
        if (reason) {
            if (!found)
                *reason = QStringLiteral("what had its name went away meanwhile");
            else if (S_ISLNK(st.st_mode))
                *reason = QStringLiteral("a symbolic link has its name");
            else if (S_ISDIR(st.st_mode))
                *reason = QStringLiteral("a folder has its name");
            else
                *reason = QStringLiteral("something other than a file has its name");
        }
        break;
    }
    case GlobalMethodes::FileTransfer::Failed:
        break;
    }
    return BackupResult::Failed;
}
