/*
 * Pins down the rules that need no server: reading tags from a feed, comparing versions, turning
 * an address into a file name, choosing which files may be opened, wording the progress, and
 * storing the skip count. Most tests walk a table of inputs and expected results and print the
 * input on a mismatch. The skip counter tests work on a real file, which their fixture removes
 * before and after each test.
 */
#include "update/AppCastFeed.h"
#include "update/DownloadTarget.h"
#include "update/SkipCounter.h"
#include "update/UpdateVersion.h"
#include "update/WindowSparkleDownloading.h"

#include "platform/KnownFolders.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Values come back exactly as they stand between the tags, with line breaks and spaces kept, so
// trimming is left to whoever uses them. The order of the tags and their depth in the document
// play no part.
TEST(AppCastFeed, ReadsTaggedValuesAnywhereAsReceived)
{
    const QString text = QStringLiteral(
        "<?xml version=\"1.0\"?><rss><channel><title>x</title>\n"
        "<SkipupdateMax>3</SkipupdateMax><item><Chck>0123abcd</Chck>\n"
        "<Version>\n  1.1.3 \n</Version><file>https://h/u.deb</file>"
        "<releaseurl> https://h/notes.html</releaseurl></item></channel></rss>");
    const AppCastFeed feed = AppCastFeed::parse(text);
    EXPECT_EQ(feed.version, QStringLiteral("\n  1.1.3 \n"));
    EXPECT_EQ(feed.releaseurl, QStringLiteral(" https://h/notes.html"));
    EXPECT_EQ(feed.file, QStringLiteral("https://h/u.deb"));
    EXPECT_EQ(feed.chck, QStringLiteral("0123abcd"));
    EXPECT_EQ(feed.skipupdateMax, QStringLiteral("3"));
    EXPECT_EQ(feed.skipMaximum(), 3);
}

// A value runs from the first opening tag to the next closing or opening tag of that name, or to
// the end of the text. A closing tag that comes before it is passed over. An absent tag and an
// empty one both give an empty string, so the result cannot tell them apart.
TEST(AppCastFeed, TagEdgeCases)
{
    struct Case
    {
        const char* text;
        const char* value;
    };
    const Case cases[] = {
        {"no tags at all", ""},
        {"<Version>1.2.0</Version><Version>9.9.9</Version>", "1.2.0"}, // the first one counts
        {"<Version>1.2.0", "1.2.0"},                                    // no closing tag: to the end
        {"<Version>1.2.0<Version>2.0.0</Version>", "1.2.0"},            // up to a second opening tag
        {"</Version>1.0<Version>1.3</Version>", "1.3"},
        {"<version>1.3</version>", ""},                                 // tags are case-sensitive
        {"<Version></Version>", ""},
        {"<Version>&lt;1&gt;</Version>", "&lt;1&gt;"},                 // no entity handling
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppCastFeed::tagValue(QString::fromUtf8(c.text), QStringLiteral("Version")), QString::fromUtf8(c.value))
            << c.text;
}

TEST(AppCastFeed, SkipMaximumIsTheWholePartOfTheLeadingNumber)
{
    const std::pair<const char*, int> cases[] = {
        {"1", 1}, {" 2.9 \n", 2}, {"-1", -1}, {"", 0}, {"abc", 0}, {"7 times", 7}, {"99999999999999", 2147483647},
    };
    for (const auto& [text, expected] : cases) {
        AppCastFeed feed;
        feed.skipupdateMax = QString::fromUtf8(text);
        EXPECT_EQ(feed.skipMaximum(), expected) << text;
    }
}

// Parts are compared as numbers, so 1.1.12 is newer than 1.1.9 although it sorts lower as text. A
// part that is absent or not a number counts as 0, which makes 1.2 equal to 1.2.0. The last row
// has parts of 21 digits, beyond a 64-bit integer, that differ in the final digit.
TEST(UpdateVersion, ComparesPartByPartAsWholeNumbers)
{
    struct Case
    {
        const char* a;
        const char* b;
        int order;
    };
    const Case cases[] = {
        {"1.1.3", "1.1.2", 1},   {"1.1.2", "1.1.2", 0},   {"1.1.1", "1.1.2", -1},
        {"1.1.12", "1.1.9", 1},  {"1.1.12", "1.2.0", -1}, {"1.10.0", "2.0.0", -1},
        {"1.10.0", "1.9.9", 1},  {"2.0.0", "1.99.99", 1}, {"1.2", "1.2.0", 0},
        {"1.2.0.1", "1.2.0", 1}, {" 1.1.3\n", "1.1.3", 0}, {"01.1.2", "1.1.2", 0},
        {"1.x.0", "1.0.0", 0},   {"", "0.0.0", 0},        {"1.1.123456789012345678901", "1.1.123456789012345678900", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UpdateVersion::compare(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.order) << c.a << " vs " << c.b;
        // Swapping the arguments must flip the sign, so each row also tests the opposite order,
        // and equal versions stay at 0.
        EXPECT_EQ(UpdateVersion::compare(QString::fromUtf8(c.b), QString::fromUtf8(c.a)), -c.order) << c.b << " vs " << c.a;
    }
}

// The name comes from the decoded path, without query or fragment, and from the part after its
// last slash. Characters outside the accepted set become an underscore each, runs of dots shrink
// to one, and leading dots go: "a..b...tar.gz" turns into "a.b.tar.gz". The two encoded bytes of
// one umlaut give one underscore. If nothing remains, as with "..", the name is "update".
TEST(DownloadTarget, NamesStayInsideTheirFolder)
{
    const std::pair<const char*, const char*> cases[] = {
        {"https://h/dl/update.zip", "update.zip"},
        {"https://h/dl/update.zip?token=a/b&x=../../y", "update.zip"},
        {"https://h/dl/quorvel_1.1.3-1_amd64.deb#part", "quorvel_1.1.3-1_amd64.deb"},
        {"https://h/dl/..%2F..%2F.bashrc", "bashrc"},
        {"https://h/dl/evil%20name%3B%20rm.deb", "evil_name__rm.deb"},
        {"https://h/dl/a..b...tar.gz", "a.b.tar.gz"},
        {"https://h/dl/%C3%BCber.AppImage", "_ber.AppImage"},
        {"https://h/dl/", "update"},
        {"https://h/dl/..", "update"},
        {"https://h", "update"},
    };
    for (const auto& [address, expected] : cases) {
        const QString name = DownloadTarget::safeFileName(QUrl(QString::fromUtf8(address)));
        EXPECT_EQ(name, QString::fromUtf8(expected)) << address;
        // Checks the rule itself next to the expected name, so a row added with a wrong
        // expectation would still fail here.
        EXPECT_FALSE(name.contains(QLatin1Char('/')) || name.contains(QStringLiteral("..")) || name.startsWith(QLatin1Char('.')));
    }
}

// The end of the name decides, whatever its letter case. "q.deb.sh" is refused because of its last
// ending, "q.gz" because gz counts only after tar, and ".deb" because nothing stands before the
// dot.
TEST(DownloadTarget, OnlyPackagesAndArchivesAreOpened)
{
    const std::pair<const char*, bool> cases[] = {
        {"q.deb", true},     {"q.rpm", true},     {"Quorvel.AppImage", true}, {"q.tar.gz", true},
        {"q.tar.xz", true},  {"Q.ZIP", true},     {"q.dmg", true},            {"q.pkg", true},
        {"q.sh", false},     {"q.desktop", false}, {"q.gz", false},           {"q.exe", false},
        {"update", false},   {".deb", false},     {"q.deb.sh", false},
    };
    for (const auto& [name, openable] : cases)
        EXPECT_EQ(DownloadTarget::isOpenableType(QString::fromUtf8(name)), openable) << name;
}

// A megabyte is 1048576 bytes here, so 1572864 reads as 1.5 and 1024 rounds to 0.0. A total of -1,
// which Qt reports when the size is unknown, drops the "of" part.
TEST(DownloadProgressText, MegabytesWithOneDecimal)
{
    EXPECT_EQ(WindowSparkleDownloading::progressText(5767168, 20971520), QStringLiteral("5.5 MB of 20.0 MB"));
    EXPECT_EQ(WindowSparkleDownloading::progressText(0, 1024), QStringLiteral("0.0 MB of 0.0 MB"));
    EXPECT_EQ(WindowSparkleDownloading::progressText(1572864, -1), QStringLiteral("1.5 MB"));
}

class SkipCounterTest : public ::testing::Test
{
protected:
    void SetUp() override { SkipCounter::remove(); }
    void TearDown() override { SkipCounter::remove(); }
    // Writes raw bytes past SkipCounter::write, so that read() can be given content the counter
    // would not produce. The folder is created first because opening a file does not create it.
    static void store(const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(SkipCounter::filePath()).absolutePath());
        QFile file(SkipCounter::filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // The marker tells a file that is not there from one that is empty.
    static QByteArray stored()
    {
        QFile file(SkipCounter::filePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
};

TEST_F(SkipCounterTest, LivesPerUserInTheDataFolderNamedAfterTheExecutable)
{
    const QString path = SkipCounter::filePath();
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("tests_updateSparkle.txt"));
    EXPECT_TRUE(KnownFolders::isInside(path, KnownFolders::applicationSupport()));
    EXPECT_FALSE(KnownFolders::isInside(path, KnownFolders::privateTemporaryPath()));
}

// Without a file the count is 1, but a file that is empty or holds no number counts as 0.
TEST_F(SkipCounterTest, ReadsWhatWasStoredAndOneWithoutAFile)
{
    EXPECT_EQ(SkipCounter::read(), 1);
    // The last entry is a UTF-8 byte order mark followed by 5. Its literal is split because the
    // hex escape would otherwise take the 5 as a further digit.
    const std::pair<const char*, int> cases[] = {{"2", 2}, {"0", 0}, {"-3", -3}, {"4.7", 4}, {"", 0}, {"abc", 0}, {"\xEF\xBB\xBF" "5", 5}};
    for (const auto& [bytes, expected] : cases) {
        store(QByteArray(bytes));
        EXPECT_EQ(SkipCounter::read(), expected) << bytes;
    }
}

TEST_F(SkipCounterTest, WritesOnlyTheDigitsReplacingLongerContent)
{
    // The old content is longer than the new, so an overwrite in place that did not shorten the
    // file would leave "23456789 and more text".
    store("123456789 and more text\n");
    ASSERT_TRUE(SkipCounter::write(2));
    EXPECT_EQ(stored(), QByteArray("2"));
    ASSERT_TRUE(SkipCounter::write(-1));
    EXPECT_EQ(stored(), QByteArray("-1"));
    // Hidden files are listed too, so a temporary file left beside the counter would show up.
    const QStringList leftovers = QFileInfo(SkipCounter::filePath()).dir().entryList({QStringLiteral("tests_updateSparkle*")}, QDir::Files | QDir::Hidden);
    EXPECT_EQ(leftovers, QStringList{QStringLiteral("tests_updateSparkle.txt")});
    EXPECT_TRUE(SkipCounter::remove());
    EXPECT_EQ(stored(), QByteArray("<missing>"));
    EXPECT_TRUE(SkipCounter::remove()); // nothing there: nothing to do
}

// A failed write must leave the old file whole, so new content may not replace it until it has
// been stored completely.
TEST_F(SkipCounterTest, AWriteThatRunsOutOfSpaceKeepsTheOldCount)
{
    ASSERT_TRUE(SkipCounter::write(7));
    for (const qint64 limit : {0, 4}) { // "12345" is five bytes
        SCOPED_TRACE(limit);
        // Starts as true, so the false expected below can come from write() alone.
        bool written = true;
        QString why;
        TestSupport::underFileSizeLimit(limit, [&] { written = SkipCounter::write(12345, &why); });
        EXPECT_FALSE(written);
        EXPECT_EQ(why, QStringLiteral("File too large"));
        EXPECT_EQ(stored(), QByteArray("7"));
        EXPECT_EQ(SkipCounter::read(), 7);
        const QStringList left = QFileInfo(SkipCounter::filePath()).dir().entryList(QDir::Files | QDir::Hidden);
        EXPECT_EQ(left.filter(QStringLiteral("Sparkle")), QStringList{QStringLiteral("tests_updateSparkle.txt")});
    }
}

// A folder at the counter's path is read like an absent file and gives 1. It is removed by hand at
// the end, so the next test finds the path free.
TEST_F(SkipCounterTest, AFolderInItsPlaceCountsAsNoFile)
{
    ASSERT_TRUE(QDir().mkpath(SkipCounter::filePath()));
    EXPECT_EQ(SkipCounter::read(), 1);
    QDir(SkipCounter::filePath()).removeRecursively();
}

} // namespace
