// Plain literals keep the case tables readable; the source is UTF-8, as QString reads them.
#undef QT_NO_CAST_FROM_ASCII

#include "editor/AddedRows.h"
#include "editor/EditorRows.h"
#include "info/GPSPositionParsing.h"

#include <gtest/gtest.h>

namespace {

// The photo number 3 is there to be traced: an added GPS row is expected to carry it, while a row
// added by the user is expected to have 0.
ExifDataNodesPtr heading(const QString& group)
{
    ExifDataNodesPtr row = makeNode();
    row->isTitle = true;
    row->Data = group;
    row->Group = group;
    row->FilePath = "/p/a.jpg";
    row->FotoNummer = 3;
    return row;
}

// Value and original value are the same, so the row counts as unedited until a test changes one of
// them.
ExifDataNodesPtr tag(const QString& group, const QString& name, const QString& value = "v")
{
    ExifDataNodesPtr row = makeNode();
    row->Data = name;
    row->Value = value;
    row->OriginalValue = value;
    row->Group = group;
    row->Writable = true;
    row->TextType = "S";
    row->FilePath = "/p/a.jpg";
    return row;
}

// Rows as loaded: IDs are indexes, the file's entry in the cache.
void load(EditorRows& rows, NodeList nodes)
{
    // The list is a copy, but its pointers lead to the caller's nodes. The IDs are written into
    // those, and a test can go on watching a row through its own list after loading.
    for (qsizetype i = 0; i < nodes.size(); ++i)
        nodes[i]->ID = i;
    rows.setPath("/p/a.jpg");
    rows.takeRows(nodes, {});
    rows.storeInCache(rows.path());
}

// Turns the rows into short texts, such as "#EXIF" for a heading and "EXIF:Artist" for a tag, so
// that order and group are compared together.
QStringList layout(const EditorRows& rows)
{
    QStringList names;
    for (const ExifDataNodesPtr& row : rows.Nodes)
        names << (row->isTitle ? QString("#") : QString(row->Group + ":")) + row->Data;
    return names;
}

// Inserting rows shifts the ones below, so every ID has to be brought back in line with its index
// afterwards.
void expectNumbered(const EditorRows& rows)
{
    for (qsizetype i = 0; i < rows.Nodes.size(); ++i)
        EXPECT_EQ(rows.Nodes.at(i)->ID, i);
}

// In degrees this is 33 + 30/60 + 12.5/3600 = 33.503472, and the longitude below is 70 + 12/60 =
// 70.2.
const QString lat = "33° 30' 12.5\"";
const QString lon = "70° 12' 0\"";

} // namespace

TEST(AddedRows, GpsRowsArePlacedByTheEditorsPolicy)
{
    struct Case
    {
        const char* what;
        EditorPolicy policy;
        NodeList nodes;
        QStringList expected;
    };
    // In the first two cases the EXIF heading is at index 2. The single view puts the four rows at
    // 2 to 5 and pushes the heading to 6, while the per-file policy leaves the heading at 2 and
    // fills 3 to 6. In the last case the EXIF latitude exists, so it only gets a new value and
    // three rows are added.
    const Case cases[] = {
        {"single view: in front of the EXIF heading", EditorPolicy::singleView(),
         {heading("XMP"), tag("XMP", "Title"), heading("EXIF"), tag("EXIF", "Artist")},
         {"#XMP", "XMP:Title", "EXIF:GPS Longitude Ref", "EXIF:GPS Longitude", "EXIF:GPS Latitude Ref",
          "EXIF:GPS Latitude", "#EXIF", "EXIF:Artist"}},
        {"per file: after the EXIF heading", EditorPolicy::perFile(),
         {heading("XMP"), tag("XMP", "Title"), heading("EXIF"), tag("EXIF", "Artist")},
         {"#XMP", "XMP:Title", "#EXIF", "EXIF:GPS Longitude Ref", "EXIF:GPS Longitude", "EXIF:GPS Latitude Ref",
          "EXIF:GPS Latitude", "EXIF:Artist"}},
        {"no EXIF row: at the top, no heading made", EditorPolicy::singleView(),
         {heading("XMP"), tag("XMP", "Title")},
         {"EXIF:GPS Longitude Ref", "EXIF:GPS Longitude", "EXIF:GPS Latitude Ref", "EXIF:GPS Latitude", "#XMP",
          "XMP:Title"}},
        {"a Composite row of the name is not the EXIF one", EditorPolicy::singleView(),
         {heading("EXIF"), tag("EXIF", "GPS Latitude", "1"), heading("COMPOSITE"), tag("COMPOSITE", "GPS Longitude")},
         {"EXIF:GPS Longitude Ref", "EXIF:GPS Longitude", "EXIF:GPS Latitude Ref", "#EXIF", "EXIF:GPS Latitude",
          "#COMPOSITE", "COMPOSITE:GPS Longitude"}},
    };
    for (const Case& c : cases) {
        EditorRows rows(c.policy);
        load(rows, c.nodes);
        ASSERT_TRUE(AddedRows::addGps(rows, lat, lon, "South", "West")) << c.what;
        EXPECT_EQ(layout(rows), c.expected) << c.what;
        expectNumbered(rows);
        EXPECT_TRUE(rows.hasUnsavedChanges()) << c.what;
    }
}

TEST(AddedRows, GpsRowsTakeTheirFieldsAndExistingOnesOnlyTheirValue)
{
    EditorRows rows;
    NodeList nodes{heading("EXIF"), tag("EXIF", "GPS Latitude", "1° 0' 0\""), tag("EXIF", "Artist")};
    // Given to the heading alone, so that the list seen on the added row further down can only
    // have come from there.
    nodes[0]->ComboBoxContent = QStringList{"shared"};
    nodes[1]->Check = true;
    nodes[1]->TextType = "D";
    load(rows, nodes);
    ASSERT_TRUE(AddedRows::addGps(rows, lat, lon, "North", "East"));
    // Three rows were loaded and one of them is the latitude, so only the other three GPS rows are
    // added.
    EXPECT_EQ(rows.Nodes.size(), 6);

    const ExifDataNodesPtr existing = nodes[1];
    EXPECT_EQ(existing->Value, lat);
    // The loaded text stays as the original value, and the difference from the new value is what
    // marks the row as edited.
    EXPECT_EQ(existing->OriginalValue, "1° 0' 0\"");
    EXPECT_TRUE(existing->Check);
    EXPECT_EQ(existing->TextType, "D");

    const ExifDataNodesPtr added = rows.Nodes.at(0); // GPS Longitude Ref
    EXPECT_EQ(added->Data, "GPS Longitude Ref");
    EXPECT_EQ(added->Value, "East");
    // An added row has an empty original value, as the file does not hold this tag yet.
    EXPECT_EQ(added->OriginalValue, "");
    EXPECT_EQ(added->Group, "EXIF");
    EXPECT_TRUE(added->Writable);
    EXPECT_FALSE(added->isTitle);
    EXPECT_FALSE(added->Check);
    EXPECT_EQ(added->TextType, "S");
    EXPECT_EQ(added->FilePath, "/p/a.jpg");
    EXPECT_EQ(added->FotoNummer, 3);
    EXPECT_EQ(added->ComboBoxContent, QStringList{"shared"});

    // A second call for the same file only replaces the values.
    ASSERT_TRUE(AddedRows::addGps(rows, "1° 2' 3\"", lon, "North", "East"));
    EXPECT_EQ(rows.Nodes.size(), 6);
    EXPECT_EQ(existing->Value, "1° 2' 3\"");
}

TEST(AddedRows, GpsTextsDescribeTheNewPositionForTheMap)
{
    const struct { const char* latRef; const char* lonRef; const char* latitude; double lat, lon; } cases[] = {
        {"North", "East", "33° 30' 12.5\"", 33.503472, 70.2},
        {"South", "West", "33° 30' 12.5\"", -33.503472, -70.2},
        {"", "", "33° 30' 12.5\"", 33.503472, 70.2},    // empty references: from the sign
        {"", "", "-33° 30' 12.5\"", -33.503472, 70.2},
    };
    for (const auto& c : cases) {
        EditorRows rows;
        // The file starts with an old position and an old reference. If either still counted, the
        // pin would come out near 51.5 degrees or on the wrong side of the equator.
        load(rows, {heading("EXIF"), tag("EXIF", "GPS Position", "51° 30' 0\" N, 0° 7' 12\" E"),
                    tag("EXIF", "GPS Latitude Ref", "North")});
        // The texts the map reads are set to the same old values as the rows, so the call has to
        // replace both.
        rows.gps.GPSPosition = "51° 30' 0\" N, 0° 7' 12\" E";
        rows.gps.GPSLatitudeRef = "North";
        ASSERT_TRUE(AddedRows::addGps(rows, c.latitude, lon, c.latRef, c.lonRef));
        GpsTexts texts = rows.gps;
        EXPECT_FALSE(texts.GPSLatitudeRef.isEmpty());
        EXPECT_FALSE(texts.GPSLongitudeRef.isEmpty());
        const GPSPinPosition pin = GPSPositionParsing::read(texts);
        ASSERT_TRUE(pin.readable) << c.latitude;
        // The table gives the degrees to six decimals, and the tolerance covers that rounding.
        EXPECT_NEAR(pin.coordinate.latitude, c.lat, 1e-5) << c.latitude << " " << c.latRef;
        EXPECT_NEAR(pin.coordinate.longitude, c.lon, 1e-5) << c.latitude << " " << c.lonRef;
        // The rows hold what is written: never an empty reference, never a sign.
        for (const ExifDataNodesPtr& row : rows.Nodes) {
            // Matches the latitude and longitude rows and their references but not GPS Position.
            // For the input with a minus sign, the sign has to end up in the reference, South, and
            // not in the value.
            if (row->Data.startsWith("GPS L")) {
                EXPECT_FALSE(row->Value.isEmpty()) << row->Data.toStdString();
                EXPECT_FALSE(row->Value.startsWith("-")) << row->Data.toStdString();
            }
        }
    }
}

TEST(AddedRows, UserRowsGoUnderTheirGroupsHeading)
{
    auto entry = [](const char* group, const char* name) {
        ExifDataNodesPtr e = makeNode();
        e->Group = group;
        e->Data = name;
        e->Value = QString(name).toLower();
        e->Writable = true;
        e->TextType = "S";
        e->ComboBoxContent = QStringList{"x"};
        return e;
    };
    ExifDataNodesPtr placeholder = makeNode();
    // The row with this text closes the dialog's list as an invitation to add more, and it must
    // never become a row of the file.
    placeholder->Data = "Click here to add metadata..";
    // A heading among the dialog's entries is skipped: the first case expects no IPTC heading from
    // it.
    ExifDataNodesPtr dialogHeading = heading("IPTC");

    struct Case
    {
        const char* what;
        EditorPolicy policy;
        NodeList entries;
        QStringList expected;
    };
    const NodeList file{heading("EXIF"), tag("EXIF", "Artist"), heading("XMP"), tag("XMP", "Title")};
    // A group is found whatever its case, so "xmp" goes under XMP but keeps its own spelling. For
    // the missing IPTC group, the single view puts E2 and then E3 directly below E1, giving E1,
    // E3, E2. The per-file policy puts each entry directly below the heading, giving E3, E2, E1.
    const Case cases[] = {
        {"group the file has, later entries above earlier ones", EditorPolicy::singleView(),
         {dialogHeading, entry("XMP", "E1"), entry("xmp", "E2"), placeholder},
         {"#EXIF", "EXIF:Artist", "#XMP", "xmp:E2", "XMP:E1", "XMP:Title"}},
        {"group the file lacks: heading at the top, then E1, E3, E2", EditorPolicy::singleView(),
         {entry("IPTC", "E1"), entry("IPTC", "E2"), entry("IPTC", "E3"), placeholder},
         {"#IPTC", "IPTC:E1", "IPTC:E3", "IPTC:E2", "#EXIF", "EXIF:Artist", "#XMP", "XMP:Title"}},
        {"per file: the search starts at the heading made at the top", EditorPolicy::perFile(),
         {entry("IPTC", "E1"), entry("IPTC", "E2"), entry("IPTC", "E3"), placeholder},
         {"#IPTC", "IPTC:E3", "IPTC:E2", "IPTC:E1", "#EXIF", "EXIF:Artist", "#XMP", "XMP:Title"}},
        {"a tag the file has is added beside it", EditorPolicy::singleView(),
         {entry("EXIF", "Artist"), placeholder},
         {"#EXIF", "EXIF:Artist", "EXIF:Artist", "#XMP", "XMP:Title"}},
    };
    for (const Case& c : cases) {
        EditorRows rows(c.policy);
        // All cases share the rows in file, so each works on copies; otherwise the IDs written in
        // one case would show up in the next.
        load(rows, copyNodes(file));
        // A second entry under another path shows that adding rows empties the whole cache, not
        // just the entry of the current file.
        rows.storeInCache("/p/other.jpg");
        ASSERT_TRUE(AddedRows::addUserRows(rows, c.entries)) << c.what;
        EXPECT_EQ(layout(rows), c.expected) << c.what;
        expectNumbered(rows);
        EXPECT_TRUE(rows.NodesCaches.isEmpty()) << c.what; // unsaved rows are never the file's rows
        EXPECT_TRUE(rows.hasUnsavedChanges());
    }

    // The new row's fields.
    EditorRows rows;
    load(rows, copyNodes(file));
    ExifDataNodesPtr e = entry("IPTC", "Keywords");
    ASSERT_TRUE(AddedRows::addUserRows(rows, {e, placeholder}));
    // The file has no IPTC group, so the new heading is at index 0 and the entry directly below
    // it.
    const ExifDataNodesPtr made = rows.Nodes.at(1);
    EXPECT_EQ(made->Data, "Keywords");
    EXPECT_EQ(made->Value, "keywords");
    EXPECT_EQ(made->OriginalValue, "");
    EXPECT_EQ(made->FilePath, "/p/a.jpg");
    EXPECT_EQ(made->FotoNummer, 0);
    EXPECT_EQ(made->ComboBoxContent, QStringList{"x"});
    const ExifDataNodesPtr top = rows.Nodes.at(0);
    EXPECT_TRUE(top->isTitle);
    EXPECT_FALSE(top->Writable);
    // Equal values keep the new heading from looking like an edit of its own.
    EXPECT_EQ(top->Value, top->OriginalValue);
}

TEST(AddedRows, NothingHappensWithoutRowsOrEntries)
{
    EditorRows rows;
    // With no file loaded there is no row to take the path from, so both calls return false and
    // leave the rows unmarked.
    EXPECT_FALSE(AddedRows::addGps(rows, lat, lon, "North", "East"));
    ExifDataNodesPtr e = makeNode();
    e->Group = "EXIF";
    e->Data = "Artist";
    EXPECT_FALSE(AddedRows::addUserRows(rows, {e}));
    EXPECT_TRUE(rows.Nodes.isEmpty());
    EXPECT_FALSE(rows.hasUnsavedChanges());

    // Cancelled dialog: only its placeholder (or nothing) comes back.
    load(rows, {heading("EXIF"), tag("EXIF", "Artist")});
    ExifDataNodesPtr placeholder = makeNode();
    placeholder->Data = "Click here to add metadata..";
    EXPECT_FALSE(AddedRows::addUserRows(rows, {placeholder}));
    EXPECT_FALSE(AddedRows::addUserRows(rows, {}));
    EXPECT_EQ(rows.Nodes.size(), 2);
    // The entry made by load() is still cached: a call that adds nothing must not throw it away.
    EXPECT_EQ(rows.NodesCaches.size(), 1);
}

TEST(AddedRows, RefreshShowsTheFilteredRowsAndStoresOnlyRowsWithoutEdits)
{
    EditorRows rows;
    load(rows, {heading("EXIF"), tag("EXIF", "Artist"), heading("XMP"), tag("XMP", "Title")});
    // Written in lower case on purpose: the filter has to match the group EXIF all the same, which
    // leaves its heading and Artist.
    rows.FilterMetdata = "exif";
    rows.NodesCaches.clear();
    AddedRows::refresh(rows);
    ASSERT_EQ(rows.NodesDisplayed.size(), 2);
    EXPECT_EQ(rows.NodesDisplayed.at(1)->Data, "Artist");
    EXPECT_EQ(rows.NodesCaches.size(), 1);

    // The original value is still "v", so the row now counts as edited. It is shown as it is, but
    // the rows must not be cached as the content of the file.
    rows.Nodes.at(1)->Value = "edited";
    rows.NodesCaches.clear();
    AddedRows::refresh(rows);
    EXPECT_EQ(rows.NodesDisplayed.at(1)->Value, "edited");
    EXPECT_TRUE(rows.NodesCaches.isEmpty());

    // The GPS rows pass an EXIF filter, and no other.
    ASSERT_TRUE(AddedRows::addGps(rows, lat, lon, "North", "East"));
    // The two EXIF rows and the four added ones. No refresh is called in between, so addGps() has
    // to update the displayed rows itself.
    EXPECT_EQ(rows.NodesDisplayed.size(), 6);
    rows.FilterMetdata = "XMP";
    AddedRows::refresh(rows);
    EXPECT_EQ(rows.NodesDisplayed.size(), 2);
}
