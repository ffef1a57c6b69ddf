/*
 * Exercises the row store behind the single-view window without the window itself. A load runs as
 * beginLoad, then showFresh or showCached, then endLoad with the number beginLoad gave out;
 * choosing another file is refused in between. Fresh rows are also cached under the chosen
 * position, and the rows on show are copies that search narrows down. The helpers build small row
 * lists in which the Artist value is the file's path, so a test can tell whose rows it sees.
 */
#include "info/SingleViewRows.h"

#include <gtest/gtest.h>

namespace {

ExifDataNodesPtr heading(const QString& name)
{
    // A heading carries its own name as its group, the same group its tags carry, which ties them
    // together.
    auto row = makeNode();
    row->Data = name;
    row->Group = name;
    row->isTitle = true;
    return row;
}

ExifDataNodesPtr tag(const QString& group, const QString& name, const QString& value)
{
    auto row = makeNode();
    row->Data = name;
    row->Value = value;
    row->OriginalValue = value;
    row->Group = group;
    return row;
}

NodeList numbered(NodeList rows, const QString& path)
{
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // The ID is the row's position in the full list. A shown row keeps it after a search, so
        // write-back can find the row it came from.
        rows[i]->ID = i;
        rows[i]->FilePath = path;
    }
    return rows;
}

NodeList fileRows(const QString& path, const QString& latitude = QString())
{
    // Without a latitude there are two rows, the heading and Artist at index 1. With one there are
    // five, with the GPS heading at 2, the latitude at 3 and its reference at 4.
    NodeList rows{heading(QStringLiteral("EXIF")), tag(QStringLiteral("EXIF"), QStringLiteral("Artist"), path)};
    if (!latitude.isEmpty()) {
        rows << heading(QStringLiteral("GPS"));
        rows << tag(QStringLiteral("GPS"), QStringLiteral("GPS Latitude"), latitude);
        rows << tag(QStringLiteral("GPS"), QStringLiteral("GPS Latitude Ref"), QStringLiteral("North"));
    }
    return numbered(rows, path);
}

// A fresh load of the shown position, as the window runs it.
void freshLoad(SingleViewRows& rows, const NodeList& read)
{
    // The number identifies this load; endLoad needs it to tell the current load from one that has
    // been superseded.
    const quint64 load = rows.beginLoad();
    rows.showFresh(read);
    rows.endLoad(load);
}

TEST(SingleViewRowsTest, EachPositionIsCachedOnceAndServedAsFreshCopies)
{
    SingleViewRows rows;
    // Position 0 is chosen from the start, but nothing is cached until a load has delivered rows.
    EXPECT_EQ(rows.cachedEntry(), nullptr);
    freshLoad(rows, fileRows(QStringLiteral("/a.jpg")));
    ASSERT_TRUE(rows.chooseThumbnail(2));
    EXPECT_TRUE(rows.NodesDisplayed.isEmpty()) << "a choice empties the rows on show";
    EXPECT_EQ(rows.cachedEntry(), nullptr);
    freshLoad(rows, fileRows(QStringLiteral("/c.jpg"), QStringLiteral("51° 30' 0.00\" N")));
    ASSERT_EQ(rows.NodesCaches.size(), 2);
    // The entry's index is not the file's position: the second entry belongs to position 2,
    // because position 1 was not loaded. Lookups have to go by FotoNummer.
    EXPECT_EQ(rows.NodesCaches.at(1).FotoNummer, 2);

    ASSERT_TRUE(rows.chooseThumbnail(0));
    const Caches* first = rows.cachedEntry();
    ASSERT_NE(first, nullptr);
    const quint64 load = rows.beginLoad();
    rows.showCached(*first);
    rows.endLoad(load);
    EXPECT_EQ(rows.Nodes.at(1)->Value, QStringLiteral("/a.jpg"));
    ASSERT_EQ(rows.NodesDisplayed.size(), rows.Nodes.size());
    for (qsizetype i = 0; i < rows.Nodes.size(); ++i) {
        EXPECT_EQ(rows.NodesDisplayed.at(i)->ID, i);
        EXPECT_NE(rows.NodesDisplayed.at(i).get(), rows.Nodes.at(i).get()) << "shown rows are copies";
        EXPECT_NE(rows.Nodes.at(i).get(), first->Nodes.at(i).get()) << "the cache is never shared";
    }
    // Changing a loaded row must not reach the cache, or the change would come back the next time
    // this file is chosen.
    rows.Nodes.at(1)->Value = QStringLiteral("changed");
    EXPECT_EQ(first->Nodes.at(1)->Value, QStringLiteral("/a.jpg"));
    EXPECT_EQ(rows.NodesCaches.size(), 2) << "a cached load adds no entry";
}

TEST(SingleViewRowsTest, GpsTextsAreEmptiedAtEveryLoadAndTakenFromCachedRows)
{
    SingleViewRows rows;
    rows.chooseThumbnail(1);
    freshLoad(rows, fileRows(QStringLiteral("/gps.jpg"), QStringLiteral("51° 30' 0.00\" N")));
    rows.chooseThumbnail(0);
    quint64 load = rows.beginLoad();
    // beginLoad itself empties the texts, before any new rows arrive, so the old coordinates are
    // gone even while the load is still waiting.
    EXPECT_TRUE(rows.gps.GPSLatitude.isEmpty());
    rows.showFresh(fileRows(QStringLiteral("/plain.jpg")));
    rows.endLoad(load);
    EXPECT_TRUE(rows.gps.GPSLatitude.isEmpty()) << "a file without GPS never keeps the previous file's";
    EXPECT_TRUE(rows.gps.GPSLatitudeRef.isEmpty());

    rows.chooseThumbnail(1);
    load = rows.beginLoad();
    // The cached rows are all that is passed in, so the GPS texts have to be read out of them
    // again.
    rows.showCached(*rows.cachedEntry());
    rows.endLoad(load);
    EXPECT_EQ(rows.gps.GPSLatitude, QStringLiteral("51° 30' 0.00\" N"));
    EXPECT_EQ(rows.gps.GPSLatitudeRef, QStringLiteral("North"));
}

TEST(SingleViewRowsTest, ChoicesAreHeldOffWhileALoadRunsAndASupersededLoadChangesNothing)
{
    SingleViewRows rows;
    const quint64 first = rows.beginLoad();
    // A refused choice returns false and leaves the position as it was; otherwise the arriving
    // rows would be stored under the wrong file.
    EXPECT_FALSE(rows.chooseThumbnail(2));
    EXPECT_EQ(rows.FotoID, 0);

    // A further batch re-initialises and loads again while the first load still waits.
    rows.reinitialise();
    // Reinitialising lets a new load start although the first has not ended, and from then on the
    // first number is out of date.
    const quint64 second = rows.beginLoad();
    EXPECT_FALSE(rows.isCurrent(first));
    EXPECT_TRUE(rows.isCurrent(second));
    rows.showFresh(fileRows(QStringLiteral("/a.jpg")));
    rows.endLoad(second);
    EXPECT_FALSE(rows.isProcessing);

    // Ended twice with the stale number: here while nothing runs, and below while the third load
    // runs, where isProcessing has to stay true.
    rows.endLoad(first); // the stale load ending late must not touch the flag of a later one
    const quint64 third = rows.beginLoad();
    rows.endLoad(first);
    EXPECT_TRUE(rows.isProcessing);
    rows.endLoad(third);
    EXPECT_FALSE(rows.isProcessing);
    // Just the second load delivered rows, so it alone left an entry.
    EXPECT_EQ(rows.NodesCaches.size(), 1);
}

TEST(SingleViewRowsTest, ReinitialisationReturnsToTheFirstFileWithNothingShown)
{
    SingleViewRows rows;
    freshLoad(rows, fileRows(QStringLiteral("/a.jpg")));
    rows.chooseThumbnail(2);
    freshLoad(rows, fileRows(QStringLiteral("/c.jpg")));
    rows.reinitialise();
    EXPECT_EQ(rows.FotoID, 0);
    EXPECT_TRUE(rows.Nodes.isEmpty());
    EXPECT_TRUE(rows.NodesDisplayed.isEmpty());
    // The cache survives reinitialisation, so the first file can be shown again without another
    // read.
    const Caches* entry = rows.cachedEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Nodes.at(1)->Value, QStringLiteral("/a.jpg")) << "file 0's own rows, not file 2's";
}

TEST(SingleViewRowsTest, SearchTypedDuringALoadIsAppliedToTheNewRowsOnly)
{
    SingleViewRows rows;
    rows.chooseThumbnail(0);
    freshLoad(rows, fileRows(QStringLiteral("/old.jpg"), QStringLiteral("1° 0' 0\" N")));
    rows.chooseThumbnail(1);
    const quint64 load = rows.beginLoad();
    // The text typed now is remembered and waits for the new rows; there is nothing on show that
    // it could filter.
    rows.search(QStringLiteral("gps"));
    EXPECT_TRUE(rows.NodesDisplayed.isEmpty()) << "the previous file's rows are not brought back";
    rows.showFresh(fileRows(QStringLiteral("/new.jpg"), QStringLiteral("2° 0' 0\" N")));
    rows.endLoad(load);
    ASSERT_TRUE(rows.applySearchTypedDuringLoad());
    // Of the five rows, the GPS heading and its two tags match; the EXIF heading and Artist drop
    // out.
    ASSERT_EQ(rows.NodesDisplayed.size(), 3);
    EXPECT_EQ(rows.NodesDisplayed.at(0)->Data, QStringLiteral("GPS"));
    EXPECT_EQ(rows.NodesDisplayed.at(1)->Value, QStringLiteral("2° 0' 0\" N"));
    for (const ExifDataNodesPtr& row : rows.NodesDisplayed)
        EXPECT_TRUE(row->isTitle || row->FilePath == QStringLiteral("/new.jpg"));
    EXPECT_FALSE(rows.applySearchTypedDuringLoad()) << "applied once";

    // A load with no typing in between shows every row, whatever the field still holds.
    rows.chooseThumbnail(0);
    // The search was used up by the load before, so this load has none waiting and shows the
    // complete list.
    const quint64 next = rows.beginLoad();
    rows.showCached(*rows.cachedEntry());
    rows.endLoad(next);
    EXPECT_FALSE(rows.applySearchTypedDuringLoad());
    EXPECT_EQ(rows.NodesDisplayed.size(), rows.Nodes.size());
}

TEST(SingleViewRowsTest, WriteBackStoresTheShownValueOfTagRowsOnly)
{
    SingleViewRows rows;
    NodeList read = fileRows(QStringLiteral("/a.jpg"));
    // An error line before any heading makes row 0 a tag row: a search heading (ID 0) must not
    // wipe its value.
    read.prepend(tag(QString(), QStringLiteral("Error"), QStringLiteral("File format error")));
    // Prepending moved each row down by one, so the IDs are given out again: Error is 0, the EXIF
    // heading 1 and Artist 2.
    freshLoad(rows, numbered(read, QStringLiteral("/a.jpg")));
    rows.search(QStringLiteral("artist"));
    // The match brings its heading along, so shown row 0 is the EXIF heading and shown row 1 is
    // Artist.
    ASSERT_EQ(rows.NodesDisplayed.size(), 2);
    EXPECT_FALSE(rows.writeBack(0, QString()));
    EXPECT_EQ(rows.Nodes.at(0)->Value, QStringLiteral("File format error"));
    // The index counts shown rows, and the ID leads to the full list: shown row 1 is row 2 there.
    EXPECT_TRUE(rows.writeBack(1, QStringLiteral("/a.jpg")));
    EXPECT_EQ(rows.Nodes.at(2)->Value, QStringLiteral("/a.jpg"));
    // An index past the end or below zero is turned down with false instead of reaching outside
    // the list.
    EXPECT_FALSE(rows.writeBack(7, QStringLiteral("x")));
    EXPECT_FALSE(rows.writeBack(-1, QStringLiteral("x")));
}

} // namespace
