#pragma once

#include <QString>
#include <QStringList>

// What the catalogue says about one tag row: goes to the row's Writable, TextType and
// ComboBoxContent. A tag the catalogue does not know is read-only with an empty kind.
struct TagLookup
{
    bool writable = false;
    QString kind;       // "D" date/time, "S" text, "" not in the catalogue
    QStringList values; // allowed values of a writable tag; empty means free text

    bool operator==(const TagLookup&) const = default;
};
