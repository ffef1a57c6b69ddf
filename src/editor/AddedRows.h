#pragma once

#include "app/ExifDataNodes.h"
#include "info/GpsTexts.h"

#include <QString>

class EditorRows;

// Rows the user adds to the shown file without a write: a GPS position from the GPS window
// and tags from the user-metadata window. They count as unsaved edits until the next save
// writes them. Both do nothing on a window that shows no rows: there is no file to name.
namespace AddedRows {

// The four EXIF GPS rows: existing ones get the new values, missing ones are made (empty
// OriginalValue, so the save writes them) and placed by the editor's policy. An empty
// reference is taken from the sign of its coordinate, never left empty (an empty
// GPSLatitudeRef would delete the reference). The window's five GPS texts then describe the
// new position. False when nothing was done.
bool addGps(EditorRows& rows, const QString& latitude, const QString& longitude, const QString& latitudeRef,
            const QString& longitudeRef);

// The GPS texts of a position as the rows and the map read it: the references as given (or
// derived) and a "GPS Position" in ExifTool's form, "<lat> N, <lon> W".
GpsTexts gpsTextsFor(const QString& latitude, const QString& longitude, const QString& latitudeRef,
                     const QString& longitudeRef);

// The reference word for a coordinate text: the given one, or "South"/"West" for a negative
// coordinate and "North"/"East" otherwise.
QString referenceFor(const QString& coordinate, const QString& given, bool latitude);
// A coordinate text as written: without a leading "-" (the reference carries the hemisphere).
QString unsignedCoordinate(const QString& coordinate);

// The user-metadata window's rows (headings and its placeholder row, without a group, are
// passed over): each entry goes under the first row of its group (letter case ignored),
// searched from the row the editor's policy says; a group the file lacks gets a heading at
// the top. The row cache is emptied. False when nothing was merged.
bool addUserRows(EditorRows& rows, const NodeList& entries);

// The full refresh after rows or remove mode changed: the rows on show are rebuilt by the
// group filter (the search text is not applied) and the rows are stored for the file when
// they hold no unsaved edit.
void refresh(EditorRows& rows);

} // namespace AddedRows
