#pragma once

#include "support/KeptExifTool.h"

#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace TestSupport {

// One tag of a photo as ExifTool lists it with "-G0:1:2".
struct ListedTag
{
    QStringList groups; // families 0, 1 and 2
    QString name;
    QString value;
};

// Keyed by groups and name: "EXIF:IFD0:Author Artist".
using TagListing = QMap<QString, ListedTag>;

// Every tag of the file, duplicates and all, with its value as a number where it has one.
inline TagListing tagListing(KeptExifTool& exiftool, const QString& file)
{
    static const QRegularExpression line(QStringLiteral(R"(^\[([^\]]+)\]\s+(\S+)\s*: ?(.*)$)"));
    TagListing tags;
    const QString text = exiftool.run(
        {QStringLiteral("-a"), QStringLiteral("-G0:1:2"), QStringLiteral("-s"), QStringLiteral("-n"), file});
    for (const QString& l : text.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = line.match(l);
        if (m.hasMatch())
            tags.insert(m.captured(1) + QLatin1Char(' ') + m.captured(2),
                        {m.captured(1).split(QLatin1Char(':')), m.captured(2), m.captured(3)});
    }
    return tags;
}

// The group as written, or without the family number ExifTool reads in front of it ("1IPTC").
inline bool inGroup(const ListedTag& tag, const QString& group)
{
    QString name = group;
    while (!name.isEmpty() && name.at(0).isDigit())
        name.remove(0, 1);
    for (const QString& g : tag.groups) {
        if (g.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace TestSupport
