#pragma once

#include "app/ExifDataNodes.h"

#include <QString>

// Rows as the editors hold them, for tests that build a file's rows by hand instead of reading
// them: a group heading, a tag row of plain text, and a row of the user-metadata window as the
// editor's Add hands it over.
namespace EditorTestRows {

inline ExifDataNodesPtr heading(const QString& group)
{
    ExifDataNodesPtr row = makeNode();
    row->isTitle = true;
    row->Writable = true;
    row->Data = group;
    row->Group = group;
    return row;
}

// Its value is also the value read, so the row starts unchanged.
inline ExifDataNodesPtr tag(const QString& group, const QString& name, const QString& value, bool writable = true)
{
    ExifDataNodesPtr row = makeNode();
    row->Data = name;
    row->Value = value;
    row->OriginalValue = value;
    row->Group = group;
    row->Writable = writable;
    row->TextType = QStringLiteral("S");
    return row;
}

// Nothing was read for it: any value counts as an edit.
inline ExifDataNodesPtr added(const QString& group, const QString& name, const QString& value = QString())
{
    ExifDataNodesPtr row = makeNode();
    row->Group = group;
    row->Data = name;
    row->Value = value;
    row->Writable = true;
    row->TextType = QStringLiteral("S");
    return row;
}

} // namespace EditorTestRows
