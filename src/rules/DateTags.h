#pragma once

#include <QString>
#include <QStringList>

// What the date rows of the editors and tag sets hold, beyond the catalogue's date kind.
//
// A date edit keeps the time-zone offset that the new value does not mention: it is the place's.
// The sub-seconds belong to the moment: they are kept only when the new value names the same
// moment to the second. XMP and QuickTime keep both inside the date's own value
// ("2020:01:01 10:00:00.123+02:00"), and ExifTool writes a value without them as it stands. EXIF keeps them in tags of their own
// (SubSecTimeOriginal, OffsetTimeOriginal beside DateTimeOriginal), which the Composite rows
// show as one value: ExifTool's Composite tag deletes them, and the EXIF date tag drops a typed
// offset without a word.
namespace DateTags {

// A date row may be given a full date and time (the date picker, "Add to all available
// metadata dates", the date-format check): a writable date-kind row without a value list
// whose tag holds more than a part of a date.
bool takesFullDate(const QString& group, const QString& listedName, const QString& kind, bool hasValues,
                   bool writable = true);

// Whether the tag holds only a part of a date or time, or takes no full date and time for
// another reason: a time-zone offset ("+02:00"), sub-seconds ("123"), a year, month or day as
// a number (XMP Darwin Core's Event Year), a maker's time zone or its city.
bool holdsDatePart(const QString& group, const QString& listedName);

// The value a date edit means: `typed` with the offset of `before` when it gives none, and with
// the sub-seconds of `before` when it gives none and names the same date and time to the
// second. So "2021:05:01 09:05:00" typed over "2020:01:01 10:00:00.123+02:00" means
// "2021:05:01 09:05:00+02:00", "2020:01:01 10:00:00" over it means the value itself, and
// "2021:05:01 09:05:00-03:00" over it means "2021:05:01 09:05:00-03:00". `typed` as it stands
// when either is no date and time ("YYYY:mm:dd HH:MM:SS" with optional ".sss" and offset).
QString meantValue(const QString& typed, const QString& before);

// Whether a date and time holds sub-seconds ("2020:01:01 10:00:00.123+02:00").
bool hasSubSeconds(const QString& value);

// Whether `written` (a date edit's meant value) leaves behind the sub-seconds of the moment it
// replaces: it is a date and time without sub-seconds that names another moment than `before`
// to the second (or `before` is none).
bool dropsSubSeconds(const QString& written, const QString& before);

// The EXIF tag that holds the sub-seconds of a date whose parts are tags of their own
// ("SubSecTimeOriginal" for EXIF's or the Composite Date/Time Original); "" for other tags.
QString subSecondsTag(const QString& group, const QString& listedName);

// The arguments that write `value` into a date whose sub-seconds and offset live in tags of
// their own: the date into its EXIF tag, and the sub-seconds and offset into theirs only when
// the value gives them ("2021:05:01 09:05:00.5+01:00"), so companions it does not mention stay.
// Empty for any other tag, and for an empty value (clearing the row deletes what it shows).
QStringList companionAssignments(const QString& group, const QString& listedName, const QString& value);

} // namespace DateTags
