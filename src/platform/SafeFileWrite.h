#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class FileMode;

// Replaces a file with new content so that it is either the old file or the whole new one,
// never a part or an empty file. The content goes into a hidden file beside it; every write,
// the flush to disk and the close are checked, and only then does the new file take the name.
// A full disk, a quota or any other failure leaves the old file as it was. Every file the
// application writes whole goes through here.
namespace SafeFileWrite {

// error (optional) receives the system's reason on failure; a missing folder is made. The new file keeps the old one's
// mode bits, owner and group; a file that was not there gets 0666 less the umask. What an earlier
// write of the path left when its process ended before the rename (killed, crashed) goes first
// (removeStaleHidden).
bool replaceFile(const QString& path, const QByteArray& content, QString* error = nullptr);

// A writer's hidden file carries its process's id (".<name>.<pid>-XXXXXX"). Removes those of
// path whose process has ended: plain files of this user only; this process's own and those
// of a process still running stay. Returns the names removed.
QStringList removeStaleHidden(const QString& path);

// Renames from to to unless something bears that name already (errno EEXIST then): the
// kernel refuses atomically where it can; file systems that cannot are tested first (a small
// window no caller of ours depends on). 0 or -1 with errno, as rename().
int renameNoReplace(const QString& from, const QString& to);

// Flushes the folder itself to disk, so that the names made, replaced or removed in it last
// through a crash. False (errno set) when it could not be opened or flushed.
bool syncFolder(const QString& folder);

// The same for content that comes in pieces (a copy of a large file). Until commit() the
// hidden file alone is written; a writer that is destroyed uncommitted removes it.
class Writer
{
public:
    // temporaryPattern: the hidden file's path, ending in "XXXXXX"; empty: ".<name>.<pid>-XXXXXX"
    // beside path. The folder must exist.
    explicit Writer(const QString& path, const QString& temporaryPattern = QString());
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    bool ok() const { return m_fd >= 0 && m_error == 0; }
    bool write(const char* data, qsizetype size);
    qint64 written() const { return m_written; }

    enum class Existing { Replace, Keep };
    // Gives the hidden file the mode (null: the old file's, or the umask's for a new one),
    // syncs and closes it, and renames it to the path. With Existing::Keep an item of that
    // name is never replaced: commit() then fails with keptExisting() true.
    bool commit(Existing existing = Existing::Replace, const FileMode* mode = nullptr);

    int errorCode() const { return m_error; }
    QString errorString() const;
    bool keptExisting() const;

private:
    bool fail(int code);
    void abandon();

    QByteArray m_target;
    QByteArray m_temporary;
    int m_fd = -1;
    int m_error = 0;
    qint64 m_written = 0;
    bool m_committed = false;
};

// A copy through a Writer: it keeps the source's mode bits (owner and group where the user may)
// and takes its name only once it is whole and on disk. temporaryPattern as for Writer. Safe on
// any thread.
struct CopyOutcome
{
    enum class Result { Copied, KeptExisting, SourceUnreadable, Failed };
    Result result = Result::Failed;
    QString why; // the system's words when not copied
};
CopyOutcome copyFile(const QString& source, const QString& path, Writer::Existing existing,
                     const QString& temporaryPattern = QString());

} // namespace SafeFileWrite
