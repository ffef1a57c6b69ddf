#pragma once

#include "batch/PreservedDates.h"
#include "batch/WriteOutcome.h"

#include <QString>
#include <QStringList>
#include <functional>

// Carries out the destination plan around one ExifTool write: the folder question, the backup,
// the run, the replace of an existing file in another folder, the dates and the reveal.
namespace DestinationWriter {

// While one lives, the writes share one look at the desktop's folders (the private temporary
// folder, Pictures, the canonical names of the folders written in) rather than one per file,
// one listing of each folder for the hidden outputs left there (TemporaryOutputs::beginBatch),
// and flush the folders their backups were linked in once, at its end
// (ReplacedFileBackup::beginBatch).
// The batch driver holds one for each batch; the user's settings are still read for every file.
// Nested ones share the outermost.
class BatchFolders
{
public:
    BatchFolders();
    ~BatchFolders();
    BatchFolders(const BatchFolders&) = delete;
    BatchFolders& operator=(const BatchFolders&) = delete;

private:
    bool m_owner = false;
};

// The destination before any question: the file's own folder or the stored target folder.
// Also left in GlobalMethodes::targetFolder.
QString startDestination(const QString& file);

// command turns the output arguments and the file to write into ExifTool's whole argument
// list. The file to write is the file itself, or for a symbolic link the file it points to:
// the link stays, its target is written and backed up beside it (ExifTool would put a new
// file in the link's place and leave the target's metadata where it was).
using Command = std::function<QStringList(const QStringList& outputArguments, const QString& fileToWrite)>;

// How one write differs from the batch's: an editor's save asks with its own prompt, sends a
// destination inside the Photos library to the application's Pictures folder, and is all or
// nothing.
struct WriteOptions
{
    QString folderPrompt; // the question's prompt; empty: the batch's question
    // A destination whose path holds "Pictures/Photos Library" is replaced, after a message,
    // by Pictures/com.brenmoor.quorvel.
    bool redirectPhotosLibrary = false;
    // ExifTool writes to a hidden temporary output also in place, which replaces the file only
    // when the write succeeded, judged strictly (warnings not marked "[minor]" and "Nothing to
    // do" fail it), so a failed write leaves the file exactly as it was.
    bool allOrNothing = false;
    // The written file is revealed whenever "When finished show file" is on, not only at the
    // end of a batch.
    bool revealOnSetting = false;
    // The command sets or copies tags, so a run that changed nothing in the file failed: ExifTool
    // drops the tags a kind of file cannot hold without a warning. Off for removals, where
    // nothing to remove is the result asked for.
    bool changeExpected = true;

    static WriteOptions editorSave();
};

// askedFolder: the batch's folder chosen at its folder question, which answers the question for
// this write, and where a folder chosen now is kept for the batch's later files. Without one
// (an editor's save) the question is asked at every write that needs it and nothing is kept.
WriteOutcome write(const QString& file, const PreservedDates& dates, const Command& command,
                   const WriteOptions& options = {}, QString* askedFolder = nullptr);

// The editors' message when a destination lies in the Photos library.
QString photosLibraryMessage();
QString photosLibraryExplanation();

struct FileToWrite
{
    QString path;     // the regular file a write changes; empty when there is none
    QString problem;  // why not, in the system's words
    bool writable = false; // the user may change the file's content
};
// What a write of file would change: links followed, and only a regular file that can be read.
FileToWrite fileToWrite(const QString& file);

} // namespace DestinationWriter
