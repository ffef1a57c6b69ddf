#pragma once

#include "app/ExifDataNodes.h"
#include "rules/DateTags.h"

// The date rule of the editors' and sets' rows.
namespace DateRows {

// A tag row that may be given a full date and time (the date picker, "Add to all available
// metadata dates", the date-format check): never a heading, otherwise as DateTags::takesFullDate
// says for the row's tag, kind, value list and writability.
inline bool takesFullDate(const ExifDataNodes& row)
{
    return !row.isTitle
           && DateTags::takesFullDate(row.Group, row.Data, row.TextType, !row.ComboBoxContent.isEmpty(), row.Writable);
}

} // namespace DateRows
