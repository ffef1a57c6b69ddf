#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The values a tag with a value list takes, told to the user when ExifTool refused a value for
// it. ExifTool reads a typed value against the tag's printed values (whole, in any letter case,
// or a unique beginning or part of one) and otherwise fails the write with "Can't convert
// IFD0:Orientation (not in PrintConv)", which says nothing to a person.
namespace ValueChoices {

// A tag the save gives a value, with the values it offers.
struct Offered
{
    QString group;      // as the row holds it ("EXIF")
    QString listedName; // as the listing prints it ("Orientation")
    QString value;      // as written
    QStringList values; // the tag's allowed values, in order
};

// ExifTool's line about a value it could not take for a tag of `offered`, as a sentence that
// names the tag, the value and the values the tag takes; any other line as it is.
QString explained(const QString& line, const QList<Offered>& offered);
QStringList explained(const QStringList& lines, const QList<Offered>& offered);

} // namespace ValueChoices
