#include "batch/WriterHooks.h"

#include "batch/FileMoveCopy.h"
#include "batch/RevealInFinder.h"
#include "batch/WriterDialogs.h"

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
    case GlobalMethodes::FileTransfer::LeftExisting:
        return BackupResult::AlreadyExisted;
    case GlobalMethodes::FileTransfer::Failed:
        break;
    }
    return BackupResult::Failed;
}
