#pragma once

#include <QString>

namespace GlobalMethodes {

// What a move or copy did. Done: the target now exists with the source's size. LeftExisting:
// something already had the target's name and was left exactly as it was (content and dates).
// Failed: nothing usable was made; the source is where it was.
enum class FileTransfer { Done, LeftExisting, Failed };

// Moves source to target (the full path it gets). With replace an existing target file is
// replaced; without, it is left alone. With keepDates the moved file keeps the source's
// modification and access times (Linux cannot set a creation time). Across file systems the
// file is copied and the source removed. The outcome goes to the system log.
FileTransfer ZintMoveFile(const QString& source, const QString& target, bool replace, bool keepDates);

// Copies source to target (the full path of the copy). With keepExisting an existing target is
// left alone (the usual case: a backup is never replaced), otherwise it is replaced. With
// keepDates the copy gets the source's modification and access times; dates are only ever set
// on a file this call made. The copy appears under its name only once it is complete.
// failure (optional) receives the system's words when nothing usable was made.
FileTransfer ZintCopyFile(const QString& source, const QString& target, bool keepExisting, bool keepDates,
                          QString* failure = nullptr);

// Kept for its callers: remembering access to a folder is not needed on this system.
bool CreateBookmark(const QString& folder);

} // namespace GlobalMethodes
