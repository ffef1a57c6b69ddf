/*
 * Content goes through a Writer, which creates a uniquely named temporary file, takes bytes in
 * write(), and in commit() sets the mode, syncs, closes and renames, in that order. The descriptor
 * doubles as its state: once it is -1, after a failure or a commit, ok() is false and further
 * calls write nothing. A failure in write() or commit() goes through fail(), which keeps the error
 * code and deletes the temporary file. replaceFile() feeds the Writer from memory, copyFile() in
 * blocks from a source file.
 */
#include "platform/SafeFileWrite.h"

#include "platform/FileMode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SafeFileWrite {

namespace {

// A new file gets what the current umask leaves of 0666. The umask is read from the kernel's
// account of the process: setting it to find it out would leave it 0 for a moment, and a file
// another thread creates then would be open to everyone.
mode_t newFileMode()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                // The mask is octal text after the six characters of "Umask:", so 0022 gives 0666
                // & ~0022 = 0644.
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return 0666 & ~mode_t(mask);
            }
        }
    }
    return 0644;
}

// lstat looks at the name itself, so a symbolic link whose target is missing still counts as
// taken.
bool anythingNamed(const QByteArray& path)
{
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0;
}

QString hiddenStart(const QFileInfo& info)
{
    return QStringLiteral(".") + info.fileName() + QLatin1Char('.');
}

// For /d/a.txt in process 412 this gives /d/.a.txt.412-XXXXXX. Staying in the same folder keeps
// the later rename within one file system. removeStaleHidden() parses this form, so the two must
// change together.
QString defaultPattern(const QFileInfo& info)
{
    return info.absolutePath() + QLatin1Char('/') + hiddenStart(info) + QString::number(::getpid())
           + QStringLiteral("-XXXXXX");
}

// A process we may not signal (another user's) still runs; only "no such process" ends it.
bool processRuns(qint64 pid)
{
    // kill() reads 0 and negative ids as process groups, and a number above pid_t's range would
    // become another id in the cast, so neither may reach it.
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno != ESRCH;
}

} // namespace

QStringList removeStaleHidden(const QString& path)
{
    const QFileInfo info(path);
    const QString start = hiddenStart(info);
    // What mkstemp puts in place of "XXXXXX".
    static const QRegularExpression rest(QStringLiteral("^([1-9][0-9]{0,9})-[A-Za-z0-9]{6}\\z"));
    const QDir folder(info.absolutePath());
    QStringList removed;
    const QStringList entries =
        folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QString& entry : entries) {
        if (!entry.startsWith(start))
            continue;
        // Only the part after the name is matched, as the name itself may hold characters special
        // to a pattern. For a.txt, the entry .a.txt.412-k3Xz9Q leaves 412-k3Xz9Q, and 412 is
        // captured.
        const QRegularExpressionMatch m = rest.match(QStringView(entry).mid(start.size()));
        if (!m.hasMatch())
            continue;
        const qint64 pid = m.captured(1).toLongLong();
        if (pid == ::getpid() || processRuns(pid))
            continue;
        const QByteArray native = QFile::encodeName(folder.filePath(entry));
        struct stat st {};
        // lstat does not follow links, so a symbolic link fails the regular-file test and stays.
        if (::lstat(native.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        if (::unlink(native.constData()) == 0)
            removed.append(entry);
    }
    return removed;
}

bool syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    // close() may change errno, so the result of fsync is kept across it for the caller.
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

int renameNoReplace(const QString& fromPath, const QString& toPath)
{
    const QByteArray from = QFile::encodeName(fromPath);
    const QByteArray to = QFile::encodeName(toPath);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    // These three codes mean that the call or its flag is not supported here. Other errors, EEXIST
    // among them, are real answers and must not reach the plain rename below, which would replace
    // the target.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return -1;
    if (anythingNamed(to)) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(from.constData(), to.constData());
}

Writer::Writer(const QString& path, const QString& temporaryPattern)
{
    const QFileInfo info(path);
    // Made absolute now, so a later change of the working directory cannot send the rename
    // elsewhere.
    m_target = QFile::encodeName(info.absoluteFilePath());
    m_temporary = QFile::encodeName(temporaryPattern.isEmpty() ? defaultPattern(info) : temporaryPattern);
    // mkostemp replaces the X characters inside this buffer, so m_temporary afterwards holds the
    // real name that commit() and abandon() use.
    m_fd = ::mkostemp(m_temporary.data(), O_CLOEXEC);
    if (m_fd < 0) {
        m_error = errno;
        // No file was made, so abandon() must find no name to unlink.
        m_temporary.clear();
    }
}

Writer::~Writer()
{
    if (!m_committed)
        abandon();
}

// Both members are reset once used, so the destructor's call after an earlier fail() does nothing.
void Writer::abandon()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_temporary.isEmpty())
        ::unlink(m_temporary.constData());
    m_temporary.clear();
}

bool Writer::fail(int code)
{
    // The code arrives as an argument, read before abandon() calls close() and unlink(), which may
    // change errno. A code of 0 would look like success to errorString(), hence EIO.
    m_error = code ? code : EIO;
    abandon();
    return false;
}

bool Writer::write(const char* data, qsizetype size)
{
    if (!ok())
        return false;
    // The system may take less than it was given: of 10 bytes it may take 4, and the next round
    // then offers the remaining 6. An interrupted call moves nothing and is repeated.
    while (size > 0) {
        const ssize_t n = ::write(m_fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        // A result of 0 sets no errno, so it is reported as a full disk rather than looping
        // forever.
        if (n <= 0)
            return fail(n < 0 ? errno : ENOSPC);
        data += n;
        size -= n;
        m_written += n;
    }
    return true;
}

bool Writer::commit(Existing existing, const FileMode* mode)
{
    if (!ok())
        return false;
    // mkostemp creates the file readable and writable by its owner alone, so a mode has to be set
    // in each case: the caller's, else that of the regular file being replaced, else the umask's.
    // It is set through the descriptor, hence before the close.
    if (mode) {
        if (!mode->applyTo(m_fd))
            return fail(errno);
    } else {
        const FileMode old = FileMode::of(QFile::decodeName(m_target));
        if (old.valid() && QFileInfo(QFile::decodeName(m_target)).isFile()) {
            if (!old.applyTo(m_fd))
                return fail(errno);
        } else if (::fchmod(m_fd, newFileMode()) != 0) {
            return fail(errno);
        }
    }
    // Space the file system only promised shows up missing here, not after the rename.
    if (::fsync(m_fd) != 0)
        return fail(errno);
    const int fd = m_fd;
    // Cleared before close(), so that fail() cannot close the same number again when it may
    // already belong to a file another thread opened.
    m_fd = -1;
    if (::close(fd) != 0)
        return fail(errno);
    const int status = existing == Existing::Keep ? renameNoReplace(QFile::decodeName(m_temporary),
                                                                    QFile::decodeName(m_target))
                                                  : ::rename(m_temporary.constData(), m_target.constData());
    if (status != 0)
        return fail(errno);
    // From here the temporary name no longer exists. The flag and the cleared name keep the
    // destructor from unlinking anything.
    m_committed = true;
    m_temporary.clear();
    // The new name lasts through a crash only once the folder itself is on disk.
    syncFolder(QFileInfo(QFile::decodeName(m_target)).absolutePath());
    return true;
}

QString Writer::errorString() const
{
    return m_error ? QString::fromLocal8Bit(std::strerror(m_error)) : QString();
}

bool Writer::keptExisting() const
{
    return m_error == EEXIST;
}

CopyOutcome copyFile(const QString& source, const QString& path, Writer::Existing existing,
                     const QString& temporaryPattern)
{
    using Result = CopyOutcome::Result;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return {Result::SourceUnreadable, in.errorString()};
    // Taken before the first read, this is the size that the bytes written and the finished file
    // are both compared with.
    const qint64 expected = in.size();
    Writer out(path, temporaryPattern);
    if (!out.ok())
        return {Result::Failed, out.errorString()};
    QByteArray buffer(1024 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(buffer.data(), buffer.size());
        if (n < 0)
            return {Result::SourceUnreadable, in.errorString()};
        if (n == 0)
            break;
        if (!out.write(buffer.constData(), n))
            return {Result::Failed, out.errorString()};
    }
    // A source that grew or shrank during the copy ends here. Returning destroys the uncommitted
    // Writer, which removes the partial file.
    if (out.written() != expected)
        return {Result::Failed, QStringLiteral("the copy is incomplete")};
    // The copy stands for the file: the same mode bits and, where the user may, owner and group.
    const FileMode mode = FileMode::ofDescriptor(in.handle());
    // When the source's mode cannot be read, null lets commit() choose it from the old file or the
    // umask.
    if (!out.commit(existing, mode.valid() ? &mode : nullptr)) {
        if (out.keptExisting())
            return {Result::KeptExisting, QStringLiteral("not overwritten")};
        return {Result::Failed, out.errorString()};
    }
    if (QFileInfo(path).size() != expected)
        return {Result::Failed, QStringLiteral("the copy has the wrong size")};
    return {Result::Copied, QString()};
}

bool replaceFile(const QString& path, const QByteArray& content, QString* error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    removeStaleHidden(path);
    Writer writer(path);
    // If the constructor failed, for instance because the folder could not be made, write()
    // returns false, commit() is skipped and errorString() gives the constructor's error. Empty
    // content passes write() untouched and commits an empty file.
    if (writer.write(content.constData(), content.size()) && writer.commit())
        return true;
    if (error)
        *error = writer.errorString();
    return false;
}

} // namespace SafeFileWrite
