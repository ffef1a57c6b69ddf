#pragma once

#include "app/ExifDataNodes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class TagCatalogue;

// The user-metadata file as the user-metadata window writes and loads it: a header line and one
// "<group:tag>value</group:tag>" line per tag row, UTF-8, every line ended by a line feed.
// Nothing is escaped, so what a line cannot hold is refused before anything is written. Loading
// goes through the same line reader as the batch (UserMetadataLines).
namespace UserMetadataFile {

inline const QString header = QStringLiteral("<?xml version='1.0' encoding='UTF-8'?>");
inline const QString defaultFileName = QStringLiteral("Metadata.xml");

// Pictures/<bundle identifier>, where both file dialogs start.
QString defaultFolder();

// The reason a tag row cannot be written so that loading gives it back exactly, naming the row:
// a name the tag-name rule refuses; a line break, "</", a NUL or half of a surrogate pair in the
// value; a skip text of the loader anywhere in its line ("xmlns:", "<File:", "<rdf:"...); or
// anything else that would make the line load as another group, name or value. Empty when the
// row reads back as it is.
QString rowProblem(const ExifDataNodes& row);
// Every tag row's problem, in list order; and the message that refuses the set for them.
QStringList problems(const NodeList& rows);
QString refusedText(const QStringList& problems);

// Every tag row in list order; title rows and the placeholder row are passed over.
QByteArray text(const NodeList& rows);

struct SaveResult
{
    bool written = false;
    QString message; // what the user is told when nothing was written
};

// Refuses the whole set when one row cannot be written, and writes nothing then. The file is
// replaced in one step, so on any failure the file that was there stays as it was.
SaveResult save(const QString& path, const NodeList& rows);

struct LoadResult
{
    bool headerFound = false;
    bool tooLarge = false;  // over UserMetadataLines::MaxFileBytes: not read
    NodeList rows;          // title and tag rows, in file order, without the placeholder
    QStringList rejections; // one sentence per line refused (names, a NUL, not UTF-8)
};

// Title rows for groups as they first appear, tag rows marked from the catalogue.
LoadResult rowsFromText(const QString& text, const TagCatalogue& catalogue);
// Read as the batch reads it (UserMetadataLines::readFile); missing or unreadable: no header.
LoadResult load(const QString& path, const TagCatalogue& catalogue);

} // namespace UserMetadataFile
