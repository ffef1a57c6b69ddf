#include "info/ListingReadAhead.h"
#include "info/ListingReader.h"
#include "platform/ExifToolPool.h"
#include "platform/ProcessLaunches.h"
#include "platform/ToolLocator.h"
#include "support/TestSupport.h"
#include "RowText.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

QStringList pathsOf(const QList<QStringList>& calls)
{
    QStringList paths;
    for (const QStringList& call : calls)
        paths << call.last();
    return paths;
}

QStringList someFiles(const QTemporaryDir& dir, int count)
{
    QStringList files;
    for (int i = 0; i < count; ++i)
        files << dir.filePath(QStringLiteral("f%1.jpg").arg(i));
    return files;
}

class ReadAheadWithFakeTools : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    void SetUp() override
    {
        ToolLocator::setPath(Tool::ExifTool, fakeToolPath());
        ToolLocator::setPath(Tool::MediaInfo, fakeToolPath());
    }
    void TearDown() override { ToolLocator::reset(); }
};

// Reading runs ahead of the window being built by the bound and no further, ExifTool and
// MediaInfo alike, each path one argument.
TEST_F(ReadAheadWithFakeTools, ReadsAtMostTheBoundBeyondTheWindowBeingBuilt)
{
    FakeToolRecording fake(dir.path());
    const QStringList files = someFiles(dir, 12);
    ListingReadAhead ahead(files, true, 3);
    // The first window and three beyond it.
    ahead.waitForReadings();
    QTest::qWait(100);
    QList<QStringList> calls = fake.calls();
    EXPECT_EQ(calls.size(), 8);
    const QStringList read = pathsOf(calls);
    EXPECT_EQ(QSet<QString>(read.begin(), read.end()), QSet<QString>(files.begin(), files.begin() + 4));

    ASSERT_TRUE(ahead.take(files[0], true));
    ahead.waitForReadings();
    EXPECT_EQ(fake.calls().size(), 8); // building window 0: files 1 to 3 are ahead
    ASSERT_TRUE(ahead.take(files[1], true));
    ahead.waitForReadings();
    QTest::qWait(100);
    calls = fake.calls();
    ASSERT_EQ(calls.size(), 10);
    EXPECT_EQ(pathsOf(calls.mid(8)), (QStringList{files[4], files[4]}));
    EXPECT_TRUE(calls.contains(QStringList{QStringLiteral("-g"), QStringLiteral("--"), files[4]}));
    EXPECT_TRUE(calls.contains(QStringList{QStringLiteral("--File_TestContinuousFileNames=0"), files[4]}));
}

// Windows take their files in the order handed over; a file whose window was never built
// (it went missing) is passed over, a path that is not ahead gets nothing, and duplicates are
// taken one after the other.
TEST_F(ReadAheadWithFakeTools, TakesInOrderPassingOverFilesWithoutAWindow)
{
    FakeToolRecording fake(dir.path());
    fake.setStdout("---- EXIF ----\nMake : Canon\n");
    QStringList files = someFiles(dir, 6);
    files.insert(3, files[1]);
    // f0 f1 f2 f1 f3 f4 f5
    ListingReadAhead ahead(files, false, 2);
    EXPECT_FALSE(ahead.take(dir.filePath(QStringLiteral("elsewhere.jpg")), false));
    ASSERT_TRUE(ahead.take(files[0], false));
    ASSERT_TRUE(ahead.take(files[1], false));
    // f2 has no window; the second f1 is next.
    ASSERT_TRUE(ahead.take(files[1], false));
    EXPECT_FALSE(ahead.take(files[2], false)); // passed over for good
    // Beyond what was started: read now, once.
    const std::optional<ListingReader::Reading> last = ahead.take(files[6], false);
    ASSERT_TRUE(last);
    EXPECT_EQ(rowTexts(last->nodes), toList({"#EXIF", "EXIF|Make=Canon"}));
    ahead.waitForReadings();
    EXPECT_EQ(pathsOf(fake.calls()).count(files[6]), 1);
}

// A batch that ends early (a quit) stops its reading: what was not started never runs.
TEST_F(ReadAheadWithFakeTools, EndingEarlyStartsNothingMore)
{
    FakeToolRecording fake(dir.path());
    const QStringList files = someFiles(dir, 40);
    QElapsedTimer clock;
    clock.start();
    {
        ListingReadAhead ahead(files, true, 30);
    }
    EXPECT_LT(clock.elapsed(), 5000);
    const qsizetype calls = fake.calls().size();
    QTest::qWait(300);
    EXPECT_EQ(fake.calls().size(), calls);
    EXPECT_LT(calls, 20); // of the 62 asked for, those under way when it ended

}

TEST_F(ReadAheadWithFakeTools, AMissingToolIsNotReadAheadSoTheWindowTellsTheUser)
{
    FakeToolRecording fake(dir.path());
    ToolLocator::setPath(Tool::MediaInfo, QString());
    const QStringList files = someFiles(dir, 3);
    {
        ListingReadAhead ahead(files, true, 2);
        ahead.waitForReadings();
        EXPECT_EQ(fake.calls().size(), 3); // ExifTool's halves only
    }
    ToolLocator::setPath(Tool::ExifTool, QString());
    ListingReadAhead none(files, true, 2);
    EXPECT_FALSE(none.take(files[0], true));
    EXPECT_EQ(fake.calls().size(), 3);
}

// ---- The real tools on files made at test time ----

class ReadAheadWithRealTools : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    void SetUp() override
    {
        if (!hasRealExifTool() || !hasRealMediaInfo())
            GTEST_SKIP() << "exiftool or mediainfo is not installed";
        ToolLocator::reset();
    }
    void TearDown() override { ToolLocator::reset(); }

    QString photo(const QString& name, const QStringList& tags)
    {
        const QString path = makeImage(dir.filePath(name), QSize(80, 60));
        if (!tags.isEmpty())
            exiftoolWrite(path, tags);
        return path;
    }
};

struct Seen
{
    QStringList rows;
    QList<qint64> ids;
    QStringList gps;
    qsizetype exifToolRows = 0;
    bool operator==(const Seen&) const = default;
};

Seen seen(const ListingReader::Reading& r)
{
    Seen s;
    s.rows = rowTexts(r.nodes);
    for (const ExifDataNodesPtr& row : r.nodes)
        s.ids << row->ID;
    s.gps = {r.gps.GPSLatitude, r.gps.GPSLongitude, r.gps.GPSPosition, r.gps.GPSLatitudeRef, r.gps.GPSLongitudeRef};
    s.exifToolRows = r.exifToolRowCount;
    return s;
}

// Each file's reading is the file's own, as a reading of it alone gives, whether MediaInfo was
// read ahead or not and whatever the setting is when the window takes it.
TEST_F(ReadAheadWithRealTools, EachReadingIsItsOwnFilesListing)
{
    QStringList files = {
        photo(QStringLiteral("north.jpg"), {QStringLiteral("-GPSLatitude=48.858106"), QStringLiteral("-GPSLatitudeRef=N"),
                                            QStringLiteral("-GPSLongitude=2.2945"), QStringLiteral("-GPSLongitudeRef=E"),
                                            QStringLiteral("-EXIF:Artist=Ann")}),
        photo(QStringLiteral("plain.png"), {}),
        photo(QStringLiteral("south.jpg"), {QStringLiteral("-GPSLatitude=33.9"), QStringLiteral("-GPSLatitudeRef=S"),
                                            QStringLiteral("-GPSLongitude=18.4"), QStringLiteral("-GPSLongitudeRef=E"),
                                            QStringLiteral("-XMP-dc:Title=Cape")}),
    };
    const QString video = makeVideo(dir.filePath(QStringLiteral("clip.mp4")));
    if (!video.isEmpty())
        files.insert(1, video);

    struct Case
    {
        bool readAhead;
        bool taken;
    };
    for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        ListingReadAhead ahead(files, c.readAhead, 2);
        for (const QString& file : files) {
            const std::optional<ListingReader::Reading> r = ahead.take(file, c.taken);
            ASSERT_TRUE(r) << file.toStdString();
            EXPECT_EQ(seen(*r), seen(ListingReader::read(file, ToolRunner::Manner::Blocking, c.taken)))
                << file.toStdString() << " read ahead " << c.readAhead << " taken " << c.taken;
            EXPECT_EQ(r->nodes.size() > r->exifToolRowCount, c.taken) << file.toStdString();
        }
    }
    if (video.isEmpty())
        GTEST_SKIP() << "ffmpeg made no video; the photos were compared";
}

// A file written, replaced or removed after its reading was made is not given that reading.
TEST_F(ReadAheadWithRealTools, AFileChangedSinceItsReadingIsNotGivenIt)
{
    const QString first = photo(QStringLiteral("first.jpg"), {QStringLiteral("-EXIF:Artist=Before")});
    const QString written = photo(QStringLiteral("written.jpg"), {QStringLiteral("-EXIF:Artist=Before")});
    const QString replaced = photo(QStringLiteral("replaced.jpg"), {QStringLiteral("-EXIF:Artist=Before")});
    const QString removed = photo(QStringLiteral("removed.jpg"), {});
    const QString kept = photo(QStringLiteral("kept.jpg"), {QStringLiteral("-EXIF:Artist=Before")});
    ListingReadAhead ahead({first, written, replaced, removed, kept}, false, 4);
    ahead.waitForReadings();

    ASSERT_EQ(exiftoolWrite(written, {QStringLiteral("-EXIF:Artist=After")}), 0);
    const QString other = photo(QStringLiteral("other.jpg"), {QStringLiteral("-EXIF:Artist=Other")});
    ASSERT_TRUE(QFile::remove(replaced));
    ASSERT_TRUE(QFile::rename(other, replaced));
    ASSERT_TRUE(QFile::remove(removed));

    EXPECT_TRUE(ahead.take(first, false));
    EXPECT_FALSE(ahead.take(written, false));
    EXPECT_FALSE(ahead.take(replaced, false));
    EXPECT_FALSE(ahead.take(removed, false));
    const std::optional<ListingReader::Reading> r = ahead.take(kept, false);
    ASSERT_TRUE(r);
    EXPECT_TRUE(rowTexts(r->nodes).contains(QStringLiteral("EXIF|Artist=Before")));
}

// Reading ahead costs no ExifTool of its own: it runs in the windows' running one.
TEST_F(ReadAheadWithRealTools, ReadsInTheWindowsRunningExifTool)
{
    if (ExifToolPool::mode() != ExifToolPool::Mode::Running)
        GTEST_SKIP() << "ExifTool runs one-shot in this run";
    QStringList files;
    for (int i = 0; i < 8; ++i)
        files << photo(QStringLiteral("p%1.jpg").arg(i), {});
    // The windows' process is running, as after the first window.
    ListingReader::read(files[0], ToolRunner::Manner::Yielding, false);
    const QList<pid_t> before = ExifToolPool::processIds();
    ProcessLaunches::reset();
    ListingReadAhead ahead(files, true, 8);
    for (const QString& file : files)
        ASSERT_TRUE(ahead.take(file, true));
    EXPECT_EQ(ProcessLaunches::count(ProcessLaunches::Way::Kept, QStringLiteral("exiftool")), 0);
    EXPECT_EQ(ProcessLaunches::count(ProcessLaunches::Way::OneShot, QStringLiteral("exiftool")), 0);
    EXPECT_EQ(ProcessLaunches::count(ProcessLaunches::Way::OneShot, QStringLiteral("mediainfo")), 8);
    EXPECT_EQ(ExifToolPool::processIds(), before);
}

// The windows' process is held by a command on the GUI thread whose wait runs the batch (a
// document handed over while another window reads): the reading ahead does not wait for it.
TEST_F(ReadAheadWithRealTools, AWindowsCommandWaitingBeneathTheBatchHoldsNothingUp)
{
    if (ExifToolPool::mode() != ExifToolPool::Mode::Running)
        GTEST_SKIP() << "ExifTool runs one-shot in this run";
    const QStringList files = {photo(QStringLiteral("a.jpg"), {QStringLiteral("-EXIF:Artist=Ann")}),
                               photo(QStringLiteral("b.jpg"), {})};
    bool beneath = false;
    bool ranBeneath = false;
    bool read = false;
    QTimer::singleShot(0, [&] {
        ranBeneath = beneath;
        ListingReadAhead ahead(files, false, 2);
        const std::optional<ListingReader::Reading> r = ahead.take(files[0], false);
        read = r && rowTexts(r->nodes).contains(QStringLiteral("EXIF|Artist=Ann"));
    });
    // Its wait serves the event loop, which runs the timer: the command cannot end before it.
    beneath = true;
    ToolRunner::run(Tool::ExifTool, ListingReader::groupedListingArguments(files[1]), ToolRunner::Manner::Yielding);
    beneath = false;
    EXPECT_TRUE(ranBeneath);
    EXPECT_TRUE(read);
}

} // namespace
