/*
 * Checks the lists of tag names a user can pick from, taken from the shared tag catalogue. A group
 * key first selects a list of catalogue entries; sorting, type-ahead and lookup by name then work
 * on that list. Sorting and type-ahead leave out entries that cannot be written. Expected names
 * come from the catalogue itself, so changing its entries can break these tests.
 */
#undef QT_NO_CAST_FROM_ASCII

#include "rules/tag_catalogue/TagCatalogue.h"
#include "user_sets/TagChoices.h"

#include <gtest/gtest.h>

namespace {

// Hands on the reference instead of a copy, which is what lets a test compare addresses.
const QList<TagCatalogueEntry>& lines(const QString& key)
{
    return TagChoices::lines(TagCatalogue::shared(), key);
}

QStringList names(const QList<TagChoices::Choice>& choices, int count)
{
    QStringList out;
    for (int i = 0; i < count && i < choices.size(); ++i)
        out << choices.at(i).name;
    return out;
}

} // namespace

TEST(TagChoices, GroupsAndTheirLists)
{
    const TagCatalogue& catalogue = TagCatalogue::shared();
    EXPECT_EQ(lines("EXIF").size(), catalogue.entries("EXIF").size());
    // Equal addresses show that both spellings of the key reach one list, not two equal ones.
    EXPECT_EQ(&lines("exif"), &lines("EXIF"));
    // The key here differs from the catalogue's own group name. The group has entries, yet none is
    // writable, so its sorted list is empty.
    EXPECT_EQ(lines("ICCPROFILE").size(), catalogue.entries("ICC_Profile").size());
    EXPECT_GT(lines("ICCPROFILE").size(), 0);
    EXPECT_TRUE(TagChoices::sortedWritable(lines("ICCPROFILE")).isEmpty());
    EXPECT_TRUE(lines("Photoshop").isEmpty());
    EXPECT_TRUE(lines("COMPOSITE").isEmpty());
    EXPECT_TRUE(lines("nonsense").isEmpty());

    QStringList offered;
    for (const TagChoices::Group& g : TagChoices::offeredGroups())
        offered << g.caption;
    EXPECT_EQ(offered, (QStringList{"EXIF", "XMP", "IPTC", "PDF", "PNG", "QUICKTIME"}));
}

TEST(TagChoices, WritableNamesSortedWithoutLetterCase)
{
    const QList<TagChoices::Choice> exif = TagChoices::sortedWritable(lines("EXIF"));
    qsizetype writable = 0;
    // Adds each flag as 0 or 1, giving the number of writable entries.
    for (const TagCatalogueEntry& e : lines("EXIF"))
        writable += e.writable;
    EXPECT_EQ(exif.size(), writable);
    EXPECT_EQ(names(exif, 3), (QStringList{"Acceleration", "Active Area", "Ambient Temperature"}));
    // "ARM Identifier" comes last because case is ignored: "ap" sorts before "ar". By character
    // code the capital R would put it first.
    EXPECT_EQ(names(TagChoices::sortedWritable(lines("IPTC")), 3),
              (QStringList{"Action Advised", "Application Record Version", "ARM Identifier"}));
    const QList<TagChoices::Choice> maker = TagChoices::sortedWritable(lines("MAKERNOTES"));
    ASSERT_FALSE(maker.isEmpty());
    EXPECT_TRUE(maker.first().name.at(0).isDigit()) << maker.first().name.toStdString();

    // Returns "missing" for an unknown name, so a failed comparison tells a lost tag from a wrong
    // mark.
    auto rowTagOf = [&](const QString& name) {
        for (const TagChoices::Choice& c : exif)
            if (c.name == name)
                return c.rowTag;
        return QString("missing");
    };
    EXPECT_EQ(rowTagOf("Date/Time Original"), "1D");
    EXPECT_EQ(rowTagOf("Active Area"), "1S");
}

TEST(TagChoices, TypeAheadAndChosenEntry)
{
    const QList<TagChoices::Choice> typed = TagChoices::typeAhead(lines("EXIF"), "dATE/tIME");
    ASSERT_FALSE(typed.isEmpty());
    for (const TagChoices::Choice& c : typed) {
        EXPECT_TRUE(c.name.contains("date/time", Qt::CaseInsensitive));
        // The mark starts with 1 for entries that can be written, the only ones offered.
        EXPECT_TRUE(c.rowTag.startsWith('1'));
    }
    // Type-ahead keeps the list's order, not the sorted one.
    const QList<TagChoices::Choice> all = TagChoices::typeAhead(lines("EXIF"), "");
    EXPECT_EQ(all.size(), TagChoices::sortedWritable(lines("EXIF")).size());
    // Holds only while the first EXIF entry is writable, since empty text matches just the
    // writable ones.
    EXPECT_EQ(all.first().name, lines("EXIF").first().name);

    const TagCatalogueEntry* key = TagChoices::entryFor(lines("XMP"), "key");
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(key->values.contains("C#")) << key->values.join('|').toStdString();
    EXPECT_EQ(TagChoices::entryFor(lines("EXIF"), ""), nullptr);
    EXPECT_EQ(TagChoices::entryFor(lines("EXIF"), "No Such Tag"), nullptr);
}
