#include "batch/FileMoveCopy.h"

#include "batch/PreservedDates.h"
#include "batch/TempImageFiles.h"
#include "platform/EventLoopYield.h"
#include "platform/SafeFileWrite.h"
#include "platform/SystemLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace GlobalMethodes {

namespace {

// Above this size a copy on the GUI thread goes to a worker while the caller yields, so a big
// video never freezes the windows. Small files (the usual backup of a photo) are quicker to
// copy in place than to hand over.
constexpr qint64 kCopyOnWorkerFrom = 8 * 1024 * 1024;

struct Outcome
{
    FileTransfer result = FileTransfer::Failed;
    QString detail; // for the log
};

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

bool anythingNamed(const QString& path)
{
    struct stat st {};
    return ::lstat(native(path).constData(), &st) == 0;
}

QString lastError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The copy's data goes into a hidden file beside the target and takes the target's name only
// when complete and on disk, so no half-written file ever bears it. Safe on any thread.
Outcome copyContent(const QString& source, const QString& target, bool keepExisting)
{
    using Result = SafeFileWrite::CopyOutcome::Result;
    const SafeFileWrite::CopyOutcome copied = SafeFileWrite::copyFile(
        source, target,
        keepExisting ? SafeFileWrite::Writer::Existing::Keep : SafeFileWrite::Writer::Existing::Replace,
        QFileInfo(target).absolutePath() + QStringLiteral("/.quorvel-copy-XXXXXX"));
    switch (copied.result) {
    case Result::Copied:
        return {FileTransfer::Done, QString()};
    case Result::KeptExisting:
        return {FileTransfer::LeftExisting, copied.why};
    case Result::SourceUnreadable:
    case Result::Failed:
        break;
    }
    return {FileTransfer::Failed, copied.why};
}

bool onGuiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// Runs the copy of a large file on a worker while the event loop goes on in 5 ms steps.
Outcome copyContentYielding(const QString& source, const QString& target, bool keepExisting)
{
    if (!onGuiThread() || QFileInfo(source).size() < kCopyOnWorkerFrom)
        return copyContent(source, target, keepExisting);
    QFuture<Outcome> future = QtConcurrent::run(copyContent, source, target, keepExisting);
    do {
        EventLoopYield::yieldFor(5);
    } while (!future.isFinished());
    return future.result();
}

bool isRegularFile(const QString& path)
{
    struct stat st {};
    return ::stat(native(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

QString describe(const QString& source, const QString& target)
{
    return QStringLiteral("'") + source + QStringLiteral("' -> '") + target + QStringLiteral("'");
}

} // namespace

FileTransfer ZintMoveFile(const QString& source, const QString& target, bool replace, bool keepDates)
{
    const PreservedDates dates = PreservedDates::read(source);
    const auto log = [&](FileTransfer result, const QString& detail) {
        QString line = QStringLiteral("move ") + describe(source, target);
        if (!detail.isEmpty())
            line += QStringLiteral(": ") + detail;
        SystemLog::write(line);
        return result;
    };
    if (source.isEmpty() || target.isEmpty())
        return log(FileTransfer::Failed, QStringLiteral("no file given"));
    if (!anythingNamed(source))
        return log(FileTransfer::Failed, QStringLiteral("the file does not exist"));
    if (anythingNamed(target)) {
        if (!replace)
            return log(FileTransfer::LeftExisting, QStringLiteral("not overwritten"));
        if (QFileInfo(target).isDir() && !QFileInfo(target).isSymLink())
            return log(FileTransfer::Failed, QStringLiteral("a folder has that name"));
    }

    const QByteArray from = native(source);
    const QByteArray to = native(target);
    int status = replace ? ::rename(from.constData(), to.constData()) : SafeFileWrite::renameNoReplace(source, target);
    if (status != 0 && errno == EEXIST)
        return log(FileTransfer::LeftExisting, QStringLiteral("not overwritten"));
    if (status != 0 && errno != EXDEV)
        return log(FileTransfer::Failed, lastError());
    if (status != 0) {
        // Another file system: copy, then remove the original only once the copy is complete.
        if (!isRegularFile(source))
            return log(FileTransfer::Failed, QStringLiteral("only files can be moved to another file system"));
        const Outcome copied = copyContentYielding(source, target, !replace);
        if (copied.result != FileTransfer::Done)
            return log(copied.result, copied.detail);
        if (::unlink(from.constData()) != 0) {
            const QString why = lastError();
            ::unlink(to.constData());
            return log(FileTransfer::Failed, QStringLiteral("the original cannot be removed: ") + why);
        }
    }
    if (keepDates)
        dates.restoreOn(target);
    // A picture moved into the private temporary folder is the import's; its window removes it.
    noteTemporaryImageFile(target);
    return log(FileTransfer::Done, QString());
}

FileTransfer ZintCopyFile(const QString& source, const QString& target, bool keepExisting, bool keepDates,
                          QString* failure)
{
    const auto failed = [failure](const QString& why) {
        if (failure)
            *failure = why;
        return FileTransfer::Failed;
    };
    if (source.isEmpty() || target.isEmpty())
        return failed(QStringLiteral("no file given"));
    if (!isRegularFile(source))
        return failed(anythingNamed(source) ? QStringLiteral("not a regular file") : QStringLiteral("the file is gone"));
    if (anythingNamed(target)) {
        if (keepExisting)
            return FileTransfer::LeftExisting;
        if (!isRegularFile(target) && !QFileInfo(target).isSymLink())
            return failed(QStringLiteral("a folder or device has that name")); // never replaced
    }
    const PreservedDates dates = PreservedDates::read(source);
    const Outcome copied = copyContentYielding(source, target, keepExisting);
    if (copied.result == FileTransfer::Done && keepDates)
        dates.restoreOn(target);
    if (copied.result == FileTransfer::Failed)
        return failed(copied.detail);
    return copied.result;
}

bool CreateBookmark(const QString& folder)
{
    Q_UNUSED(folder);
    return false;
}

} // namespace GlobalMethodes
