#pragma once

#include <QString>
#include <QStringList>

// How metadata the user wants written becomes ExifTool arguments. Shared by the editors' save
// and the user-metadata batch so that a tag written from either place gets the same name.
// Every result is one argument: nothing is quoted or escaped, the value travels untouched.
namespace TagAssignment {

// The name ExifTool accepts on its command line for a tag name as the grouped listing prints
// it. A tag the catalogue knows goes under ExifTool's own name ("Interoperability Index" is
// InteropIndex), since a description without its blanks is often no tag at all; any other
// name loses its blanks and "/", and "Camera Model Name" is Model in every group. An XMP tag
// with a value per language, named without one, is its default language ("Title-x-default"),
// so that writing it leaves the other languages alone.
QString exifToolName(const QString& group, const QString& listedName);

// A listed name with its blanks and "/" dropped ("Date/Time Original" -> "DateTimeOriginal"): a
// name the catalogue does not know, as ExifTool gets it, and what the tag-name rule judges.
QString compacted(const QString& listedName);

// The name without the language code ExifTool would read at its end ("Title-en-US" -> "Title");
// the name itself when it has none.
QString withoutLanguageCode(const QString& tagName);

// "-" group ":" name "=" value. An empty value makes ExifTool delete that tag of that group.
QString assignment(const QString& group, const QString& listedName, const QString& value);

// "-" group ":" name "=": the tag goes from that group only. Without the group ExifTool would
// delete the tag wherever it finds it ("-Model=" takes XMP's Model along with EXIF's).
QString deletion(const QString& group, const QString& listedName);

// A list tag the catalogue knows (IPTC Keywords, XMP Subject) is written item by item, one
// assignment per item. Given before the assignments, this option has ExifTool split the values
// of the other list tags it writes at their commas as well, as the grouped listing joins them
// (the list half of a QuickTime tag that is a text in another box). Empty when an item that goes
// whole holds a comma (`itemsHoldCommas`): the option would cut that item apart too.
QStringList listItemsOption(bool itemsHoldCommas = false);

// The assignments that write `items` into a list tag, one per item; the tag's deletion when there
// is none, as an emptied text tag goes.
QStringList itemArguments(const QString& group, const QString& listedName, const QStringList& items);

// The arguments that write `value` into the tag: for a list tag, an assignment per item that
// the value means (ListItems::meant, given the items as read), or the tag's deletion when it
// means none; for a date whose sub-seconds and offset are tags of their own, the date and the
// parts the value gives (DateTags::companionAssignments); else its assignment. The one form of
// the editors' save and the set batch.
QStringList valueArguments(const QString& group, const QString& listedName, const QString& value,
                           const QStringList& itemsAsRead = {});

} // namespace TagAssignment
