#pragma once

#include "app/ExifDataNodes.h"

#include <QString>
#include <QStringList>

// What the date rows of the editors and tag sets hold, beyond the catalogue's date kind.
//
// EXIF keeps a date's sub-seconds and time-zone offset in tags of their own (SubSecTimeOriginal,
// OffsetTimeOriginal beside DateTimeOriginal); the Composite rows show the three as one value.
// Writing a date there must keep the companions the typed value does not mention: ExifTool's
// Composite tag deletes them, and the EXIF date tag drops a typed offset without a word.
namespace DateTags {

// A date row may be given a full date and time (the date picker, "Add to all available
// metadata dates", the date-format check): a writable date-kind row without a value list
// whose tag holds more than a part of a date.
bool takesFullDate(const QString& group, const QString& listedName, const QString& kind, bool hasValues,
                   bool writable = true);
bool takesFullDate(const ExifDataNodes& row);

// Whether the tag holds only a part of a date or time, or takes no full date and time for
// another reason: a time-zone offset ("+02:00"), sub-seconds ("123"), a year, month or day as
// a number (XMP Darwin Core's Event Year), a maker's time zone or its city.
bool holdsDatePart(const QString& group, const QString& listedName);

// The arguments that write `value` into a date whose sub-seconds and offset live in tags of
// their own: the date into its EXIF tag, and the sub-seconds and offset into theirs only when
// the value gives them ("2021:05:01 09:05:00.5+01:00"), so companions it does not mention stay.
// Empty for any other tag, and for an empty value (clearing the row deletes what it shows).
QStringList companionAssignments(const QString& group, const QString& listedName, const QString& value);

} // namespace DateTags
