#pragma once

#include <QString>
#include <QStringList>

// The tags whose value is a whole block of the file rather than one tag: a directory of further
// tags (every maker's maker notes, IPTC-NAA, PrintIM, an embedded ICC profile), a whole group
// (EXIF, XMP, IPTC, ICC_Profile), an embedded preview or thumbnail, or a JPEG segment or trailer.
// Writing one replaces every tag inside it, and a text value wipes them all ("-XMP:XMP=" plus
// any XMP ExifTool accepts empties the file's XMP). The list is generated from ExifTool's own
// tag tables, so it follows the ExifTool version the program was built against. A name is
// refused whatever group it is given under.
namespace BlockTags {

const QStringList& names();
bool contains(const QString& tagName); // letter case ignored

} // namespace BlockTags
