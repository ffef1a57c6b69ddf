/*
 * Keeps the list in order: each new tag goes under its group's title, and a title goes when its
 * last tag does. What a row is follows from two fields, isTitle and an empty Group, so both must
 * be set correctly before a row enters the list. Inserting drops a trailing placeholder without
 * putting it back; addADDLine appends a new one.
 */
#include "user_sets/UserMetadataRows.h"

namespace UserMetadataRows {

ExifDataNodesPtr makePlaceholder()
{
    ExifDataNodesPtr row = makeNode();
    row->Data = placeholderText;
    return row;
}

ExifDataNodesPtr makeTitle(const QString& group)
{
    // Data and Group both carry the name: insertion finds the title by Data, removal by Group.
    ExifDataNodesPtr row = makeNode();
    row->Data = group;
    row->Group = group;
    row->isTitle = true;
    return row;
}

bool isPlaceholder(const ExifDataNodesPtr& row)
{
    return row && row->Group.isEmpty() && !row->isTitle;
}

qsizetype indexOfGroupName(const NodeList& rows, const QString& group)
{
    // Tag rows are compared too, so a tag named like the group also counts as a match.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows.at(i) && rows.at(i)->Data.compare(group, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void addADDLine(NodeList& rows)
{
    rows.append(makePlaceholder());
}

void insertTagRow(NodeList& rows, const ExifDataNodesPtr& tagRow)
{
    if (!rows.isEmpty() && isPlaceholder(rows.last()))
        rows.removeLast();
    if (indexOfGroupName(rows, tagRow->Group) < 0)
        rows.append(makeTitle(tagRow->Group));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const ExifDataNodesPtr& row = rows.at(i);
        if (row && row->isTitle && row->Data.compare(tagRow->Group, Qt::CaseInsensitive) == 0) {
            // The newest tag lands directly below the title: inserting Make into EXIF, Artist
            // gives EXIF, Make, Artist.
            rows.insert(i + 1, tagRow);
            return;
        }
    }
    // A row of another kind already carries the group's name as its Data: no title to go under.
    rows.append(tagRow);
}

void removeItem(NodeList& rows, qsizetype index)
{
    if (index < 0 || index >= rows.size() || !rows.at(index) || rows.at(index)->isTitle || isPlaceholder(rows.at(index)))
        return;
    // Copied before the removal, since the row may not outlive it.
    const QString group = rows.at(index)->Group;
    rows.removeAt(index);
    qsizetype left = 0;
    for (const ExifDataNodesPtr& row : rows) {
        if (row && row->Group.compare(group, Qt::CaseInsensitive) == 0)
            ++left;
    }
    // The title counts as well, so 1 normally means it stands alone: removing Artist from EXIF,
    // Artist leaves 1, and EXIF goes too. If the one left is a tag without a title, the loop below
    // finds nothing to remove.
    if (left != 1)
        return;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const ExifDataNodesPtr& row = rows.at(i);
        if (row && row->isTitle && row->Group.compare(group, Qt::CaseInsensitive) == 0) {
            rows.removeAt(i);
            return;
        }
    }
}

NodeList tagRows(const NodeList& rows)
{
    NodeList tags;
    for (const ExifDataNodesPtr& row : rows) {
        if (row && !row->isTitle && !isPlaceholder(row))
            tags.append(row);
    }
    return tags;
}

bool holdsRows(const NodeList& rows)
{
    for (const ExifDataNodesPtr& row : rows) {
        // A title alone is enough for true, unlike in tagRows.
        if (row && !isPlaceholder(row))
            return true;
    }
    return false;
}

} // namespace UserMetadataRows
