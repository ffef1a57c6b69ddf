#pragma once

#include "app/ExifDataNodes.h"

#include <QString>
#include <QStringList>

#include <ostream>
#include <vector>

// Rows as short texts, so a table of cases reads like the list on screen:
// "#EXIF" is a heading, "EXIF|Make=Canon" a tag row with its group.
inline QString rowText(const ExifDataNodes& row)
{
    if (row.isTitle)
        return QStringLiteral("#") + row.Data;
    return row.Group + QStringLiteral("|") + row.Data + QStringLiteral("=") + row.Value;
}

// Literal lists of expected rows (the build forbids implicit const char* -> QString).
using Texts = std::vector<const char*>;
inline QStringList toList(const Texts& texts)
{
    QStringList list;
    for (const char* t : texts)
        list.append(QString::fromUtf8(t));
    return list;
}

inline QStringList rowTexts(const NodeList& rows)
{
    QStringList texts;
    for (const ExifDataNodesPtr& row : rows)
        texts.append(rowText(*row));
    return texts;
}

// Lets gtest print a QStringList readably when a comparison fails.
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << "[\n";
    for (const QString& s : list)
        *os << "  \"" << s.toStdString() << "\"\n";
    *os << "]";
}

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
