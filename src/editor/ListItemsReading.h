#pragma once

#include "app/ExifDataNodes.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

class ProcessStop;

// The items of the list rows whose value cannot tell them: the grouped listing joins a list's
// items with ", ", so a value holding a comma may be one item or several. Those tags alone are
// listed once more, their items joined by a character that none of the values holds, and each
// row keeps its items in OriginalItems. A file without such a row costs nothing more; the
// values shown stay the listing's.
namespace ListItemsReading {

// The rows (indexes, among the first `exifToolRows`) that need it: writable tag rows of a list
// tag (TagCatalogue::holdsList) whose value holds a comma.
QList<qsizetype> rowsToRead(const NodeList& rows, qsizetype exifToolRows);

// A character that none of those rows' values holds (from the private use area, which no
// listing prints on its own); a null QChar when each of them is taken.
QChar separatorFor(const NodeList& rows, const QList<qsizetype>& which);

// The grouped listing of just those tags, items separated by `separator`:
// -g -sep <separator> -<group>:<tag>... -- <path>
QStringList arguments(const QString& path, const NodeList& rows, const QList<qsizetype>& which, QChar separator);

// The items from that listing's output into the rows: the n-th row of a group and tag name
// takes the n-th row so named of the output, when its items joined with ", " are the row's
// value exactly; otherwise the row keeps no items, and its value is taken as typed text.
void takeItems(NodeList& rows, const QList<qsizetype>& which, const QString& output, QChar separator);

// All of it, with ExifTool run to its end on the calling thread (the editors' reading thread).
void read(const QString& path, NodeList& rows, qsizetype exifToolRows, const ProcessStop* stop = nullptr);

} // namespace ListItemsReading
