#pragma once

#include "batch/PreservedDates.h"
#include "batch/WriterHooks.h"
#include "platform/FileMode.h"

#include <QString>

#include <sys/stat.h>
#include <sys/types.h>

// The backup of a file that its write replaces by a rename: ExifTool's -overwrite_original writes
// a new file and renames it over the old one, and so does the writer with its hidden output. The
// old bytes then stay on disk in an inode the write never touches, so the backup is that inode
// under the backup's name (a hard link): no copy and no data to flush, and the file's dates, mode
// and owner are the backup's by construction. Where no link can be made (a file system without
// hard links, the link limit, anything refused) the backup is the durable copy of
// copyBackupKeepingDates, as it is for a file that already has other names: a backup sharing its
// inode with another file of the user's would change whenever that file is written in place.
class ReplacedFileBackup
{
public:
    // Makes the backup of file (a regular file, links resolved) at backup; WriterHooks::copyBackup
    // when a test set one. An item already at the backup's name is handled by
    // copyBackupKeepingDates' rules. reason (optional) receives the system's words on failure.
    static ReplacedFileBackup make(const QString& file, const QString& backup, QString* reason = nullptr);

    BackupResult result() const { return m_result; }
    bool linked() const { return m_linked; }

    // The write is over and may have replaced the file. A link whose file was replaced gets back
    // the access time the write's reading moved. A link the write did not part from the file (it
    // had nothing to change, or set the file's dates in place, or failed after all) would change
    // along with the file from now on: it becomes a copy of its own, with the file's earlier dates
    // and mode.
    void settle();

    // The write left the file as it was: the backup it made goes (nothing that already had the
    // name). A link the file no longer shares is settled instead.
    void discard();

    // From beginBatch to endBatch the folders links were made in are flushed to disk once, at
    // endBatch, instead of after each link. DestinationWriter::BatchFolders calls them around
    // each batch.
    //
    // Why no flush is needed between a link and the rename that replaces the file: the loss to
    // guard against is a crash after which the rename is on disk but the link is not, leaving
    // neither the old bytes nor a backup. On the journalling file systems photos live on (ext4,
    // XFS, Btrfs) every change of a name is part of a journal transaction and the transactions
    // reach the disk in the order they were made, so the later rename never outlasts a crash
    // that the earlier link did not. A flush per file would only put the backup's name on disk
    // before the write starts, for a journal commit per file: about what the whole write costs.
    // The flush when the batch ends makes every backup durable by the time the batch says it is
    // done, also where names are not ordered. A write outside a batch (an editor's save, one
    // file) flushes the folder right after the link.
    static void beginBatch();
    static void endBatch();

private:
    bool stillTheFile() const; // the file at its path is the inode the backup links to
    // The backup's name still holds the link this write made; found receives what it holds.
    bool backupIsOurs(struct stat* found = nullptr) const;
    void becomeCopy();

    BackupResult m_result = BackupResult::Failed;
    bool m_linked = false;
    QString m_file;
    QString m_backup;
    PreservedDates m_dates; // the file's, when the backup was made
    FileMode m_mode;
    dev_t m_device = 0;
    ino_t m_inode = 0;
};
