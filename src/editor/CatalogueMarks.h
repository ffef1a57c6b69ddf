#pragma once

#include "app/ExifDataNodes.h"

class TagCatalogue;

// What the catalogue says about a tag, put into the row that shows it.
namespace CatalogueMarks {

// Writes the lookup's answer into a tag row (Writable, TextType, ComboBoxContent), replacing
// whatever the row held: a tag the catalogue does not know becomes read-only with no kind.
void markRow(const TagCatalogue& catalogue, ExifDataNodes& row);

} // namespace CatalogueMarks
