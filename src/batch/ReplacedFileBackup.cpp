/*
 * Backs up a file by hard-linking it under the backup's name, with a copy as the fallback. Making
 * the link records the inode, times and mode; once the write is over, settling or discarding
 * compares that inode with what both names now hold, which tells whether the write replaced the
 * file. The set of folders awaiting a flush is shared by the whole process without a lock, so
 * batches and the backups made in them belong on one thread.
 */
#include "batch/ReplacedFileBackup.h"

#include "platform/SafeFileWrite.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folders of the links made in a batch; null outside one.
std::unique_ptr<QSet<QString>>& foldersToFlush()
{
    static std::unique_ptr<QSet<QString>> folders;
    return folders;
}

bool sameTimes(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

} // namespace

ReplacedFileBackup ReplacedFileBackup::make(const QString& file, const QString& backup, QString* reason)
{
    ReplacedFileBackup made;
    made.m_file = file;
    made.m_backup = backup;
    const WriterHooks& hooks = WriterHooks::current();
    // The result counts as a copy: with m_linked false, settle does nothing and discard removes
    // the backup by name if it was made.
    if (hooks.copyBackup) {
        made.m_result = hooks.copyBackup(file, backup);
        return made;
    }
    const QByteArray from = QFile::encodeName(file);
    const QByteArray to = QFile::encodeName(backup);
    struct stat st {};
    // link() never replaces an item that has the name (EEXIST): the copy's rules then judge it.
    if (::stat(from.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1
        && ::link(from.constData(), to.constData()) == 0) {
        // What was linked, whatever happened to the file's name since it was looked at.
        struct stat linked {};
        if (::lstat(to.constData(), &linked) == 0) {
            made.m_result = BackupResult::Made;
            made.m_linked = true;
            made.m_device = linked.st_dev;
            made.m_inode = linked.st_ino;
            made.m_dates.valid = true;
            made.m_dates.accessed = linked.st_atim;
            made.m_dates.modified = linked.st_mtim;
            made.m_mode = FileMode::of(backup);
            const QString folder = QFileInfo(backup).absolutePath();
            if (foldersToFlush())
                foldersToFlush()->insert(folder);
            else
                SafeFileWrite::syncFolder(folder);
            return made;
        }
    }
    made.m_result = copyBackupKeepingDates(file, backup, reason);
    return made;
}

// A missing file also gives false, so discard then keeps the backup instead of unlinking what may
// be the last name of the old bytes.
bool ReplacedFileBackup::stillTheFile() const
{
    struct stat st {};
    return ::stat(QFile::encodeName(m_file).constData(), &st) == 0 && st.st_dev == m_device && st.st_ino == m_inode;
}

// lstat looks at the name itself, so a symbolic link put there does not pass as the backup, even
// one that leads to the same inode.
bool ReplacedFileBackup::backupIsOurs(struct stat* found) const
{
    struct stat st {};
    struct stat& backup = found ? *found : st;
    return ::lstat(QFile::encodeName(m_backup).constData(), &backup) == 0 && S_ISREG(backup.st_mode)
           && backup.st_dev == m_device && backup.st_ino == m_inode;
}

void ReplacedFileBackup::becomeCopy()
{
    const SafeFileWrite::CopyOutcome copied =
        SafeFileWrite::copyFile(m_file, m_backup, SafeFileWrite::Writer::Existing::Replace,
                                QFileInfo(m_backup).absolutePath() + QStringLiteral("/.quorvel-copy-XXXXXX"));
    // Should the copy fail (a full disk), the link stays: it holds the file's bytes still.
    if (copied.result != SafeFileWrite::CopyOutcome::Result::Copied)
        return;
    // Cleared only after the copy succeeded, so after a failure a later settle can try again.
    m_linked = false;
    m_mode.applyTo(m_backup);
    m_dates.restoreOn(m_backup);
}

void ReplacedFileBackup::settle()
{
    struct stat backup {};
    if (!m_linked || !backupIsOurs(&backup))
        return;
    if (stillTheFile()) {
        becomeCopy();
        return;
    }
    // If reading moved the access time from 10:00 to 10:05, both times are set back; if neither
    // moved, the inode is left alone.
    if (!sameTimes(backup.st_atim, m_dates.accessed) || !sameTimes(backup.st_mtim, m_dates.modified))
        m_dates.restoreOn(m_backup);
}

void ReplacedFileBackup::discard()
{
    if (!m_linked) {
        if (m_result == BackupResult::Made)
            QFile::remove(m_backup);
        return;
    }
    // Both names must still lead to the recorded inode: the bytes then live on under the file's
    // own name when the backup's goes.
    if (backupIsOurs() && stillTheFile()) {
        ::unlink(QFile::encodeName(m_backup).constData());
        m_linked = false;
        // With the link flag cleared and the result no longer Made, a second discard removes
        // nothing.
        m_result = BackupResult::Failed;
        return;
    }
    settle();
}

void ReplacedFileBackup::beginBatch()
{
    // Starting again drops the folders collected so far, so batches must not nest.
    foldersToFlush() = std::make_unique<QSet<QString>>();
}

void ReplacedFileBackup::endBatch()
{
    // Moving the set out ends the batch first: later links flush their folder at once, and a
    // second endBatch finds null and returns.
    const std::unique_ptr<QSet<QString>> folders = std::move(foldersToFlush());
    if (!folders)
        return;
    for (const QString& folder : *folders)
        SafeFileWrite::syncFolder(folder);
}
