/*
 * Checks that reading a file's metadata gives the right rows, GPS texts and failure report. The
 * first tests run a fake program that records its arguments and prints prepared text, so calls,
 * settings and error cases can be checked exactly. The next ones make small images, write tags
 * with the real ExifTool and read them back through ListingReader. The last ones feed real
 * listings of fixture files straight to ListingParser and compare the rows with a second kind of
 * listing or with the expected sections. Tool paths and the settings source are shared by the
 * whole program, so fixtures reset them, and tests that need a tool which is not installed are
 * skipped.
 */
#include "app/Settings.h"
#include "info/ListingParser.h"
#include "info/ListingReader.h"
#include "support/TestSupport.h"
#include "RowText.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

// Both tools lead to the same fake program, so one recording holds the calls of ExifTool and
// MediaInfo together, in the order they were made.
class ReaderWithFakeTools : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    void SetUp() override
    {
        ToolLocator::setPath(Tool::ExifTool, fakeToolPath());
        ToolLocator::setPath(Tool::MediaInfo, fakeToolPath());
    }
    void TearDown() override
    {
        // The paths and the settings source outlive the fixture. Left in place, they would make a
        // later test run the fake program or read this test's settings.
        ToolLocator::reset();
        Settings::setSource({});
    }
};

// The file name starts with a dash and holds blanks, quotes and shell syntax. Each call is
// compared as a whole argument list, so a path that was split, quoted or expanded by a shell on
// the way would give a different list.
TEST_F(ReaderWithFakeTools, RunsGroupedListingThenMediaInfoWithThePathAsOneArgument)
{
    FakeToolRecording fake(dir.path());
    fake.setStdout("---- EXIF ----\nMake : Canon\n");
    const QString path = dir.filePath(QStringLiteral("-odd name; $(x) 'q'.jpg"));
    const ListingReader::Reading r = ListingReader::read(path, ToolRunner::Manner::Yielding, true);
    const QList<QStringList> calls = fake.calls();
    // The next lines index the first two calls, so the test has to stop here if there are fewer.
    ASSERT_EQ(calls.size(), 2);
    // The "--" ends ExifTool's options, so what follows is taken as a file even if it looks like
    // an option.
    EXPECT_EQ(calls[0], (QStringList{QStringLiteral("-g"), QStringLiteral("--"), path}));
    EXPECT_EQ(calls[1], (QStringList{QStringLiteral("--File_TestContinuousFileNames=0"), path}));
    EXPECT_TRUE(r.exifToolStarted);
    EXPECT_TRUE(r.failureText.isEmpty());
    // The fake prints the same text for both tools: two ExifTool rows, then MediaInfo's reading of
    // that text (the heading line has no colon) in the last group, with continued IDs.
    EXPECT_EQ(rowTexts(r.nodes), toList({"#EXIF", "EXIF|Make=Canon", "EXIF|Make=Canon"}));
    // Numbering runs on across both tools: the heading is 0, ExifTool's row 1 and MediaInfo's row
    // 2.
    for (int i = 0; i < r.nodes.size(); ++i)
        EXPECT_EQ(r.nodes[i]->ID, i);
}

// The third argument of read() is left out here, so the choice has to come from the settings in
// force at the time of the call: two calls when MediaInfo is on, only ExifTool's when it is off.
TEST_F(ReaderWithFakeTools, MediaInfoFollowsTheSettingAtReadTime)
{
    for (const bool on : {true, false}) {
        // A new recording in each round starts the count again, so the two calls of the first
        // round do not add to the one of the second.
        FakeToolRecording fake(dir.path());
        // The flag is captured by value because the source stays installed after this round's
        // variable is gone.
        Settings::setSource([on] {
            SettingsSnapshot s;
            s.showMediaInfoData = on;
            return s;
        });
        ListingReader::read(dir.filePath(QStringLiteral("a.jpg")), ToolRunner::Manner::Yielding);
        EXPECT_EQ(fake.calls().size(), on ? 2 : 1) << "showMediaInfoData " << on;
    }
}

// A non-zero exit code does not discard what ExifTool printed: the rows from standard output stay,
// and nothing from the error stream joins them.
TEST_F(ReaderWithFakeTools, ErrorStreamNeverBecomesRows)
{
    FakeToolRecording fake(dir.path());
    fake.setStdout("---- EXIF ----\nMake : Canon\n");
    // The second line has the shape of a tag line, so it would turn up as an extra Artist row if
    // the two streams were merged before parsing.
    fake.setStderr("Warning: [minor] Bad thing\nArtist : from stderr\n");
    fake.setExitCode(1);
    const ListingReader::Reading r = ListingReader::read(dir.filePath(QStringLiteral("a.jpg")),
                                                         ToolRunner::Manner::Blocking, false);
    EXPECT_EQ(rowTexts(r.nodes), toList({"#EXIF", "EXIF|Make=Canon"}));
}

// With no path for ExifTool the locator reports the missing tool, once over both reads. The reader
// leaves failureText empty so that the user does not get a second message about the same thing.
TEST_F(ReaderWithFakeTools, MissingExifToolIsLeftToTheLocatorsOneMessage)
{
    ToolLocator::setPath(Tool::ExifTool, QString());
    int reported = 0;
    ToolLocator::setMissingToolHandler([&](Tool, const QString&) { ++reported; });
    const auto r1 = ListingReader::read(dir.filePath(QStringLiteral("a.jpg")), ToolRunner::Manner::Blocking, false);
    const auto r2 = ListingReader::read(dir.filePath(QStringLiteral("b.jpg")), ToolRunner::Manner::Blocking, false);
    // The first handler holds a reference to the local counter, so it has to be replaced before
    // the counter goes out of scope.
    ToolLocator::setMissingToolHandler([](Tool, const QString&) {});
    EXPECT_FALSE(r1.exifToolStarted);
    EXPECT_TRUE(r1.failureText.isEmpty());
    EXPECT_TRUE(r1.nodes.isEmpty());
    EXPECT_FALSE(r2.exifToolStarted);
    EXPECT_EQ(reported, 1);
}

// Unlike a missing tool, this one has a path, so the locator has nothing to report. The start
// itself fails, and the reader has to supply the text.
TEST_F(ReaderWithFakeTools, ExifToolThatCannotStartGivesAMessage)
{
    const QString notRunnable = dir.filePath(QStringLiteral("exiftool"));
    QFile f(notRunnable);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a program");
    f.close();
    // Without an execute permission the system refuses to start the file, whatever it contains.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ToolLocator::setPath(Tool::ExifTool, notRunnable);
    const auto r = ListingReader::read(dir.filePath(QStringLiteral("a.jpg")), ToolRunner::Manner::Yielding, false);
    EXPECT_FALSE(r.exifToolStarted);
    EXPECT_FALSE(r.failureText.isEmpty());
}

// ---- The real tools on files made at test time ----

class ReaderWithRealTools : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so the tests of this class need
        // no check for ExifTool of their own.
        if (!hasRealExifTool())
            GTEST_SKIP() << "exiftool is not installed";
        ToolLocator::reset();
    }

    // Gives the first tag row with exactly this group and name, or null. Headings are passed over
    // because they fill Data and Group too. The pointer belongs to the list and is good only as
    // long as the list keeps the row.
    static const ExifDataNodes* find(const NodeList& rows, const QString& group, const QString& name)
    {
        for (const ExifDataNodesPtr& row : rows) {
            if (!row->isTitle && row->Group == group && row->Data == name)
                return row.get();
        }
        return nullptr;
    }
    // A row's value, or "<no row>" so a missing row fails the comparison instead of the run.
    static QString value(const NodeList& rows, const QString& group, const QString& name)
    {
        const ExifDataNodes* row = find(rows, group, name);
        return row ? row->Value : QStringLiteral("<no row>");
    }
    // Headings come in listing order with repeats kept, so callers can check positions as well as
    // presence.
    static QStringList headings(const NodeList& rows)
    {
        QStringList h;
        for (const ExifDataNodesPtr& row : rows) {
            if (row->isTitle)
                h.append(row->Data);
        }
        return h;
    }
    // What every reading must hold, whatever the file.
    static void expectWellFormed(const NodeList& rows)
    {
        // Holds the name of the latest heading. It is empty before the first one, so a row that
        // stands ahead of all headings must have an empty group, as ExifTool's error row does.
        QString group;
        for (int i = 0; i < rows.size(); ++i) {
            const ExifDataNodes& row = *rows[i];
            EXPECT_EQ(row.ID, i);
            EXPECT_EQ(row.OriginalValue, row.Value);
            if (row.isTitle) {
                group = row.Data;
                EXPECT_EQ(row.Group, row.Data);
                // Headings are stored in capitals, so ExifTool's "Composite" has to arrive as
                // "COMPOSITE".
                EXPECT_EQ(row.Data, row.Data.toUpper());
            } else {
                EXPECT_EQ(row.Group, group) << row.Data.toStdString();
            }
            // These groups must vanish completely. A heading carries its own name as its group, so
            // this one comparison covers headings and tag rows alike.
            for (const char* silent : {"FILE", "JFIF", "PRINTIM", "EXIFTOOL"})
                EXPECT_NE(row.Group, QString::fromUtf8(silent)) << row.Data.toStdString();
            // Looks at the name rather than the group, so the version line is also caught if it
            // slipped in under another heading.
            EXPECT_FALSE(row.Data.startsWith(QStringLiteral("ExifTool Version")));
        }
    }
};

TEST_F(ReaderWithRealTools, TaggedJpegGivesExifXmpIptcAndGps)
{
    const QString path = makeImage(dir.filePath(QStringLiteral("tagged photo.jpg")), QSize(120, 80));
    // The keyword "exiftool" and the caption "---" resemble the text the reader filters out or
    // takes for headings, yet both must survive. A failed write stops the test here, since the
    // checks below would then blame the reader for tags that were never there.
    ASSERT_EQ(exiftoolWrite(path, {QStringLiteral("-EXIF:Artist=Ann Example"), QStringLiteral("-EXIF:Make=Canon"),
                                   QStringLiteral("-XMP-dc:Title=Harbour"), QStringLiteral("-IPTC:Keywords=exiftool"),
                                   QStringLiteral("-IPTC:Caption-Abstract=---"),
                                   QStringLiteral("-GPSLatitude=48.858106"), QStringLiteral("-GPSLatitudeRef=N"),
                                   QStringLiteral("-GPSLongitude=2.294500"), QStringLiteral("-GPSLongitudeRef=W")}),
              0);
    const ListingReader::Reading r = ListingReader::read(path, ToolRunner::Manner::Yielding, false);
    expectWellFormed(r.nodes);
    const QStringList h = headings(r.nodes);
    for (const char* group : {"EXIF", "XMP", "IPTC", "COMPOSITE"})
        EXPECT_TRUE(h.contains(QString::fromUtf8(group))) << group;
    EXPECT_EQ(value(r.nodes, QStringLiteral("EXIF"), QStringLiteral("Artist")), QStringLiteral("Ann Example"));
    EXPECT_EQ(value(r.nodes, QStringLiteral("XMP"), QStringLiteral("Title")), QStringLiteral("Harbour"));
    // Tags that mention ExifTool, or hold only dashes, are the file's own data.
    ASSERT_NE(find(r.nodes, QStringLiteral("XMP"), QStringLiteral("XMP Toolkit")), nullptr);
    EXPECT_TRUE(value(r.nodes, QStringLiteral("XMP"), QStringLiteral("XMP Toolkit")).contains(
        QStringLiteral("ExifTool")));
    EXPECT_EQ(value(r.nodes, QStringLiteral("IPTC"), QStringLiteral("Keywords")), QStringLiteral("exiftool"));
    EXPECT_EQ(value(r.nodes, QStringLiteral("IPTC"), QStringLiteral("Caption-Abstract")), QStringLiteral("---"));
    // GPS: degree signs, the composite position last, references as ExifTool words.
    EXPECT_EQ(r.gps.GPSLatitude, QStringLiteral("48° 51' 29.18\" N"));
    // The number was written without a sign, and W comes from the reference alone. 2.2945 degrees
    // leaves 0.2945 x 60 = 17.67 minutes, and 0.67 x 60 gives 40.20 seconds.
    EXPECT_EQ(r.gps.GPSLongitude, QStringLiteral("2° 17' 40.20\" W"));
    EXPECT_EQ(r.gps.GPSPosition, QStringLiteral("48° 51' 29.18\" N, 2° 17' 40.20\" W"));
    EXPECT_EQ(r.gps.GPSLatitudeRef, QStringLiteral("North"));
    EXPECT_EQ(r.gps.GPSLongitudeRef, QStringLiteral("West"));
    // The row on screen and the separate GPS text must agree, so the degree sign has to be put
    // into the row's value as well.
    EXPECT_EQ(value(r.nodes, QStringLiteral("COMPOSITE"), QStringLiteral("GPS Latitude")), r.gps.GPSLatitude);
    // ExifTool prints this hint in place of binary data. Such rows carry nothing to read and must
    // be left out.
    for (const ExifDataNodesPtr& row : r.nodes)
        EXPECT_FALSE(row->Value.contains(QStringLiteral("use -b option")));
}

TEST_F(ReaderWithRealTools, PngHasItsOwnGroupAndNoGps)
{
    const QString path = makeImage(dir.filePath(QStringLiteral("plain.png")), QSize(30, 20));
    const ListingReader::Reading r = ListingReader::read(path, ToolRunner::Manner::Yielding, false);
    expectWellFormed(r.nodes);
    // The width is the 30 of the QSize above. A PNG's dimensions are listed under its own format's
    // group, which has to come through as a heading like the others.
    EXPECT_EQ(value(r.nodes, QStringLiteral("PNG"), QStringLiteral("Image Width")), QStringLiteral("30"));
    EXPECT_TRUE(r.gps.isEmpty());
}

TEST_F(ReaderWithRealTools, FileThatIsNoImageShowsExifToolsErrorRow)
{
    const QString path = dir.filePath(QStringLiteral("noise.jpg"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray noise(2000, '\0');
    // The bytes begin 11, 48, 85 and go through all 256 values before they repeat, because 37 and
    // 256 have no common factor. The file is the same in every run.
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 37 + 11) % 256); // no known signature, not text
    f.write(noise);
    f.close();
    const ListingReader::Reading r = ListingReader::read(path, ToolRunner::Manner::Yielding, false);
    ASSERT_FALSE(r.nodes.isEmpty());
    // The error row comes before any heading, so its group is empty and its text starts with the
    // bar. Only the first seven characters are compared, which leaves the wording of the message
    // to ExifTool.
    EXPECT_EQ(rowText(*r.nodes.first()).left(7), QStringLiteral("|Error="));
    expectWellFormed(r.nodes);
}

TEST_F(ReaderWithRealTools, PrivateFileKeepsTheRowsOfItsGroups)
{
    // Mode 0600 makes ExifTool print "File Permissions : -rw-------"; that line must neither
    // open a group nor let the rest of the File group through.
    const QString path = makeImage(dir.filePath(QStringLiteral("private.jpg")));
    ASSERT_EQ(exiftoolWrite(path, {QStringLiteral("-EXIF:Artist=Me")}), 0);
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const ListingReader::Reading r = ListingReader::read(path, ToolRunner::Manner::Yielding, false);
    expectWellFormed(r.nodes);
    // On a string list startsWith compares the whole first entry, not a prefix. EXIF can only be
    // first if the File group ahead of it left no heading behind.
    EXPECT_TRUE(headings(r.nodes).startsWith(QStringLiteral("EXIF"))) << headings(r.nodes).join(u',').toStdString();
    for (const ExifDataNodesPtr& row : r.nodes) {
        // A heading cut out of "-rw-------" would still show dashes in its name.
        EXPECT_FALSE(row->Data.contains(QStringLiteral("---")));
        // MIME Type belongs to the File group too. It would appear here if the permissions line
        // had ended the stretch that is being left out.
        EXPECT_NE(row->Data, QStringLiteral("MIME Type"));
    }
    EXPECT_NE(find(r.nodes, QStringLiteral("EXIF"), QStringLiteral("Artist")), nullptr);
}

// MediaInfo takes numbered files side by side for the frames of one image sequence; one photo
// of forty numbered copies is still one photo.
TEST_F(ReaderWithRealTools, MediaInfoReadsTheOneFileOfANumberedSeries)
{
    if (!hasRealMediaInfo())
        GTEST_SKIP() << "mediainfo is not installed";
    const QString first = makeImage(dir.filePath(QStringLiteral("IMG_0001.JPG")), QSize(40, 30));
    // The number is padded to four digits, giving IMG_0002.JPG to IMG_0040.JPG next to the first
    // file. Without the copies MediaInfo would see no series and the test would prove nothing.
    for (int i = 2; i <= 40; ++i)
        ASSERT_TRUE(QFile::copy(first, dir.filePath(QStringLiteral("IMG_%1.JPG").arg(i, 4, 10, QLatin1Char('0')))));
    const ListingReader::Reading r = ListingReader::read(first, ToolRunner::Manner::Yielding, true);
    const QStringList h = headings(r.nodes);
    EXPECT_FALSE(h.contains(QStringLiteral("VIDEO (MEDIAINFO)"))) << h.join(u',').toStdString();
    EXPECT_TRUE(h.contains(QStringLiteral("IMAGE (MEDIAINFO)"))) << h.join(u',').toStdString();
    // The size tells how many files were read: it must be the byte count of the first file alone,
    // not a total over the forty.
    const QString size = value(r.nodes, QStringLiteral("GENERAL (MEDIAINFO)"), QStringLiteral("File size"));
    EXPECT_EQ(size, QStringLiteral("%1 Bytes").arg(QFileInfo(first).size())) << size.toStdString();
}

TEST_F(ReaderWithRealTools, MediaInfoSectionsFollowTheExifToolGroups)
{
    if (!hasRealMediaInfo())
        GTEST_SKIP() << "mediainfo is not installed";
    const QString path = makeImage(dir.filePath(QStringLiteral("m.png")), QSize(40, 30));
    const ListingReader::Reading r = ListingReader::read(path, ToolRunner::Manner::Yielding, true);
    expectWellFormed(r.nodes);
    const QStringList h = headings(r.nodes);
    ASSERT_TRUE(h.contains(QStringLiteral("GENERAL (MEDIAINFO)")));
    ASSERT_TRUE(h.contains(QStringLiteral("IMAGE (MEDIAINFO)")));
    // MediaInfo's sections are appended after ExifTool's rows, so its last section also closes the
    // whole list.
    EXPECT_EQ(h.last(), QStringLiteral("IMAGE (MEDIAINFO)"));
    EXPECT_LT(h.indexOf(QStringLiteral("PNG")), h.indexOf(QStringLiteral("GENERAL (MEDIAINFO)")));
    EXPECT_EQ(value(r.nodes, QStringLiteral("IMAGE (MEDIAINFO)"), QStringLiteral("Width")),
              QStringLiteral("40 pixels"));
}

// ---- Captured output of the workplace's real camera and media files ----

// ExifTool's "-G" listing names each tag's group in brackets instead of heading lines; the rows
// of "-g" must be the same tags, values and groups, whatever order each listing uses.
QStringList tagsFromBracketListing(const QString& text)
{
    // Splits "[EXIF]  Make   : Canon" into EXIF, Make and Canon. The name is matched as short as
    // possible and the separator is a colon with a blank after it, so a value such as "2020:01:02
    // 10:20:30" stays in one piece.
    static const QRegularExpression line(QStringLiteral("^\\[([^\\]]+)\\]\\s+(.*?)\\s*: (.*)$"));
    QStringList tags;
    for (const QString& l : text.split(u'\n')) {
        const QRegularExpressionMatch m = line.match(l);
        if (!m.hasMatch())
            continue;
        const QString group = m.captured(1).toUpper();
        const QString name = m.captured(2);
        QString value = m.captured(3).trimmed();
        if (group == u"EXIFTOOL" || group == u"FILE" || group == u"JFIF" || group == u"PRINTIM")
            continue;
        // The grouped listing's rows lack binary data and warnings, so they have to be dropped
        // here too or the two lists could never be equal.
        if (value.contains(QStringLiteral("use -b option")) || name.compare(QStringLiteral("warning"), Qt::CaseInsensitive) == 0)
            continue;
        // Only asks whether the name is one of the GPS tags: the result is tested for null and the
        // GpsTexts object is thrown away at the end of the condition. Values of those tags get
        // degree signs in the rows, so the expected text needs them as well.
        if (ListingParser::gpsTextFor(name, *std::make_unique<GpsTexts>()))
            value = ListingParser::withDegreeSigns(value);
        tags.append(group + u'|' + name + u'=' + value);
    }
    // The two listings order their tags differently. Both sides are sorted, which still shows a
    // missing, extra or doubled tag.
    tags.sort();
    return tags;
}

QString runExifTool(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("exiftool"), args);
    // Waits without a time limit, since a large media file may take long. Only standard output is
    // returned, so warnings on the error stream do not mix with the tags.
    p.waitForFinished(-1);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(CapturedListings, RealFilesGiveTheTagsOfExifToolsOtherListing)
{
    const QString fixtures = realFixturesDir();
    if (fixtures.isEmpty() || !hasRealExifTool())
        GTEST_SKIP() << "no real fixtures or no exiftool";
    int files = 0;
    for (const QFileInfo& file : QDir(fixtures).entryInfoList(QDir::Files, QDir::Name)) {
        const QString grouped = runExifTool({QStringLiteral("-g"), QStringLiteral("--"), file.filePath()});
        NodeList rows;
        GpsTexts gps;
        ListingParser::ParseGroupedListing(grouped, file.filePath(), rows, gps);
        QStringList tags;
        for (const ExifDataNodesPtr& row : rows) {
            // Headings have no line of their own in the bracket listing, and its pattern needs a
            // group name between the brackets, so a row without a group could have no partner
            // there.
            if (!row->isTitle && !row->Group.isEmpty())
                tags.append(rowText(*row));
        }
        tags.sort();
        const QStringList expected =
            tagsFromBracketListing(runExifTool({QStringLiteral("-G"), QStringLiteral("--"), file.filePath()}));
        EXPECT_EQ(tags, expected) << file.fileName().toStdString();
        ++files;
    }
    // Guards against passing on a folder that is almost empty.
    EXPECT_GT(files, 10);
}

TEST(CapturedListings, RealMediaFilesGiveTheirSections)
{
    const QString fixtures = realFixturesDir();
    if (fixtures.isEmpty() || !hasRealMediaInfo())
        GTEST_SKIP() << "no real fixtures or no mediainfo";
    struct Expect
    {
        const char* file;
        Texts headings;
    };
    const Expect cases[] = {
        {"QuickTime.mov", {"GENERAL (MEDIAINFO)", "VIDEO (MEDIAINFO)", "AUDIO (MEDIAINFO)"}},
        {"RIFF.avi", {"GENERAL (MEDIAINFO)", "VIDEO (MEDIAINFO)", "AUDIO (MEDIAINFO)"}},
        {"MP3.mp3", {"GENERAL (MEDIAINFO)"}}, // too short for MediaInfo to find a stream
    };
    for (const Expect& c : cases) {
        const QString path = QDir(fixtures).filePath(QString::fromUtf8(c.file));
        // A fixture folder may hold only some of these files, and an absent one is passed over.
        if (!QFile::exists(path))
            continue;
        QProcess p;
        p.start(QStringLiteral("mediainfo"), {path});
        p.waitForFinished(-1);
        NodeList rows;
        ListingParser::ParseMediaInfoListing(QString::fromUtf8(p.readAllStandardOutput()), path, rows, QString());
        QStringList headings;
        for (const ExifDataNodesPtr& row : rows) {
            if (row->isTitle)
                headings.append(row->Data);
        }
        // The full list is compared, so an extra section or a different order fails as well.
        EXPECT_EQ(headings, toList(c.headings)) << c.file;
        for (const ExifDataNodesPtr& row : rows) {
            EXPECT_FALSE(row->Group.isEmpty());
            if (row->Data == u"Display aspect ratio") {
                // A ratio such as "16:9" contains the character that also separates name from
                // value. A cut at the wrong colon would leave only a part of it.
                EXPECT_TRUE(row->Value.contains(u':')) << row->Value.toStdString();
            }
        }
    }
}

} // namespace
