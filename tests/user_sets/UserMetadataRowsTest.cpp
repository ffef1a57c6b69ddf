/*
 * Checks how the editable list of a metadata set keeps its layout: a title before each group's
 * tags and one placeholder row at the end. Inserting a tag takes off a closing placeholder, puts
 * the tag under its title, adding the title if needed, and leaves it to a second call to restore
 * the placeholder. Removal takes a title away with its last tag. Both match group names without
 * regard to letter case.
 */
#undef QT_NO_CAST_FROM_ASCII

#include "user_sets/UserMetadataRows.h"

#include <gtest/gtest.h>

namespace {

ExifDataNodesPtr tag(const QString& group, const QString& name)
{
    ExifDataNodesPtr row = makeNode();
    row->Group = group;
    row->Data = name;
    row->Value = "v";
    return row;
}

// Leaves the value out, as these tests are about order and grouping; "+" stands for the
// placeholder.
QStringList shape(const NodeList& rows)
{
    QStringList out;
    for (const ExifDataNodesPtr& row : rows)
        out << (row->isTitle                          ? QString("T:" + row->Data)
                : UserMetadataRows::isPlaceholder(row) ? QString("+")
                                                       : QString(row->Group + "|" + row->Data));
    return out;
}

// An empty set is not an empty list: it holds the placeholder.
NodeList startSet()
{
    NodeList rows;
    UserMetadataRows::addADDLine(rows);
    return rows;
}

// The two calls belong together: without the second, the list would be left with no row to click
// for the next tag.
void add(NodeList& rows, const QString& group, const QString& name)
{
    UserMetadataRows::insertTagRow(rows, tag(group, name));
    UserMetadataRows::addADDLine(rows);
}

} // namespace

TEST(UserMetadataRows, PlaceholderRow)
{
    const ExifDataNodesPtr p = UserMetadataRows::makePlaceholder();
    EXPECT_EQ(p->Data, "Click here to add metadata..");
    EXPECT_TRUE(p->Group.isEmpty());
    EXPECT_FALSE(p->isTitle || p->Writable || p->Check);
    EXPECT_TRUE(UserMetadataRows::isPlaceholder(p));
    EXPECT_FALSE(UserMetadataRows::isPlaceholder(UserMetadataRows::makeTitle("EXIF")));
}

TEST(UserMetadataRows, AddedTagsGoUnderTheirTitle)
{
    NodeList rows = startSet();
    add(rows, "EXIF", "Artist");
    EXPECT_EQ(shape(rows), (QStringList{"T:EXIF", "EXIF|Artist", "+"}));
    add(rows, "EXIF", "Copyright");
    add(rows, "XMP", "Title");
    EXPECT_EQ(shape(rows), (QStringList{"T:EXIF", "EXIF|Copyright", "EXIF|Artist", "T:XMP", "XMP|Title", "+"}));

    // A loaded set whose title is written in another letter case: no second title.
    NodeList loaded = {UserMetadataRows::makeTitle("Exif"), tag("Exif", "Artist"), UserMetadataRows::makeTitle("GPS"),
                       tag("GPS", "GPSAltitude"), UserMetadataRows::makePlaceholder()};
    add(loaded, "EXIF", "Copyright");
    // The new row keeps its own spelling, EXIF, under the title Exif.
    EXPECT_EQ(shape(loaded), (QStringList{"T:Exif", "EXIF|Copyright", "Exif|Artist", "T:GPS", "GPS|GPSAltitude", "+"}));
}

TEST(UserMetadataRows, OnlyAPlaceholderIsTakenOffTheEnd)
{
    NodeList rows = {UserMetadataRows::makeTitle("EXIF"), tag("EXIF", "Artist")};
    // The last row here is a real tag, so it must not be dropped as if it were the placeholder.
    UserMetadataRows::insertTagRow(rows, tag("XMP", "Title"));
    EXPECT_EQ(shape(rows), (QStringList{"T:EXIF", "EXIF|Artist", "T:XMP", "XMP|Title"}));
    NodeList empty;
    UserMetadataRows::insertTagRow(empty, tag("XMP", "Title"));
    EXPECT_EQ(shape(empty), (QStringList{"T:XMP", "XMP|Title"}));
}

TEST(UserMetadataRows, RemovingTheLastTagOfAGroupRemovesItsTitle)
{
    NodeList rows = startSet();
    add(rows, "EXIF", "Artist");
    add(rows, "EXIF", "Copyright");
    add(rows, "XMP", "Title");
    // T:EXIF, EXIF|Copyright, EXIF|Artist, T:XMP, XMP|Title, +
    UserMetadataRows::removeItem(rows, 1);
    EXPECT_EQ(shape(rows), (QStringList{"T:EXIF", "EXIF|Artist", "T:XMP", "XMP|Title", "+"}));
    // Index 3 is now XMP Title, since the first removal moved the rows up by one.
    UserMetadataRows::removeItem(rows, 3);
    EXPECT_EQ(shape(rows), (QStringList{"T:EXIF", "EXIF|Artist", "+"}));
    // Titles, the placeholder and indexes outside the list are never removed.
    for (qsizetype index : {qsizetype(0), qsizetype(2), qsizetype(-1), qsizetype(9)})
        UserMetadataRows::removeItem(rows, index);
    // Index 0 is the title, 2 the placeholder, and -1 and 9 lie outside the three rows.
    EXPECT_EQ(shape(rows), (QStringList{"T:EXIF", "EXIF|Artist", "+"}));

    NodeList mixedCase = {UserMetadataRows::makeTitle("exif"), tag("EXIF", "Artist"), UserMetadataRows::makePlaceholder()};
    UserMetadataRows::removeItem(mixedCase, 1);
    EXPECT_EQ(shape(mixedCase), QStringList{"+"});
}

TEST(UserMetadataRows, WhatAnOpenerTakes)
{
    NodeList rows = startSet();
    // A list with only the placeholder counts as holding nothing.
    EXPECT_FALSE(UserMetadataRows::holdsRows(rows));
    EXPECT_TRUE(UserMetadataRows::tagRows(rows).isEmpty());
    add(rows, "EXIF", "Artist");
    add(rows, "XMP", "Title");
    EXPECT_TRUE(UserMetadataRows::holdsRows(rows));
    // Titles and the placeholder are left out, the order of the tags is kept.
    EXPECT_EQ(shape(UserMetadataRows::tagRows(rows)), (QStringList{"EXIF|Artist", "XMP|Title"}));
}
