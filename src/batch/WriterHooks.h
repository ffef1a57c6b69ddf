#pragma once

#include <QString>
#include <functional>

// What the batch writers need from the desktop: the folder question, message boxes, the
// reveal of the last file and the backup copy. The application's own dialogs are the
// defaults; tests put scripted answers in their place.
enum class BackupResult {
    Made,           // a new backup with the file's content and dates (a copy, or the file itself
                    // under a second name when its write replaces it: ReplacedFileBackup)
    AlreadyExisted, // a file of that name was there and was left as it is
    Failed,         // no copy: the file must not be overwritten
};

struct WriterHooks
{
    // The folder the user chose, or "" when the question was cancelled.
    std::function<QString(const QString& startFolder)> chooseFolder;
    // The same question with a prompt of the asker's own (the editors').
    std::function<QString(const QString& startFolder, const QString& prompt)> chooseFolderWithPrompt;
    // A modal message box: a short statement and, when not empty, its explanation.
    std::function<void(const QString& message, const QString& explanation)> showMessage;
    std::function<void(const QString& file)> reveal;
    // Empty: ReplacedFileBackup's link, or copyBackupKeepingDates where none can be made; their
    // failure carries the system's reason. A backup made here is taken for a copy.
    std::function<BackupResult(const QString& file, const QString& backup)> copyBackup;

    static WriterHooks& current();
    static void reset(); // back to the application's own dialogs and helpers
};

// The backup copy: never replaces an existing item, gives the copy the file's modification and
// access times. An existing regular file counts as the backup; a link, folder or device standing
// at the name fails, since the file would then be written without any copy of it.
// reason (optional) receives the system's words when the copy fails.
BackupResult copyBackupKeepingDates(const QString& file, const QString& backup, QString* reason = nullptr);
