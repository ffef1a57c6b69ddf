/*
 * Checks how a search text turns a file's rows into the rows to be shown. Most tests build one
 * fixed list with fileRows(), pass it to TagSearch::doSearch and compare the outcome as short
 * texts or record by record. They pin down which tags match, which headings stay above them, and
 * that the result consists of new records while the file's own rows remain as they were. The last
 * test calls removeEmptyHeadings directly on a small list.
 */
#include "info/InfoRowModel.h"
#include "info/TagSearch.h"
#include "RowText.h"

#include <gtest/gtest.h>

namespace {

// A file's rows as the reader leaves them: headings and tags in listing order, ID = index.
NodeList fileRows()
{
    // A leading "#" marks a heading. Several entries are there to tempt a wrong match: a value
    // that contains "gps", a name with two blanks, a heading without rows and two sections of the
    // same name.
    const QList<QPair<QString, QString>> listing = {
        {QStringLiteral("#EXIF"), {}},
        {QStringLiteral("Make"), QStringLiteral("Canon")},
        {QStringLiteral("GPS Latitude"), QStringLiteral("48° 51' 29.18\" N")},
        {QStringLiteral("GPS Longitude"), QStringLiteral("2° 17' 40.20\" E")},
        {QStringLiteral("Image  Size"), QStringLiteral("gps in value")},
        {QStringLiteral("#ICC_PROFILE"), {}}, // a group the listing gave no rows
        {QStringLiteral("#XMP"), {}},
        {QStringLiteral("Creator"), QStringLiteral("Ann")},
        {QStringLiteral("Exif Version"), QStringLiteral("0232")},
        {QStringLiteral("#COMPOSITE"), {}},
        {QStringLiteral("GPS Position"), QStringLiteral("48°, 2°")},
        {QStringLiteral("#AUDIO (MEDIAINFO)"), {}},
        {QStringLiteral("Format"), QStringLiteral("AAC")},
        {QStringLiteral("#AUDIO (MEDIAINFO)"), {}},
        {QStringLiteral("Format"), QStringLiteral("MP3")},
        {QStringLiteral("Channel(s)"), QStringLiteral("2")},
    };
    NodeList rows;
    QString group;
    for (const auto& [data, value] : listing) {
        ExifDataNodesPtr row = makeNode();
        row->isTitle = data.startsWith(u'#');
        row->Data = row->isTitle ? data.mid(1) : data;
        if (row->isTitle)
            group = row->Data;
        // The group is updated before this line, so a heading gets its own name as its group and
        // the tags after it inherit that name.
        row->Group = group;
        row->Value = value;
        row->OriginalValue = value;
        // Set on some headings only, so a test can tell a copied heading from one made afresh.
        row->Writable = row->isTitle && !group.contains(QStringLiteral("MEDIAINFO"));
        row->FilePath = QStringLiteral("/p/a.jpg");
        // Taken before the append, when the size is still the index the row is about to get.
        row->ID = rows.size();
        rows.append(row);
    }
    return rows;
}

struct SearchCase
{
    const char* name;
    QString text;
    Texts shown;
};

class TagSearchRule : public ::testing::TestWithParam<SearchCase>
{
};

// The rows go through the model as well, which must hand them on without adding, dropping or
// reordering any.
TEST_P(TagSearchRule, ShowsMatchingTagsUnderTheirHeadings)
{
    const SearchCase& c = GetParam();
    InfoRowModel model;
    model.setRows(TagSearch::doSearch(fileRows(), c.text));
    EXPECT_EQ(model.rowCount(), model.rows().size());
    EXPECT_EQ(rowTexts(model.rows()), toList(c.shown));
}

// Fifteen of the sixteen rows: only ICC_PROFILE is gone. It has to stay above the table of cases,
// which copies it while both are being initialised.
const Texts kAllButEmptyHeading = {
    "#EXIF", "EXIF|Make=Canon", "EXIF|GPS Latitude=48° 51' 29.18\" N", "EXIF|GPS Longitude=2° 17' 40.20\" E",
    "EXIF|Image  Size=gps in value", "#XMP", "XMP|Creator=Ann", "XMP|Exif Version=0232", "#COMPOSITE",
    "COMPOSITE|GPS Position=48°, 2°", "#AUDIO (MEDIAINFO)", "AUDIO (MEDIAINFO)|Format=AAC", "#AUDIO (MEDIAINFO)",
    "AUDIO (MEDIAINFO)|Format=MP3", "AUDIO (MEDIAINFO)|Channel(s)=2"};

// An empty text shows everything, a single character nothing, and from two characters on the tag's
// name must contain the text as typed, in any letter case. In the "chan" case the first AUDIO
// heading stays although its own section has no match, because the row after it belongs to a group
// of the same name.
const SearchCase kSearchCases[] = {
    {"EmptyTextShowsAllButEmptyHeadings", QString(), kAllButEmptyHeading},
    {"OneCharacterShowsNothing", QStringLiteral("G"), {}},
    {"OneSpaceShowsNothing", QStringLiteral(" "), {}},
    {"GpsUnderEachGroup", QStringLiteral("GPS"),
     {"#EXIF", "EXIF|GPS Latitude=48° 51' 29.18\" N", "EXIF|GPS Longitude=2° 17' 40.20\" E", "#COMPOSITE",
      "COMPOSITE|GPS Position=48°, 2°"}},
    {"LetterCaseIgnored", QStringLiteral("gPs lat"), {"#EXIF", "EXIF|GPS Latitude=48° 51' 29.18\" N"}},
    {"HeadingNamesAreNotMatched", QStringLiteral("COMPOSITE"), {}},
    {"ValuesAreNotMatched", QStringLiteral("Canon"), {}},
    {"GroupNameInATagNameMatches", QStringLiteral("exif"), {"#XMP", "XMP|Exif Version=0232"}},
    {"TwoSpacesAreSearchedAsTyped", QStringLiteral("  "), {"#EXIF", "EXIF|Image  Size=gps in value"}},
    {"SpaceAndLetterAreSearchedAsTyped", QStringLiteral(" L"),
     {"#EXIF", "EXIF|GPS Latitude=48° 51' 29.18\" N", "EXIF|GPS Longitude=2° 17' 40.20\" E"}},
    {"TextIsNotTrimmed", QStringLiteral("Make "), {}},
    {"SameNamedSectionsKeepBothHeadings", QStringLiteral("chan"),
     {"#AUDIO (MEDIAINFO)", "#AUDIO (MEDIAINFO)", "AUDIO (MEDIAINFO)|Channel(s)=2"}},
    {"NoMatch", QStringLiteral("zzz"), {}},
};

// Each case's name becomes part of a test name, so it must be unique and made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, TagSearchRule, ::testing::ValuesIn(kSearchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TagSearchRows, AreNewRecordsThatKeepTheirIds)
{
    const NodeList nodes = fileRows();
    const NodeList shown = TagSearch::doSearch(nodes, QStringLiteral("gps"));
    // Two headings, EXIF and COMPOSITE, and the three GPS tags below them.
    ASSERT_EQ(shown.size(), 5);
    for (const ExifDataNodesPtr& row : shown) {
        // Compares with every file row, since a shown row's position differs from the one it came
        // from.
        for (const ExifDataNodesPtr& original : nodes)
            EXPECT_NE(row.get(), original.get());
        if (row->isTitle) {
            // Fresh headings: name and group only.
            EXPECT_EQ(row->ID, 0);
            EXPECT_FALSE(row->Writable);
            EXPECT_EQ(row->Group, row->Data);
            EXPECT_TRUE(row->FilePath.isEmpty());
        } else {
            // A tag row's ID is still its index in the file's list, and that is how a shown row
            // leads back to its source. Fresh headings all have ID 0, so theirs must not be used
            // this way.
            const ExifDataNodes& original = *nodes.at(row->ID);
            EXPECT_EQ(row->Data, original.Data);
            EXPECT_EQ(row->Value, original.Value);
            EXPECT_EQ(row->FilePath, original.FilePath);
        }
    }
}

// With no search text the headings are full copies, including the path and the Writable flag. A
// real search makes bare ones instead.
TEST(TagSearchRows, EmptyTextCopiesHeadingsWithTheirFields)
{
    const NodeList nodes = fileRows();
    const NodeList shown = TagSearch::doSearch(nodes, QString());
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.first()->isTitle);
    EXPECT_TRUE(shown.first()->Writable);
    EXPECT_EQ(shown.first()->FilePath, QStringLiteral("/p/a.jpg"));
    EXPECT_NE(shown.first().get(), nodes.first().get());
}

// The const list only protects its pointers, not the records behind them, so the rows' texts are
// compared before and after.
TEST(TagSearchRows, NeverChangesTheFileRows)
{
    const NodeList nodes = fileRows();
    const QStringList before = rowTexts(nodes);
    for (const QString& text : {QStringLiteral("g"), QStringLiteral("gps"), QString()})
        TagSearch::doSearch(nodes, text);
    EXPECT_EQ(rowTexts(nodes), before);
}

TEST(TagSearchRows, TypingAndDeletingFollowsTheRule)
{
    // G, GP, G, "" as the user types, deletes and clears.
    const NodeList nodes = fileRows();
    // Each search starts from the complete list and not from the last result. That is why "GP"
    // finds its five rows right after "G" has shown none.
    EXPECT_TRUE(TagSearch::doSearch(nodes, QStringLiteral("G")).isEmpty());
    EXPECT_EQ(TagSearch::doSearch(nodes, QStringLiteral("GP")).size(), 5);
    EXPECT_TRUE(TagSearch::doSearch(nodes, QStringLiteral("G")).isEmpty());
    EXPECT_EQ(TagSearch::doSearch(nodes, QString()).size(), kAllButEmptyHeading.size());
}

TEST(TagSearchRows, AnExtraFilterNarrowsTagRowsOnly)
{
    // The filter decides about tags only. The XMP and COMPOSITE headings disappear because nothing
    // is left below them, while EXIF stays with its rows.
    const auto onlyExif = [](const ExifDataNodes& row) { return row.Group == QStringLiteral("EXIF"); };
    EXPECT_EQ(rowTexts(TagSearch::doSearch(fileRows(), QStringLiteral("gps"), onlyExif)),
              toList({"#EXIF", "EXIF|GPS Latitude=48° 51' 29.18\" N", "EXIF|GPS Longitude=2° 17' 40.20\" E"}));
    EXPECT_EQ(rowTexts(TagSearch::doSearch(fileRows(), QString(), onlyExif)),
              toList({"#EXIF", "EXIF|Make=Canon", "EXIF|GPS Latitude=48° 51' 29.18\" N",
                           "EXIF|GPS Longitude=2° 17' 40.20\" E", "EXIF|Image  Size=gps in value"}));
}

TEST(TagSearchRows, HeadingAtTheEndOrFollowedByAnotherGroupIsRemoved)
{
    NodeList rows;
    for (const char* g : {"A", "B", "C"}) {
        ExifDataNodesPtr h = makeNode();
        h->isTitle = true;
        h->Data = h->Group = QString::fromUtf8(g);
        rows.append(h);
    }
    ExifDataNodesPtr tag = makeNode();
    tag->Data = QStringLiteral("x");
    tag->Group = QStringLiteral("b"); // groups compare without letter case
    // The order is now A, B, x, C. A goes because another group's heading follows it, C because
    // nothing does, and B stays because "b" counts as its own group.
    rows.insert(2, tag);
    TagSearch::removeEmptyHeadings(rows);
    EXPECT_EQ(rowTexts(rows), toList({"#B", "b|x="}));
}

} // namespace
