/*
 * Finds the catalogue list for a group's key and derives from it the names to offer. lines()
 * chooses the list, sortedWritable() and typeAhead() copy its writable names, and entryFor() looks
 * up one name in it.
 */
#include "user_sets/TagChoices.h"

#include "rules/tag_catalogue/TagCatalogue.h"

#include <algorithm>

namespace TagChoices {

const QList<Group>& offeredGroups()
{
    static const QList<Group> groups = {
        {QStringLiteral("RadioButtonEXIF"), QStringLiteral("EXIF"), QStringLiteral("EXIF"), QStringLiteral("EXIF")},
        {QStringLiteral("RadioButtonXMP"), QStringLiteral("XMP"), QStringLiteral("XMP"), QStringLiteral("XMP")},
        {QStringLiteral("RadioButtonIPTC"), QStringLiteral("IPTC"), QStringLiteral("IPTC"), QStringLiteral("IPTC")},
        {QStringLiteral("RadioButtonPDF"), QStringLiteral("PDF"), QStringLiteral("PDF"), QStringLiteral("PDF")},
        {QStringLiteral("RadioButtonPNG"), QStringLiteral("PNG"), QStringLiteral("PNG"), QStringLiteral("PNG")},
        {QStringLiteral("RadioButtonQUICKTIME"), QStringLiteral("QUICKTIME"), QStringLiteral("QUICKTIME"),
         QStringLiteral("QUICKTIME")},
    };
    return groups;
}

const QList<TagCatalogueEntry>& lines(const TagCatalogue& catalogue, const QString& key)
{
    // Static, so the reference returned for an unknown key stays valid after the call.
    static const QList<TagCatalogueEntry> none;
    static const QStringList keys = {QStringLiteral("EXIF"),      QStringLiteral("XMP"), QStringLiteral("IPTC"),
                                     QStringLiteral("MAKERNOTES"), QStringLiteral("PDF"), QStringLiteral("PNG"),
                                     QStringLiteral("QUICKTIME")};
    // Handled apart because the catalogue spells this name differently; the spelling "ICC_Profile"
    // itself is not accepted as a key.
    if (key.compare(QLatin1String("ICCPROFILE"), Qt::CaseInsensitive) == 0)
        return catalogue.entries(QStringLiteral("ICC_Profile"));
    for (const QString& k : keys) {
        // The catalogue is asked with the listed spelling, so "exif" looks up "EXIF".
        if (key.compare(k, Qt::CaseInsensitive) == 0)
            return catalogue.entries(k);
    }
    return none;
}

QList<Choice> sortedWritable(const QList<TagCatalogueEntry>& lines)
{
    QList<Choice> choices;
    for (const TagCatalogueEntry& entry : lines) {
        if (entry.writable)
            choices.append({entry.name, entry.rowTag()});
    }
    // Names that differ only in letter case count as equal, and the stable sort keeps them in list
    // order.
    std::stable_sort(choices.begin(), choices.end(), [](const Choice& a, const Choice& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return choices;
}

QList<Choice> typeAhead(const QList<TagCatalogueEntry>& lines, const QString& text)
{
    QList<Choice> choices;
    for (const TagCatalogueEntry& entry : lines) {
        if (entry.writable && entry.name.contains(text, Qt::CaseInsensitive))
            choices.append({entry.name, entry.rowTag()});
    }
    return choices;
}

// The result points into the list passed in, so that list must outlive it and stay unchanged.
const TagCatalogueEntry* entryFor(const QList<TagCatalogueEntry>& lines, const QString& text)
{
    // Without this, an empty text would match an entry with an empty name.
    if (text.isEmpty())
        return nullptr;
    for (const TagCatalogueEntry& entry : lines) {
        if (entry.name.compare(text, Qt::CaseInsensitive) == 0)
            return &entry;
    }
    return nullptr;
}

} // namespace TagChoices
