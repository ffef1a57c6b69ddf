#pragma once

#include "app/ExifDataNodes.h"

#include <QList>
#include <QString>
#include <QStringList>

// What an editor's save writes, from the rows of the file shown: the ExifTool arguments of the
// rows changed or marked, and what each of them is brought in line with once the save is done.
struct RowPass
{
    struct Assigned
    {
        ExifDataNodesPtr row;
        QString typed;   // the row's value when the pass ran
        QString written; // the value written: the typed one, a date with the parts it kept, a
                         // list's items joined with ", "
        QStringList items; // of a list tag: the items written
    };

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
    // A list item written whole holds a comma (TagAssignment::listItemsOption).
    bool itemsHoldCommas = false;

    // Over a file's full row list in order: a changed row gives its assignment, a marked row its
    // deletion only, whatever was typed into it. Heading rows take part like any other once
    // changed or marked; a marked heading deletes its group ("-EXIF:EXIF="), though a value never
    // goes into it. A list keeps the items as read that the edit leaves standing
    // (ListItems::meant). A date keeps the offset the edit does not mention, and the sub-seconds
    // only where it names the same moment to the second (DateTags::meantValue); where those are
    // tags of their own it is written into those tags (DateTags::companionAssignments), never
    // through ExifTool's Composite tag, and a sub-seconds tag left from another moment is
    // cleared (DateTags::dropsSubSeconds).
    static RowPass of(const NodeList& rows);
};
