#include "editor/EditorRows.h"
#include "editor/EditorTestRows.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace EditorTestRows;

namespace {

// EXIF (2 tags), XMP (1), COMPOSITE (1 read-only), two MediaInfo sections.
NodeList sampleRows()
{
    NodeList rows{heading(u"EXIF"_s),
                  tag(u"EXIF"_s, u"Artist"_s, u"Ann"_s),
                  tag(u"EXIF"_s, u"GPS Latitude"_s, u"48° 51' 29.18\" N"_s),
                  heading(u"XMP"_s),
                  tag(u"XMP"_s, u"Rating"_s, u"3"_s, false),
                  heading(u"COMPOSITE"_s),
                  tag(u"COMPOSITE"_s, u"Image Size"_s, u"64x48"_s, false),
                  heading(u"GENERAL (MEDIAINFO)"_s),
                  tag(u"GENERAL (MEDIAINFO)"_s, u"Format"_s, u"JPEG"_s, false),
                  heading(u"IMAGE (MEDIAINFO)"_s),
                  tag(u"IMAGE (MEDIAINFO)"_s, u"Width"_s, u"64 pixels"_s, false)};
    for (qsizetype i = 0; i < rows.size(); ++i)
        rows[i]->ID = i;
    return rows;
}

QStringList shownNames(const EditorRows& rows)
{
    QStringList names;
    for (const ExifDataNodesPtr& row : rows.NodesDisplayed)
        names << row->Data;
    return names;
}

// The rows of a file read afresh, stored for it in the row cache.
void loaded(EditorRows& rows, const QString& path = u"/p/a.jpg"_s)
{
    GpsTexts gps;
    gps.GPSLatitude = u"48° 51' 29.18\" N"_s;
    rows.setPath(path);
    rows.takeRows(sampleRows(), gps);
    rows.storeInCache(path);
}

} // namespace

TEST(EditorRowsTest, GroupFilterChoosesRowsAsTheTableSays)
{
    struct Case
    {
        QString filter;
        QStringList shown;
    };
    const QList<Case> cases = {
        {u"All"_s, {u"EXIF"_s, u"Artist"_s, u"GPS Latitude"_s, u"XMP"_s, u"Rating"_s, u"COMPOSITE"_s, u"Image Size"_s,
                 u"GENERAL (MEDIAINFO)"_s, u"Format"_s, u"IMAGE (MEDIAINFO)"_s, u"Width"_s}},
        {u"all"_s, {u"EXIF"_s, u"Artist"_s, u"GPS Latitude"_s, u"XMP"_s, u"Rating"_s, u"COMPOSITE"_s, u"Image Size"_s,
                 u"GENERAL (MEDIAINFO)"_s, u"Format"_s, u"IMAGE (MEDIAINFO)"_s, u"Width"_s}},
        {u""_s, {u"EXIF"_s, u"Artist"_s, u"GPS Latitude"_s, u"XMP"_s, u"Rating"_s, u"COMPOSITE"_s, u"Image Size"_s,
              u"GENERAL (MEDIAINFO)"_s, u"Format"_s, u"IMAGE (MEDIAINFO)"_s, u"Width"_s}},
        {u"EXIF"_s, {u"EXIF"_s, u"Artist"_s, u"GPS Latitude"_s}},
        {u"xmp"_s, {u"XMP"_s, u"Rating"_s}},
        {u"MEDIAINFO"_s, {u"GENERAL (MEDIAINFO)"_s, u"Format"_s, u"IMAGE (MEDIAINFO)"_s, u"Width"_s}},
        {u"IPTC"_s, {}},
    };
    for (const Case& c : cases) {
        EditorRows rows;
        rows.FilterMetdata = c.filter;
        loaded(rows);
        EXPECT_EQ(shownNames(rows), c.shown) << c.filter.toStdString();
        EXPECT_EQ(rows.nothingPassesFilter(), c.shown.isEmpty()) << c.filter.toStdString();
    }
}

TEST(EditorRowsTest, HeadingWhoseNameLacksTheFilterIsLeftOutButItsRowsStay)
{
    EditorRows rows;
    NodeList nodes{heading(u"MAKERNOTES"_s), tag(u"MAKERNOTES"_s, u"Lens"_s, u"50mm"_s)};
    nodes[0]->Data = u"Maker"_s;
    nodes[1]->ID = 1;
    rows.FilterMetdata = u"NOTES"_s;
    rows.takeRows(nodes, {});
    EXPECT_EQ(shownNames(rows), QStringList{u"Lens"_s});
}

TEST(EditorRowsTest, SearchTakesTagNamesUnderTheGroupFilterWithHeadingsOfTheirOwn)
{
    struct Case
    {
        QString filter;
        QString text;
        QStringList shown;
    };
    const QList<Case> cases = {
        {u"All"_s, u""_s, {u"EXIF"_s, u"Artist"_s, u"GPS Latitude"_s, u"XMP"_s, u"Rating"_s, u"COMPOSITE"_s, u"Image Size"_s,
                     u"GENERAL (MEDIAINFO)"_s, u"Format"_s, u"IMAGE (MEDIAINFO)"_s, u"Width"_s}},
        {u"EXIF"_s, u""_s, {u"EXIF"_s, u"Artist"_s, u"GPS Latitude"_s}},
        {u"All"_s, u"a"_s, {}},
        {u"All"_s, u"at"_s, {u"EXIF"_s, u"GPS Latitude"_s, u"XMP"_s, u"Rating"_s, u"GENERAL (MEDIAINFO)"_s, u"Format"_s}},
        {u"EXIF"_s, u"at"_s, {u"EXIF"_s, u"GPS Latitude"_s}},
        {u"All"_s, u"EXIF"_s, {}},    // group names are not searched
        {u"All"_s, u"48"_s, {}},      // nor values
        {u"All"_s, u"e s"_s, {u"COMPOSITE"_s, u"Image Size"_s}}, // blanks count
    };
    for (const Case& c : cases) {
        EditorRows rows;
        loaded(rows);
        rows.FilterMetdata = c.filter;
        rows.rebuildBySearch(c.text);
        EXPECT_EQ(shownNames(rows), c.shown) << c.filter.toStdString() << " / " << c.text.toStdString();
    }
}

// Both editors' search copies carry every field: a date row found by a search keeps its kind
// (TextType), so its date button, placeholder and date check stay.
TEST(EditorRowsTest, SearchCopiesKeepEveryFieldInBothEditors)
{
    for (const EditorPolicy policy : {EditorPolicy::singleView(), EditorPolicy::perFile()}) {
        EditorRows rows(policy);
        loaded(rows);
        rows.Nodes[1]->FotoNummer = 4;
        rows.rebuildBySearch(u"Artist"_s);
        ASSERT_EQ(shownNames(rows), (QStringList{u"EXIF"_s, u"Artist"_s}));
        const ExifDataNodesPtr copy = rows.NodesDisplayed[1];
        EXPECT_NE(copy.get(), rows.Nodes[1].get());
        EXPECT_EQ(copy->ID, 1);
        EXPECT_EQ(copy->TextType, u"S"_s);
        EXPECT_EQ(copy->FotoNummer, 4);
        // The made-up heading names no row and takes no value.
        EXPECT_EQ(rows.NodesDisplayed[0]->ID, 0);
        EXPECT_FALSE(rows.NodesDisplayed[0]->Writable);
        EXPECT_FALSE(rows.writeValue(0, u"x"_s));
        EXPECT_TRUE(rows.Nodes[0]->Value.isEmpty());
    }
}

TEST(EditorRowsTest, EditsGoToTheirOwnRowOfNodesByIdAndShowThroughIt)
{
    EditorRows rows;
    loaded(rows);
    rows.rebuildBySearch(u"Artist"_s); // Artist is displayed row 1, row 1 of Nodes
    rows.FilterMetdata = u"All"_s;
    EXPECT_TRUE(rows.writeValue(1, u"Bea"_s));
    EXPECT_EQ(rows.Nodes[1]->Value, u"Bea"_s);
    EXPECT_EQ(rows.NodesDisplayed[1]->Value, u"Ann"_s); // the copy is not the row
    EXPECT_EQ(rows.shownRow(1).node->Value, u"Bea"_s);  // what the list paints
    // Read-only rows and headings refuse; out-of-range rows too.
    rows.rebuildByGroupFilter();
    EXPECT_FALSE(rows.writeValue(4, u"5"_s)); // XMP Rating, read-only
    EXPECT_FALSE(rows.writeValue(0, u"x"_s));
    EXPECT_FALSE(rows.writeValue(99, u"x"_s));
    EXPECT_EQ(rows.Nodes[4]->Value, u"3"_s);
    // A rebuild keeps the edit, since it copies Nodes.
    EXPECT_EQ(rows.NodesDisplayed[1]->Value, u"Bea"_s);
    EXPECT_TRUE(rows.hasUnsavedChanges());
}

TEST(EditorRowsTest, UnsavedChangesAreValuesMarksOrAddedRows)
{
    EditorRows rows;
    loaded(rows);
    EXPECT_FALSE(rows.hasUnsavedChanges());
    rows.Nodes[1]->Value = u"ANN"_s; // a change of letter case is a change
    EXPECT_TRUE(rows.hasUnsavedChanges());
    rows.Nodes[1]->Value = rows.Nodes[1]->OriginalValue;
    EXPECT_FALSE(rows.hasUnsavedChanges());
    rows.setRemoveMode(true);
    EXPECT_TRUE(rows.setCheck(1, true));
    EXPECT_TRUE(rows.hasUnsavedChanges());
    EXPECT_FALSE(rows.setCheck(4, true)); // read-only rows take no mark
    rows.setRemoveMode(false);            // leaving remove mode clears every mark
    EXPECT_FALSE(rows.Nodes[1]->Check);
    EXPECT_FALSE(rows.hasUnsavedChanges());
    EXPECT_FALSE(rows.setCheck(1, true)); // and marks need remove mode
    // An added row (nothing read) counts once it holds a value: without one a save writes nothing.
    ExifDataNodesPtr added = tag(u"IPTC"_s, u"Keywords"_s, QString());
    rows.Nodes.append(added);
    EXPECT_FALSE(rows.hasUnsavedChanges());
    added->Value = u"sea"_s;
    EXPECT_TRUE(rows.hasUnsavedChanges());
    rows.Nodes[1]->Value = u"Cy"_s;
    rows.markAllSaved();
    EXPECT_FALSE(rows.hasUnsavedChanges());
    EXPECT_TRUE(rows.isSaved);
    // Edits after a save count like any other.
    rows.writeValue(1, u"Dee"_s);
    EXPECT_TRUE(rows.hasUnsavedChanges());
}

TEST(EditorRowsTest, CacheIsKeyedByPathAndNeverHoldsUnsavedEdits)
{
    EditorRows rows;
    loaded(rows, u"/p/a.jpg"_s);
    ASSERT_EQ(rows.NodesCaches.size(), 1);
    EXPECT_EQ(rows.NodesCaches[0].FilePath, u"/p/a.jpg"_s);
    EXPECT_EQ(rows.NodesCaches[0].Nodes.size(), rows.Nodes.size());
    EXPECT_NE(rows.NodesCaches[0].Nodes[1].get(), rows.Nodes[1].get());
    EXPECT_EQ(rows.cachedEntry(u"/p/b.jpg"_s), nullptr);

    rows.writeValue(1, u"Bea"_s);
    EXPECT_EQ(rows.NodesCaches[0].Nodes[1]->Value, u"Ann"_s); // copies, not the rows
    EXPECT_FALSE(rows.storeInCache(u"/p/a.jpg"_s));            // edits are no values read
    rows.markAllSaved();
    EXPECT_TRUE(rows.storeInCache(u"/p/a.jpg"_s));             // after a save: replaced
    ASSERT_EQ(rows.NodesCaches.size(), 1);
    EXPECT_EQ(rows.NodesCaches[0].Nodes[1]->Value, u"Bea"_s);

    // A second visit: the rows come back as copies, by the group filter, with their GPS texts.
    rows.FilterMetdata = u"EXIF"_s;
    rows.clear();
    EXPECT_TRUE(rows.gps.isEmpty());
    rows.showCached(*rows.cachedEntry(u"/p/a.jpg"_s));
    EXPECT_EQ(shownNames(rows), (QStringList{u"EXIF"_s, u"Artist"_s, u"GPS Latitude"_s}));
    EXPECT_EQ(rows.gps.GPSLatitude, u"48° 51' 29.18\" N"_s);
    EXPECT_NE(rows.Nodes[1].get(), rows.NodesCaches[0].Nodes[1].get());
}

TEST(EditorRowsTest, CachedFileNameIsShownReadOnlyWhileItsRowKeepsItsOwn)
{
    EditorRows rows;
    NodeList nodes{heading(u"SYSTEM"_s), tag(u"SYSTEM"_s, u"File Name"_s, u"a.jpg"_s)};
    nodes[1]->ID = 1;
    rows.takeRows(nodes, {});
    rows.storeInCache(u"/p/a.jpg"_s);
    rows.showCached(*rows.cachedEntry(u"/p/a.jpg"_s));
    EXPECT_FALSE(rows.NodesDisplayed[1]->Writable);
    EXPECT_TRUE(rows.Nodes[1]->Writable);
}

TEST(EditorRowsTest, PerFilePolicyKeepsNoCache)
{
    EditorRows rows(EditorPolicy::perFile());
    loaded(rows);
    EXPECT_TRUE(rows.NodesCaches.isEmpty());
    EXPECT_EQ(rows.cachedEntry(u"/p/a.jpg"_s), nullptr);
}

TEST(EditorRowsTest, RenumberGivesEveryRowItsIndex)
{
    EditorRows rows;
    loaded(rows);
    rows.Nodes.insert(2, tag(u"EXIF"_s, u"Copyright"_s, u"C"_s));
    rows.renumber();
    for (qsizetype i = 0; i < rows.Nodes.size(); ++i)
        EXPECT_EQ(rows.Nodes[i]->ID, i);
}
