#pragma once

#include "rules/tag_catalogue/TagCatalogueEntry.h"

#include <QList>
#include <QString>

class TagCatalogue;

// The tag choices of a group in the add-tag dialog, from the tag catalogue: the group's entries,
// its writable names sorted for the combo box, the type-ahead's names, and the entry a typed
// or chosen name stands for. Allowed values always come from the entry's parsed list, so a
// value holding "#" stays whole.
namespace TagChoices {

struct Choice
{
    QString name;
    QString rowTag; // the entry's first two characters: "1S" text, "1D" date

    bool operator==(const Choice&) const = default;
};

// One group the dialog offers: its radio button, caption, the key given to the choices and the
// group name an added row gets.
struct Group
{
    QString objectName;
    QString caption;
    QString key;
    QString group;
};

// The groups offered, in button order. ICC_Profile has no writable entry, and ExifTool changes
// maker-note tags only inside a camera's existing maker-note block, which it never creates; so
// a set offers neither.
const QList<Group>& offeredGroups();

// The catalogue list a key chooses (letter case ignored; "ICCPROFILE" is the ICC_Profile list);
// empty for a key without a list.
const QList<TagCatalogueEntry>& lines(const TagCatalogue& catalogue, const QString& key);

// The writable names of the entries, in ascending order with letter case ignored.
QList<Choice> sortedWritable(const QList<TagCatalogueEntry>& lines);

// The type-ahead's names: every writable name that holds the text (letter case ignored; an
// empty text is held by all), in list order.
QList<Choice> typeAhead(const QList<TagCatalogueEntry>& lines, const QString& text);

// The first entry, read-only ones included, whose name is the text (letter case ignored), or
// nullptr for an empty text or a name no entry has.
const TagCatalogueEntry* entryFor(const QList<TagCatalogueEntry>& lines, const QString& text);

} // namespace TagChoices
