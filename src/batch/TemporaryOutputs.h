#pragma once

#include <QString>
#include <QStringList>

// The hidden outputs that writes leave beside a file until they take its place. Each write has
// a name of its own (DestinationPlan::temporaryOutputName), so two saves of one file never
// share one; a name whose process is gone (killed in the middle of a write) is removed by the
// next write of that file.
namespace TemporaryOutputs {

// This process's id and a number no earlier write of this run had.
QString newToken();

// Marks a hidden output as being written by this process while the guard lives, so that another
// write of the same file in this process leaves it alone.
class InProgress
{
public:
    explicit InProgress(const QString& path);
    ~InProgress();
    InProgress(const InProgress&) = delete;
    InProgress& operator=(const InProgress&) = delete;

private:
    QString m_path;
};

// Removes from folder the hidden outputs of fileName that no write is working on: the fixed name
// of earlier versions, those of processes that have ended, and this process's own that no write
// of it holds. Only plain files of this user go; a process that still runs keeps its own, as does
// anyone else. Returns the names removed.
QStringList removeStale(const QString& folder, const QString& fileName);

// From beginBatch to endBatch removeStale lists each folder once, at the first write there, and
// finds a file's hidden outputs among what that listing held: a batch of n files into a folder
// of m entries reads n + m names, not n × m. What the folder holds is judged at each file's write
// as without a batch (the process still running, the item a plain file of this user); only an
// output that another process starts leaving after the listing waits for a later batch.
// DestinationWriter::BatchFolders calls them around each batch.
void beginBatch();
void endBatch();

} // namespace TemporaryOutputs
