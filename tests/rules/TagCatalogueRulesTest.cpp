// The lookup rules on small lists made for the purpose: cases the generated lists avoid by
// their invariants, but that the lookup must still answer as the first-hit rule says.
#include "rules/tag_catalogue/TagCatalogue.h"

#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

QString q(const char* text)
{
    return QString::fromUtf8(text);
}

// Lists in key order: EXIF, XMP, Photoshop; the seven others stay empty.
TagCatalogue smallCatalogue()
{
    return TagCatalogue({
        q("1S'Alpha'*one#two\n"
          "0S'Beta'*it's 'Gamma' here#x\n" // a value quoting a later name
          "1D'Gamma'\n"
          "1d'Delta'*\n"                   // lower-case kind, empty value list
          "0D'GAMMA'\n"                    // the same name again, other case
          "1S'Key'*A#A\\##B\\\\#\\#\n"      // escaped sharp and backslash
          "1X'Odd Kind'\n"
          "1S'Epsilon"),                   // no closing apostrophe
        q("1S'Title'*Rock#Pop"),
        q("0S'Quality'*Low#High"),
    });
}

struct RuleCase
{
    const char* group;
    const char* tag;
    bool found;
    const char* entryName; // the entry found
    bool writable;
    const char* kind;
    QStringList values;
};

void PrintTo(const RuleCase& c, std::ostream* os)
{
    *os << c.group << " / '" << c.tag << "'";
}

QStringList strings(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list.append(q(text));
    return list;
}

class RuleTable : public ::testing::TestWithParam<RuleCase>
{
};

TEST_P(RuleTable, FirstEntryHoldingTheQuotedNameAnswers)
{
    const RuleCase& c = GetParam();
    const TagCatalogue catalogue = smallCatalogue();
    const TagCatalogueEntry* entry = catalogue.findEntry(q(c.group), q(c.tag));
    ASSERT_EQ(entry != nullptr, c.found);
    if (entry) {
        EXPECT_EQ(entry->name, q(c.entryName));
    }
    const TagLookup answer = catalogue.lookup(q(c.group), q(c.tag));
    EXPECT_EQ(answer.writable, c.writable);
    EXPECT_EQ(answer.kind, q(c.kind));
    EXPECT_EQ(answer.values, c.values);
}

INSTANTIATE_TEST_SUITE_P(SmallLists, RuleTable, ::testing::Values(
    RuleCase{"EXIF", "Alpha", true, "Alpha", true, "S", strings({"one", "two"})},
    RuleCase{"exif", "ALPHA", true, "Alpha", true, "S", strings({"one", "two"})},
    // The value of 'Beta' quotes 'Gamma', and 'Beta' comes first: the scan stops there.
    RuleCase{"EXIF", "Gamma", true, "Beta", false, "S", {}},
    RuleCase{"EXIF", "gamma", true, "Beta", false, "S", {}},
    // Text between two apostrophes of a value is found like a name.
    RuleCase{"EXIF", "s ", true, "Beta", false, "S", {}},
    // A name with apostrophes of its own can match across an entry's parts.
    RuleCase{"EXIF", "Beta'*it", true, "Beta", false, "S", {}},
    RuleCase{"EXIF", "Alpha'*one#two'", false, "", false, "", {}},
    RuleCase{"EXIF", "'Alpha'", false, "", false, "", {}},
    RuleCase{"EXIF", "Delta", true, "Delta", true, "D", strings({""})},
    RuleCase{"EXIF", "Key", true, "Key", true, "S", strings({"A", "A#", "B\\", "#"})},
    RuleCase{"EXIF", "Odd Kind", true, "Odd Kind", true, "S", {}},
    RuleCase{"EXIF", "Epsilon", false, "", false, "", {}},
    RuleCase{"EXIF", "", false, "", false, "", {}},
    RuleCase{"EXIF", "Alph", false, "", false, "", {}},
    RuleCase{"EXIF", "Alpha ", false, "", false, "", {}},
    RuleCase{"XMP", "Title", true, "Title", true, "S", strings({"Rock", "Pop"})},
    RuleCase{"XMP", "Alpha", false, "", false, "", {}},
    RuleCase{"PHOTOSHOP", "Quality", true, "Quality", false, "S", {}},
    RuleCase{"PNG", "Alpha", false, "", false, "", {}},       // an empty list
    RuleCase{"COMPOSITE", "Alpha", false, "", false, "", {}}, // a list that was not given
    RuleCase{"EXIF-IFD0", "Alpha", false, "", false, "", {}}));

TEST(TagCatalogueRules, GroupsChooseListsByWholeKeyIgnoringCase)
{
    const struct { const char* group; int list; } cases[] = {
        {"EXIF", 0}, {"exif", 0}, {"XMP", 1}, {"Photoshop", 2}, {"PHOTOSHOP", 2}, {"PNG", 3},
        {"PDF", 4}, {"QuickTime", 5}, {"IPTC", 6}, {"ICC_PROFILE", 7}, {"icc_profile", 7},
        {"MAKERNOTES", 8}, {"MakerNotes", 8}, {"COMPOSITE", 9}, {"ICCPROFILE", -1}, {"EXIF ", -1},
        {"XMP-dc", -1}, {"FILE", -1}, {"", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TagCatalogue::listIndex(q(c.group)), c.list) << c.group;
}

TEST(TagCatalogueRules, EntriesKeepEveryLineInOrder)
{
    const TagCatalogue catalogue = smallCatalogue();
    const QList<TagCatalogueEntry>& entries = catalogue.entries(q("EXIF"));
    ASSERT_EQ(entries.size(), 8);
    EXPECT_EQ(entries.at(1).rowTag(), q("0S"));
    EXPECT_EQ(entries.at(1).values, strings({"it's 'Gamma' here", "x"}));
    EXPECT_EQ(entries.at(3).rowTag(), q("1d"));
    EXPECT_EQ(entries.at(4).name, q("GAMMA"));
    EXPECT_EQ(entries.at(5).text, q("1S'Key'*A#A\\##B\\\\#\\#"));
    EXPECT_TRUE(catalogue.entries(q("PNG")).isEmpty());
    EXPECT_TRUE(catalogue.entries(q("COMPOSITE")).isEmpty());
}

// The date parts beside the lists mark the entry a lookup of that name finds; lines naming no
// list or no entry mark nothing.
TEST(TagCatalogueRules, DatePartsMarkTheEntryTheLookupFinds)
{
    const TagCatalogue catalogue({q("1D'Gamma'\n1D'Delta'\n1S'Alpha'"), q("1D'Title'")}, {},
                                 q("EXIF:gamma\nXMP:Nope\nNOKEY:Alpha\nEXIF\n\nexif:Alpha"));
    const struct
    {
        const char* group;
        const char* tag;
        bool part;
    } cases[] = {
        {"EXIF", "Gamma", true}, {"exif", "GAMMA", true}, {"EXIF", "Delta", false},
        {"EXIF", "Alpha", true}, {"XMP", "Title", false}, {"XMP", "Gamma", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(catalogue.holdsDatePart(q(c.group), q(c.tag)), c.part) << c.group << ":" << c.tag;

    // The built-in marks come with the program: XMP Darwin Core's year, EXIF's offset.
    EXPECT_TRUE(TagCatalogue::shared().holdsDatePart(q("XMP"), q("Event Year")));
    EXPECT_TRUE(TagCatalogue::shared().holdsDatePart(q("EXIF"), q("Offset Time Original")));
    EXPECT_FALSE(TagCatalogue::shared().holdsDatePart(q("XMP"), q("Event Date")));
}

TEST(TagCatalogueRules, ConcurrentLookupsAnswerAsOneThreadDoes)
{
    // Each reading thread looks up its rows on the shared catalogue, first use included.
    QList<std::pair<QString, QString>> asked;
    const QStringList groups = {q("EXIF"), q("XMP"), q("MAKERNOTES"), q("IPTC"), q("MPF")};
    for (const char* tag : {"Orientation", "Rating", "Lens Type", "Urgency", "Key", "Nope", ""})
        for (const QString& group : groups)
            asked.append({group, q(tag)});

    const auto runAll = [&asked] {
        QList<TagLookup> answers;
        for (int round = 0; round < 200; ++round)
            for (const auto& [group, tag] : asked)
                answers.append(TagCatalogue::shared().lookup(group, tag));
        return answers;
    };
    QList<QList<TagLookup>> results(8);
    std::vector<std::thread> threads;
    for (QList<TagLookup>& answers : results)
        threads.emplace_back([&answers, &runAll] { answers = runAll(); });
    for (std::thread& thread : threads)
        thread.join();

    QList<TagLookup> expected;
    for (int round = 0; round < 200; ++round)
        for (const auto& [group, tag] : asked)
            expected.append(TagCatalogue::shared().lookup(group, tag));
    for (const QList<TagLookup>& answers : results)
        EXPECT_TRUE(answers == expected);
    EXPECT_TRUE(expected.at(0).writable); // EXIF Orientation, so the lists were really there
}

} // namespace
