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

// The reason a tag row cannot be written so that it reads back whole (a line break or "</" in
// the value, or a name holding what ends the element or the line), naming the row; empty when
// it can be written.
QString rowProblem(const ExifDataNodes& row);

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
    NodeList rows;          // title and tag rows, in file order, without the placeholder
    QStringList rejections; // one sentence per line refused for its names
};

// Title rows for groups as they first appear, tag rows marked from the catalogue.
LoadResult rowsFromText(const QString& text, const TagCatalogue& catalogue);
LoadResult load(const QString& path, const TagCatalogue& catalogue); // missing or unreadable: no header

} // namespace UserMetadataFile
