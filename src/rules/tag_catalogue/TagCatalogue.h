#pragma once

#include "rules/tag_catalogue/TagCatalogueEntry.h"
#include "rules/tag_catalogue/TagLookup.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The ten tag lists that decide which tag rows the editors may change, which are dates, and
// which values a tag offers. The lists are generated from ExifTool's tag tables
// (tools/generate_tag_catalogue.py) and built into the program.
//
// A lookup answers exactly as going through the chosen list and taking the first entry that
// holds "'<tag name>'" (letter case ignored) would, but through an index built once.
// Everything is constant after construction, so any number of threads may look up at once.
class TagCatalogue
{
public:
    static constexpr int ListCount = 10;

    // The list keys in the order a group is compared with them.
    static const QStringList& listKeys();

    // The built-in lists, read and indexed on first use (thread-safe).
    static const TagCatalogue& shared();
    // The built-in lists as stored, in the order of listKeys().
    static QStringList builtInTexts();
    // ExifTool's tag names beside each built-in list (one a line, in the list's order), in the
    // order of listKeys().
    static QStringList builtInNameTexts();
    // The ExifTool version the built-in lists were generated from, e.g. "12.57".
    static QString builtInExifToolVersion();
    // The built-in date parts: "<key>:<tag name>" a line, the writable date entries whose tag
    // ExifTool gives no full date and time (it refuses "2022:06:07 08:09:10" for them).
    static QString builtInDatePartsText();
    // The built-in list tags: "<key>:<tag name>" a line, the writable entries whose tag holds a
    // list of items, which the grouped listing joins with ", ".
    static QString builtInListTagsText();

    // Ten list texts in the order of listKeys(); missing texts give empty lists. nameTexts, when
    // given, hold ExifTool's tag name of each entry, one a line in the list's order; datePartsText
    // marks date parts as builtInDatePartsText() does, listTagsText list tags as
    // builtInListTagsText() does (a line naming no entry marks nothing).
    explicit TagCatalogue(const QStringList& listTexts, const QStringList& nameTexts = {},
                          const QString& datePartsText = {}, const QString& listTagsText = {});

    // The list a row's group selects (key compared without letter case), or -1.
    static int listIndex(const QString& group);

    TagLookup lookup(const QString& group, const QString& tagName) const;
    // The entry the lookup answers from, or nullptr.
    const TagCatalogueEntry* findEntry(const QString& group, const QString& tagName) const;
    // ExifTool's own name of the tag the lookup answers from, for writing it; empty when the
    // catalogue does not know the tag or keeps no name for it.
    QString exifToolName(const QString& group, const QString& tagName) const;
    // Whether the entry the lookup answers from holds only a part of a date or time, so that
    // no full date and time may be written into it (TagCatalogueEntry::datePart).
    bool holdsDatePart(const QString& group, const QString& tagName) const;
    // Whether the tag holds a list of items (TagCatalogueEntry::list). The name is the listed
    // one, or ExifTool's own name as a set line gives it ("HierarchicalSubject").
    bool holdsList(const QString& group, const QString& tagName) const;

    // A list's entries in the list's order, read-only ones included; empty for a key that
    // names none of the ten lists. Values come unescaped in each entry's `values`.
    const QList<TagCatalogueEntry>& entries(const QString& key) const;
    // A list's text as stored (entries separated by line feeds); empty for an unknown key.
    QString text(const QString& key) const;

private:
    struct List
    {
        QString text;
        QList<TagCatalogueEntry> entries;
        // Every text between two neighbouring apostrophes of an entry, case-folded, mapped to
        // the first entry holding it: for a name without apostrophes, that is the first entry
        // that contains the quoted name. In a list that keeps its invariants the keys are the
        // tag names plus the odd fragment of a value that has apostrophes of its own.
        QHash<QString, int> quoted;
        // ExifTool's tag names, case-folded, mapped to the first entry kept under that name.
        QHash<QString, int> byTagName;
    };

    static List buildList(const QString& text, const QString& names);
    void markDateParts(const QString& datePartsText);
    void markListTags(const QString& listTagsText);
    // The entry of each "<key>:<tag name>" line that names one.
    template<typename Mark>
    void markEntries(const QString& text, Mark mark);
    const TagCatalogueEntry* find(const List& list, const QString& tagName) const;

    QList<List> m_lists;
};
