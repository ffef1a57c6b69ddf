#pragma once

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

// The tags of `tags` that `file` does not hold, read with the running ExifTool. Empty also
// when the file could not be read: then nothing is known to be missing.
QStringList missing(const QStringList& tags, const QString& file);

} // namespace WrittenTagCheck
