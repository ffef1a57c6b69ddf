#pragma once

#include <QString>
#include <QStringList>

// One entry of a tag list, read from its stored line:
//     <1|0 writable><D|S kind>'<tag name>'[*<value>#<value>...]
// A value that holds "#" (the sharp note names of XMP 'Key') is stored as "\#", and a
// backslash as "\\"; `values` holds the real values, so readers must take them from here and
// never split `text` themselves.
struct TagCatalogueEntry
{
    QString text;          // the line as the list stores it
    QString name;          // between the first two apostrophes
    bool writable = false; // first character is "1"
    QString kind;          // "D" when the second character is D or d, otherwise "S"
    bool hasValueList = false; // the line holds "*" (read-only entries may have a list too)
    QStringList values;    // the list after the first "*", empty items kept, in order
    QString tagName;       // ExifTool's own name of the tag ("InteropIndex"), from the names
                           // beside the list; empty where none is kept
    bool datePart = false; // a date entry whose tag takes no full date and time (an offset,
                           // Event Year), from the date parts beside the lists
    bool list = false;     // a writable entry whose tag holds a list of items (IPTC Keywords),
                           // from the list tags beside the lists

    // The first two characters ("1S", "0D"): what list controls keep as a row's tag.
    QString rowTag() const { return text.left(2); }

    static TagCatalogueEntry parse(const QString& line);
    // Splits a stored value list at every "#" that is not escaped, and unescapes the pieces.
    static QStringList splitValues(QStringView stored);
};
