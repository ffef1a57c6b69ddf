#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// One row of a metadata list: a tag with its value, a group heading, or the placeholder row of
// the user-metadata list. Rows are shared by reference between a window's full list and the
// rows it displays; a cache keeps copies.
struct ExifDataNodes
{
    QString Data;             // tag name as the tool prints it, or the group name on a heading
    QString Value;            // current value, possibly edited
    bool Writable = false;
    QString OriginalValue;    // value as read; "" on rows the user added
    bool isTitle = false;     // group heading
    QString Group;            // upper case: "EXIF", "COMPOSITE", "GENERAL (MEDIAINFO)"
    QString FilePath;         // the plain absolute path of the row's file (never shell-escaped)
    QStringList ComboBoxContent; // allowed values; empty means free text
    qint64 ID = 0;            // position in the window's full row list
    qint64 FotoNummer = 0;    // position of the row's file in a single-view browser
    bool Check = false;       // deletion / selection mark
    QString TextType;         // "D" date, "S" text, "" unknown
    // The items of a list tag as read, where its value cannot tell them (an item holds a comma:
    // ["Smith, John", "dog"] reads "Smith, John, dog"); empty otherwise (ListItems).
    QStringList OriginalItems;

    // Any character counts, letter case included: "Ann" and "ANN" are different values in the
    // file, and a change the user made must not be dropped.
    bool isChanged() const { return Value != OriginalValue; }
};

using ExifDataNodesPtr = std::shared_ptr<ExifDataNodes>;
using NodeList = QList<ExifDataNodesPtr>;

inline ExifDataNodesPtr makeNode()
{
    return std::make_shared<ExifDataNodes>();
}

// Field-by-field copies, as a cache keeps them.
inline NodeList copyNodes(const NodeList& rows)
{
    NodeList copies;
    copies.reserve(rows.size());
    for (const ExifDataNodesPtr& row : rows)
        copies.append(std::make_shared<ExifDataNodes>(*row));
    return copies;
}
