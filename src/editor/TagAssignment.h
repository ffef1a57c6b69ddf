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
// name loses its blanks and "/", and "Camera Model Name" is Model in every group.
QString exifToolName(const QString& group, const QString& listedName);

// The tag-name rule: why a tag cannot be written, or "" when it can. The group and the name
// ExifTool would get must mean exactly one tag (see UserMetadataLines::groupProblem and
// tagProblem). The one rule for editor rows (a refused row stays read-only), set files and the
// add-tag dialog.
QString nameProblem(const QString& group, const QString& listedName);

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

// The grouped listing joins the items of a list tag (IPTC Keywords, XMP Subject) with ", ";
// given before the assignments, this has ExifTool split such a value into its items again, so
// "cat, dog, bird" is three keywords. Tags that are not lists take the value whole.
QStringList listItemsOption();

// The arguments that write `value` into the tag: its assignment or, for a date whose
// sub-seconds and offset are tags of their own, the date and the parts the value gives
// (DateTags::companionAssignments). The one form of the editors' save and the set batch.
QStringList valueArguments(const QString& group, const QString& listedName, const QString& value);

struct Assigned
{
    ExifDataNodesPtr row;
    QString typed;   // the row's value when the pass ran
    QString written; // the value written: the typed one, a date with the parts it kept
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
};

// Over a file's full row list in order: a changed row gives its assignment, a marked row its
// deletion only, whatever was typed into it. Heading rows take part like any other once changed or marked. A
// date keeps the sub-seconds and offset the edit does not mention (DateTags::meantValue); where
// those are tags of their own it is written into those tags (DateTags::companionAssignments),
// never through ExifTool's Composite tag.
RowPass rowPass(const NodeList& rows);

} // namespace TagAssignment
