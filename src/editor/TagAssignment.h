#pragma once

#include "app/ExifDataNodes.h"

#include <QString>
#include <QStringList>

// How metadata the user wants written becomes ExifTool arguments. Shared by the editors' save
// and the user-metadata batch so that a tag written from either place gets the same name.
// Every result is one argument: nothing is quoted or escaped, the value travels untouched.
namespace TagAssignment {

// The name ExifTool accepts on its command line for a tag name as the grouped listing prints
// it: blanks and "/" go; EXIF's "Camera Model Name" is ExifTool's "Model".
QString exifToolName(const QString& group, const QString& listedName);

// "-" group ":" name "=" value. An empty value makes ExifTool delete that tag of that group.
QString assignment(const QString& group, const QString& listedName, const QString& value);

// "-" name "=", without a group: the tag goes wherever ExifTool finds it.
QString deletion(const QString& group, const QString& listedName);

struct RowPass
{
    QStringList arguments;
    bool anyArgument = false;
    bool anyDeletion = false;
};

// Over a file's full row list in order: a changed row gives its assignment, a marked row its
// deletion right after it. Heading rows take part like any other once changed or marked.
RowPass rowPass(const NodeList& rows);

} // namespace TagAssignment
