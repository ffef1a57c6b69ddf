#pragma once

#include <QString>
#include <QStringList>

// The XMP tags that hold one value per language (Title, Description, Rights...). ExifTool
// writes "-XMP:Title=" into the default language and deletes every other language of the tag;
// "-XMP:Title-x-default=" writes the same tag and keeps them. Generated from ExifTool's tag
// tables: each tag under its namespace's group ("XMP-dc Title"), and under XMP where that group
// writes the same tag with the language code and without it.
namespace LangAltTags {

// "<group> <name>" a line, as generated.
const QStringList& entries();
// Whether `tagName` under `group` is such a tag; letter case ignored, and a family number in
// front of the group ("0XMP") is read as ExifTool reads it.
bool contains(const QString& group, const QString& tagName);

} // namespace LangAltTags
