/*
 * Merges a GPS position or user tags into an editor's row list in memory. addGps() and
 * addUserRows() both insert into or change rows.Nodes, renumber, and then call refresh(), which
 * rebuilds the shown rows and hands them to the cache. Both return false on an empty list, because
 * the first row supplies the file path for the new ones.
 */
#include "editor/AddedRows.h"

#include "editor/EditorRows.h"

namespace AddedRows {

namespace {

bool sameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The letter ExifTool's GPS Position puts after a coordinate, from a reference word or letter.
QString hemisphereLetter(const QString& reference)
{
    // Only the first letter is kept, in upper case, so "South" and "s" both give "S".
    const QString r = reference.trimmed();
    return r.isEmpty() ? QString() : r.left(1).toUpper();
}

} // namespace

QString referenceFor(const QString& coordinate, const QString& given, bool latitude)
{
    if (!given.trimmed().isEmpty())
        return given;
    // The sign decides only when no reference was given: longitude "-16.3" gives "West" and "16.3"
    // gives "East". Zero or empty text counts as not negative.
    const bool negative = coordinate.trimmed().startsWith(QLatin1Char('-'));
    if (latitude)
        return negative ? QStringLiteral("South") : QStringLiteral("North");
    return negative ? QStringLiteral("West") : QStringLiteral("East");
}

QString unsignedCoordinate(const QString& coordinate)
{
    // " -16.3" becomes "16.3", while a text without a leading minus comes back exactly as passed,
    // spaces included.
    const QString trimmed = coordinate.trimmed();
    return trimmed.startsWith(QLatin1Char('-')) ? trimmed.mid(1).trimmed() : coordinate;
}

GpsTexts gpsTextsFor(const QString& latitude, const QString& longitude, const QString& latitudeRef,
                     const QString& longitudeRef)
{
    // References are derived from the signed texts before the signs are dropped. Latitude "48.2"
    // and longitude "-16.3" without references give the position "48.2 N, 16.3 W".
    GpsTexts texts;
    texts.GPSLatitudeRef = referenceFor(latitude, latitudeRef, true);
    texts.GPSLongitudeRef = referenceFor(longitude, longitudeRef, false);
    texts.GPSLatitude = unsignedCoordinate(latitude);
    texts.GPSLongitude = unsignedCoordinate(longitude);
    texts.GPSPosition = texts.GPSLatitude + QLatin1Char(' ') + hemisphereLetter(texts.GPSLatitudeRef)
                        + QStringLiteral(", ") + texts.GPSLongitude + QLatin1Char(' ')
                        + hemisphereLetter(texts.GPSLongitudeRef);
    return texts;
}

bool addGps(EditorRows& rows, const QString& latitude, const QString& longitude, const QString& latitudeRef,
            const QString& longitudeRef)
{
    NodeList& nodes = rows.Nodes;
    if (nodes.isEmpty())
        return false;
    const GpsTexts texts = gpsTextsFor(latitude, longitude, latitudeRef, longitudeRef);

    // One insertion point for the whole call: in front of the first EXIF row (its heading as
    // read), or right after it where the policy says; the top when the file has no EXIF row.
    qsizetype at = 0;
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        if (sameText(nodes.at(i)->Group, QStringLiteral("EXIF"))) {
            at = rows.policy().gpsRows == EditorPolicy::GpsRows::AfterExifHeading ? i + 1 : i;
            break;
        }
    }
    // Copied by value before anything is inserted: when the insertion point is 0, the first
    // element of the list changes during the loop.
    const ExifDataNodes first = *nodes.constFirst();
    const struct { const char* name; const QString& value; } tags[] = {
        {"GPS Latitude", texts.GPSLatitude},
        {"GPS Latitude Ref", texts.GPSLatitudeRef},
        {"GPS Longitude", texts.GPSLongitude},
        {"GPS Longitude Ref", texts.GPSLongitudeRef},
    };
    // Every missing row goes in at the same index and pushes the earlier ones down. When all four
    // are missing, they end up in reverse order, with "GPS Longitude Ref" on top and "GPS
    // Latitude" last.
    for (const auto& t : tags) {
        const QString name = QString::fromLatin1(t.name);
        ExifDataNodesPtr existing;
        for (const ExifDataNodesPtr& row : std::as_const(nodes)) {
            if (!row->isTitle && sameText(row->Group, QStringLiteral("EXIF")) && sameText(row->Data, name)) {
                existing = row;
                break;
            }
        }
        if (existing) {
            // Only the value changes here, so the row keeps its place and its other fields, and
            // its edit still shows against what was read.
            existing->Value = t.value;
            continue;
        }
        ExifDataNodesPtr row = makeNode();
        row->Data = name;
        row->Value = t.value;
        row->Group = QStringLiteral("EXIF");
        row->Writable = true;
        row->TextType = QStringLiteral("S");
        row->FilePath = first.FilePath;
        row->FotoNummer = first.FotoNummer;
        row->ComboBoxContent = first.ComboBoxContent;
        nodes.insert(at, row);
    }
    rows.gps = texts;
    rows.renumber();
    refresh(rows);
    return true;
}

bool addUserRows(EditorRows& rows, const NodeList& entries)
{
    NodeList& nodes = rows.Nodes;
    if (nodes.isEmpty())
        return false;
    const QString filePath = nodes.constFirst()->FilePath;
    // Starting at 1 leaves the first row out of the search: a group found only there counts as
    // missing and gets a new heading at the top.
    const qsizetype searchFrom = rows.policy().userRowsSearch == EditorPolicy::UserRowsSearch::FromFirstRow ? 0 : 1;
    bool merged = false;
    for (const ExifDataNodesPtr& entry : entries) {
        // Headings and the dialog's placeholder row (it has no group) are not tags to add.
        if (!entry || entry->isTitle || entry->Group.isEmpty())
            continue;
        // A node of its own is filled from the entry, so later edits in the editor do not reach
        // back into the caller's list.
        ExifDataNodesPtr row = makeNode();
        row->Data = entry->Data;
        row->Value = entry->Value;
        row->Writable = entry->Writable;
        row->Group = entry->Group;
        row->FilePath = filePath;
        row->ComboBoxContent = entry->ComboBoxContent;
        row->TextType = entry->TextType;
        qsizetype found = -1;
        for (qsizetype j = searchFrom; j < nodes.size(); ++j) {
            if (sameText(nodes.at(j)->Group, row->Group)) {
                found = j;
                break;
            }
        }
        if (found >= 0) {
            // Later entries of a group land above earlier ones: with the group's first row at 4,
            // the first entry goes to 5, then the second takes 5 and moves it to 6.
            nodes.insert(found + 1, row);
        } else {
            ExifDataNodesPtr heading = makeNode();
            heading->Data = entry->Group;
            heading->Group = entry->Group;
            heading->isTitle = true;
            heading->FilePath = filePath;
            // A further entry of this group finds the heading at 0 or, when the search starts at
            // 1, the row just added, so the group gets no second heading.
            nodes.insert(0, heading);
            nodes.insert(1, row);
        }
        merged = true;
    }
    if (!merged)
        return false;
    rows.renumber();
    // The cache must be emptied before refresh(), which stores the current rows; the other way
    // round, they would be thrown out again.
    rows.clearCache();
    refresh(rows);
    return true;
}

void refresh(EditorRows& rows)
{
    rows.rebuildByGroupFilter();
    rows.storeInCache(rows.path());
}

} // namespace AddedRows
