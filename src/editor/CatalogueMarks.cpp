/*
 * Looks up a row's tag by group and name and overwrites its writability, kind and value list.
 */
#include "editor/CatalogueMarks.h"

#include "rules/tag_catalogue/TagCatalogue.h"

namespace CatalogueMarks {

void markRow(const TagCatalogue& catalogue, ExifDataNodes& row)
{
    TagLookup answer = catalogue.lookup(row.Group, row.Data);
    row.Writable = answer.writable;
    row.TextType = answer.kind;
    row.ComboBoxContent = answer.values;
}

} // namespace CatalogueMarks
