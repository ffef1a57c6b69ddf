#pragma once

#include "app/ExifDataNodes.h"

#include <QList>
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

// The tag-name rule: why a tag cannot be written, or "" when it can. The group and the name
// ExifTool would get must mean exactly one tag (see UserMetadataLines::groupProblem and
// tagProblem). The one rule for editor rows (a refused row stays read-only), set files and the
// add-tag dialog. A name that stands for a whole block (XMP, EXIF, maker notes, a preview) is
// refused: a value written there replaces every tag inside. `wholeBlock` lets such a name
// through for a deletion that means the whole group (a marked group heading).
QString nameProblem(const QString& group, const QString& listedName, bool wholeBlock = false);

// Why a value cannot be given to ExifTool, or "" when it can: a NUL would cut the argument there
// and the tag would be written with less than its value.
QString valueProblem(const QString& value);

// The sentence that names a refused tag and why: "\"My Tag!\" (XMP): the tag name holds \"!\"."
QString refusalText(const QString& group, const QString& listedName, const QString& problem);

// "-" group ":" name "=" value. An empty value makes ExifTool delete that tag of that group.
QString assignment(const QString& group, const QString& listedName, const QString& value);

// "-" group ":" name "=": the tag goes from that group only. Without the group ExifTool would
// delete the tag wherever it finds it ("-Model=" takes XMP's Model along with EXIF's).
QString deletion(const QString& group, const QString& listedName);

// A list tag the catalogue knows (IPTC Keywords, XMP Subject) is written item by item, one
// assignment per item. Given before the assignments, this option has ExifTool split the values
// of the other list tags it writes at their commas as well, as the grouped listing joins them
// (the list half of a QuickTime tag that is a text in another box). Empty when an item that goes
// whole holds a comma (`itemsHoldCommas`, RowPass): the option would cut that item apart too.
QStringList listItemsOption(bool itemsHoldCommas = false);

// The arguments that write `value` into the tag: for a list tag, an assignment per item that
// the value means (ListItems::meant, given the items as read), or the tag's deletion when it
// means none; for a date whose sub-seconds and offset are tags of their own, the date and the
// parts the value gives (DateTags::companionAssignments); else its assignment. The one form of
// the editors' save and the set batch.
QStringList valueArguments(const QString& group, const QString& listedName, const QString& value,
                           const QStringList& itemsAsRead = {});

struct Assigned
{
    ExifDataNodesPtr row;
    QString typed;   // the row's value when the pass ran
    QString written; // the value written: the typed one, a date with the parts it kept, a
                     // list's items joined with ", "
    QStringList items; // of a list tag: the items written
};

struct RowPass
{
    QStringList arguments;
    bool anyArgument = false;
    bool anyDeletion = false;
    // Each changed row with the value written for it, and each marked row, in row order: what
    // a successful save brings in line, whatever the rows hold by then.
    QList<Assigned> assigned;
    NodeList deleted;
    // A row whose tag or new value cannot be written ("" when none): then no argument is
    // given at all.
    QString refusal;
    // A list item written whole holds a comma (listItemsOption).
    bool itemsHoldCommas = false;
};

// Over a file's full row list in order: a changed row gives its assignment, a marked row its
// deletion only, whatever was typed into it. Heading rows take part like any other once changed
// or marked; a marked heading deletes its group ("-EXIF:EXIF="), though a value never goes into
// it. A list keeps the items as read that the edit leaves standing (ListItems::meant). A
// date keeps the offset the edit does not mention, and the sub-seconds only where it names the
// same moment to the second (DateTags::meantValue); where those are tags of their own it is
// written into those tags (DateTags::companionAssignments), never through ExifTool's Composite
// tag, and a sub-seconds tag left from another moment is cleared (DateTags::dropsSubSeconds).
RowPass rowPass(const NodeList& rows);

} // namespace TagAssignment
