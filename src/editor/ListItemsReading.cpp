/*
 * Finds out where one list item ends and the next begins when the joined value is ambiguous.
 * read() picks the doubtful rows, finds a separator absent from their values, runs ExifTool once
 * more on those tags and passes the output to takeItems(). That step pairs the new listing with
 * the existing rows by key and position, so the same row indexes must hold from rowsToRead() to
 * the end. Each early return leaves the rows untouched.
 */
#include "editor/ListItemsReading.h"

#include "rules/ListItems.h"
#include "rules/TagAssignment.h"
#include "info/ListingParser.h"
#include "platform/ToolRunner.h"
#include "rules/tag_catalogue/TagCatalogue.h"

#include <QHash>

namespace ListItemsReading {

namespace {

// The group is upper-cased so that its letter case cannot split a key, while the tag name stays
// case-sensitive. The line break keeps the two parts apart: "AB" with "C" and "A" with "BC" give
// different keys.
QString keyOf(const ExifDataNodes& row)
{
    return row.Group.toUpper() + QLatin1Char('\n') + row.Data;
}

} // namespace

QList<qsizetype> rowsToRead(const NodeList& rows, qsizetype exifToolRows)
{
    QList<qsizetype> which;
    const TagCatalogue& catalogue = TagCatalogue::shared();
    // The smaller bound keeps the loop inside the list when fewer rows exist than the caller
    // counted.
    const qsizetype end = qMin(exifToolRows, rows.size());
    for (qsizetype i = 0; i < end; ++i) {
        const ExifDataNodes& row = *rows.at(i);
        if (!row.isTitle && row.Writable && row.Value.contains(QLatin1Char(','))
            && catalogue.holdsList(row.Group, row.Data))
            which.append(i);
    }
    return which;
}

QChar separatorFor(const NodeList& rows, const QList<qsizetype>& which)
{
    for (char16_t c = 0xE000; c <= 0xF8FF; ++c) {
        bool taken = false;
        for (qsizetype i : which) {
            if (rows.at(i)->Value.contains(QChar(c))) {
                taken = true;
                break;
            }
        }
        if (!taken)
            return QChar(c);
    }
    return {};
}

QStringList arguments(const QString& path, const NodeList& rows, const QList<qsizetype>& which, QChar separator)
{
    QStringList arguments{QStringLiteral("-g"), QStringLiteral("-sep"), QString(separator)};
    for (qsizetype i : which) {
        const ExifDataNodes& row = *rows.at(i);
        const QString tag = QLatin1Char('-') + row.Group + QLatin1Char(':') + TagAssignment::exifToolName(row.Group, row.Data);
        // Two rows of one tag ask for it once; the listing then returns both, and takeItems()
        // tells them apart by position.
        if (!arguments.contains(tag))
            arguments.append(tag);
    }
    // After "--" ExifTool takes what follows as a file name, so a path that begins with a hyphen
    // is not read as an option.
    return arguments + QStringList{QStringLiteral("--"), path};
}

void takeItems(NodeList& rows, const QList<qsizetype>& which, const QString& output, QChar separator)
{
    NodeList listed;
    GpsTexts unused;
    ListingParser::ParseGroupedListing(output, QString(), listed, unused);
    QHash<QString, NodeList> listedByKey;
    for (const ExifDataNodesPtr& row : std::as_const(listed)) {
        if (!row->isTitle)
            listedByKey[keyOf(*row)].append(row);
    }
    QHash<QString, int> seen;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        ExifDataNodes& row = *rows.at(i);
        if (row.isTitle)
            continue;
        const QString key = keyOf(row);
        // Counted before the check below, so rows that were not chosen still use up their place.
        // If only the second of two rows with one key was chosen, its occurrence is 1 and it takes
        // the second listed row.
        const int occurrence = seen[key]++;
        if (!which.contains(i))
            continue;
        const NodeList& candidates = listedByKey.value(key);
        // A key the listing lacks yields an empty list, so occurrence 0 already stops here.
        if (occurrence >= candidates.size())
            continue;
        const QStringList items = ListItems::split(candidates.at(occurrence)->Value, separator);
        // Items "Paris, France" and "Rome" join to "Paris, France, Rome"; they are kept only if
        // that is the value first read, which also guards against a wrong pairing.
        if (ListItems::joined(items) == row.OriginalValue)
            row.OriginalItems = items;
    }
}

void read(const QString& path, NodeList& rows, qsizetype exifToolRows, const ProcessStop* stop)
{
    const QList<qsizetype> which = rowsToRead(rows, exifToolRows);
    if (which.isEmpty())
        return;
    const QChar separator = separatorFor(rows, which);
    if (separator.isNull())
        return;
    const ProcessResult listing = ToolRunner::run(Tool::ExifTool, arguments(path, rows, which, separator),
                                                  ToolRunner::Manner::Blocking, OutputChannels::Separate, stop);
    // Output of a killed run may be cut short, so none of it is used.
    if (!listing.started || listing.killed)
        return;
    takeItems(rows, which, listing.outputText(), separator);
}

} // namespace ListItemsReading
