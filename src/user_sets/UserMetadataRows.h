#pragma once

#include "app/ExifDataNodes.h"

#include <QString>

// The rules of a user-metadata set as the user-metadata window keeps it: group title rows, tag
// rows under them, and the placeholder row that always ends the list while the window is open.
// Title rows and placeholder rows are told apart by two fields alone: isTitle marks a title,
// an empty Group the placeholder.
namespace UserMetadataRows {

inline const QString placeholderText = QStringLiteral("Click here to add metadata..");

ExifDataNodesPtr makePlaceholder();
ExifDataNodesPtr makeTitle(const QString& group);
bool isPlaceholder(const ExifDataNodesPtr& row);

// The first row whose Data is the group (letter case ignored, any kind of row); -1 when none.
qsizetype indexOfGroupName(const NodeList& rows, const QString& group);

// Appends a fresh placeholder row, whatever the list ends with.
void addADDLine(NodeList& rows);

// Puts a tag row made by the add-tag dialog into the set: the placeholder row is taken off the
// end (only when the last row is one), a title row is appended for a group no row names yet,
// and the tag goes directly under the first title row of its group, so the newest tag of a
// group stands first. The caller puts the placeholder back.
void insertTagRow(NodeList& rows, const ExifDataNodesPtr& tagRow);

// Removes the row at index and its group's title row when nothing else of the group is left.
// An index outside the list, a title row or the placeholder removes nothing.
void removeItem(NodeList& rows, qsizetype index);

// What an opener takes from a set: the tag rows, in list order, without the title rows and
// the placeholder row.
NodeList tagRows(const NodeList& rows);

// Whether the set holds anything to hand over: a row besides the placeholder.
bool holdsRows(const NodeList& rows);

} // namespace UserMetadataRows
