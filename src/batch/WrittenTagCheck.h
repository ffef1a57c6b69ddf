#pragma once

#include "platform/ProcessRunner.h"

#include <QString>
#include <QStringList>

// Whether a written file holds the tags the write set. ExifTool leaves out, without a word,
// a tag the kind of file cannot hold (a QuickTime tag in a JPEG, PNG text in a TIFF, an ICC
// tag where the file has no profile) and still counts the file "updated" when it wrote the
// others, so a save that must be all or nothing reads its result back before it keeps it.
// Only presence is asked: the value ExifTool stores may read back in another form.
namespace WrittenTagCheck {

// The ExifTool arguments that print one line "<index> 1" for each of `tags` the file holds.
// A name ExifTool could read as more than a tag name is not asked for (it is never missing).
QStringList presenceArguments(const QStringList& tags);

// The tags of `tags` whose line the output of presenceArguments() lacks.
QStringList missingFrom(const QStringList& tags, const QString& output);

// What reading a written file back told.
struct Reading
{
    bool read = false;   // ExifTool read the file; missing is known only then
    QStringList missing; // the tags of `tags` the file does not hold
    QString problem;     // why it could not be read, in ExifTool's words where it gave any
};

// The tags of `tags` that `file` holds, read with the running ExifTool. A file that cannot be
// read tells nothing: a save must not take that for a file that holds them all.
Reading read(const QStringList& tags, const QString& file);

// Why a run of presenceArguments() told nothing, or "" when its output can be read.
QString runProblem(const ProcessResult& run);

} // namespace WrittenTagCheck
