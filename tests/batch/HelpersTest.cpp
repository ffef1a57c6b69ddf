// The batch's file helpers: pictures of files, size texts, move and copy, reveal, the network
// test and the removal of the Photos import's temporary files.
#include "batch/CheckInternet.h"
#include "batch/FileMoveCopy.h"
#include "batch/RevealInFinder.h"
#include "batch/SizeText.h"
#include "batch/TempImageFiles.h"
#include "batch/Thumbnail.h"
#include "platform/KnownFolders.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace GlobalMethodes;

namespace {

// A file that cannot be opened reads as empty, just like an empty one, so tests that care about
// existence check it separately.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed assertion leaves this helper, not the calling test. The file is closed when the helper
// returns, so the content is on hand for whatever the test calls next.
void writeText(const QString& path, const QByteArray& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

// Modification time to the second; set it far in the past so a copy's own time cannot match.
QDateTime modified(const QString& path)
{
    return QFileInfo(path).lastModified();
}

// Opened for reading and writing because the times are set through an open file, and this mode
// keeps the content. It has to come after the content is written, since writing would set a new
// modification time.
void setOldDates(const QString& path, const QDateTime& when)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileAccessTime));
}

// The names begin with a dot, so without the Hidden filter the list would come back empty and the
// checks for leftovers would pass whatever happened.
QStringList leftovers(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral(".quorvel-copy-*")}, QDir::Files | QDir::Hidden);
}

// Sources get this date and existing targets the other one, so a target's date tells which file it
// came from. Both are whole seconds, which a file system with coarse times can store exactly.
const QDateTime kOld = QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6));
const QDateTime kOlder = QDateTime(QDate(1999, 9, 9), QTime(9, 9, 9));

} // namespace

// ---------------------------------------------------------------------------------------------
// Pictures

TEST(Thumbnail, RotatedJpegComesOutUprightAndWithinTheSizeAsked)
{
    if (!TestSupport::hasRealExifTool())
        GTEST_SKIP() << "exiftool missing";
    QTemporaryDir dir;
    // Stored landscape: left half red, right half blue. Orientation 6 turns it a quarter
    // clockwise for display, so the red half ends on top.
    QImage stored(400, 200, QImage::Format_RGB32);
    stored.fill(Qt::blue);
    // The temporary painter is destroyed at the end of this statement, so painting has finished
    // before the image is saved.
    QPainter(&stored).fillRect(0, 0, 200, 200, Qt::red);
    const QString path = dir.filePath(QStringLiteral("turned.jpg"));
    ASSERT_TRUE(stored.save(path, "JPEG", 95));
    // With -n ExifTool takes the orientation as its number instead of its descriptive text.
    ASSERT_EQ(TestSupport::exiftoolWrite(path, {QStringLiteral("-n"), QStringLiteral("-Orientation=6")}), 0);

    struct Case { qint64 asked; QSize expected; };
    // Turned upright, the picture is 200 by 400. Asking for 1024 must not enlarge it, while asking
    // for 100 scales the longer side from 400 to 100 and the shorter from 200 to 50.
    for (const Case& c : {Case{1024, QSize(200, 400)}, Case{100, QSize(50, 100)}}) {
        const QImage picture = getThumbnail(path, c.asked);
        ASSERT_FALSE(picture.isNull()) << c.asked;
        EXPECT_EQ(picture.size(), c.expected) << c.asked;
        // The samples lie an eighth of the height from either end, at rows 50 and 350 of the 400
        // high picture, well away from the middle where scaling mixes the colours. The limits
        // leave room for JPEG's losses.
        const QColor top = picture.pixelColor(picture.width() / 2, picture.height() / 8);
        const QColor bottom = picture.pixelColor(picture.width() / 2, picture.height() * 7 / 8);
        EXPECT_GT(top.red(), 200) << c.asked;
        EXPECT_LT(top.blue(), 60) << c.asked;
        EXPECT_GT(bottom.blue(), 200) << c.asked;
    }
}

TEST(Thumbnail, LargeJpegIsDecodedAtTheRequestedSize)
{
    QTemporaryDir dir;
    const QString path = TestSupport::makeImage(dir.filePath(QStringLiteral("big.jpg")), QSize(6000, 4000));
    const QImage picture = getThumbnail(path, 256);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(qMax(picture.width(), picture.height()), 256);
    EXPECT_EQ(picture.width(), 256);
    // 4000 * 256 / 6000 is 170.67, so one pixel of tolerance covers rounding either way.
    EXPECT_NEAR(picture.height(), 171, 1);
}

TEST(Thumbnail, TiffAndPngAreReadAsPictures)
{
    QTemporaryDir dir;
    for (const char* name : {"scan.tif", "shot.png"}) {
        const QString path = TestSupport::makeImage(dir.filePath(QLatin1String(name)), QSize(300, 200), QColor(10, 200, 30));
        const QImage picture = getThumbnail(path, 150);
        ASSERT_FALSE(picture.isNull()) << name;
        // The longer side goes from 300 to 150, so the other is halved from 200 to 100, and the
        // pixel tested next is the centre.
        EXPECT_EQ(picture.size(), QSize(150, 100)) << name;
        EXPECT_GT(picture.pixelColor(75, 50).green(), 180) << name;
    }
}

TEST(Thumbnail, NonImageGivesAnIconOfTheSizeAskedOnAnyThread)
{
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("notes.txt"));
    writeText(text, "not a picture\n");
    const QString fakeJpeg = dir.filePath(QStringLiteral("broken.jpg"));
    writeText(fakeJpeg, "no JPEG inside");

    // A text file, a file with a picture's extension but no picture inside, and a folder all have
    // to end in an icon instead of a null image.
    for (const QString& path : {text, fakeJpeg, dir.path()}) {
        const QImage here = getThumbnail(path, 64);
        ASSERT_FALSE(here.isNull()) << path.toStdString();
        EXPECT_EQ(qMax(here.width(), here.height()), 64) << path.toStdString();

        // The second request runs on another thread and asks for a different size, so it has to be
        // answered for that size and not with the 64 pixel icon.
        const QImage worker = TestSupport::onWorkerThread([path] { return getThumbnail(path, 48); });
        ASSERT_FALSE(worker.isNull()) << path.toStdString();
        EXPECT_EQ(qMax(worker.width(), worker.height()), 48) << path.toStdString();
        // An icon is drawn, not blank.
        bool drawn = false;
        // Both loops stop at the first pixel that is not fully transparent. An image of the right
        // size with nothing drawn on it would pass the checks above.
        for (int y = 0; y < worker.height() && !drawn; ++y)
            for (int x = 0; x < worker.width() && !drawn; ++x)
                drawn = qAlpha(worker.pixel(x, y)) > 0;
        EXPECT_TRUE(drawn) << path.toStdString();
    }
}

TEST(Thumbnail, NoPathOrNoSizeGivesNothing)
{
    EXPECT_TRUE(getThumbnail(QString(), 64).isNull());
    QTemporaryDir dir;
    const QString path = TestSupport::makeImage(dir.filePath(QStringLiteral("a.png")));
    // The file is a real picture, so the size of zero is what makes the result null.
    EXPECT_TRUE(getThumbnail(path, 0).isNull());
}

// ---------------------------------------------------------------------------------------------
// Size text

TEST(ConvertToMB, DecimalUnitsAndTheirBoundaries)
{
    // The unit is chosen from the byte count before rounding: 999999 is below a million and stays
    // in KB, although 999.999 then rounds to 1000.00. Units step by 1000, so 1536 gives 1.54 and
    // not 1.50. TB is the last unit, so the largest 64-bit value keeps growing in it.
    struct Case { quint64 bytes; const char* text; };
    const Case cases[] = {
        {0, "0 Bytes"},
        {1, "1 Bytes"},
        {999, "999 Bytes"},
        {1000, "1.00 KB"},
        {1500, "1.50 KB"},
        {1536, "1.54 KB"},
        {999999, "1000.00 KB"},
        {1000000, "1.00 MB"},
        {1234567, "1.23 MB"},
        {999999999ULL, "1000.00 MB"},
        {1000000000ULL, "1.00 GB"},
        {999999999999ULL, "1000.00 GB"},
        {1000000000000ULL, "1.00 TB"},
        {1000000000000000ULL, "1000.00 TB"},
        {18446744073709551615ULL, "18446744.07 TB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConvertToMB(c.bytes).toStdString(), c.text) << c.bytes;
}

// ---------------------------------------------------------------------------------------------
// Copy and move

class FileMoveCopyTest : public ::testing::Test
{
protected:
    // The framework makes a new fixture for each test, so every test starts with an empty folder,
    // which is removed with its content afterwards.
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
};

TEST_F(FileMoveCopyTest, CopyTellsWhatHappened)
{
    struct Case
    {
        const char* name;
        bool targetExists;
        bool keepExisting;
        FileTransfer expected;
        QByteArray targetAfter;
    };
    const Case cases[] = {
        {"free target", false, true, FileTransfer::Done, "source"},
        {"existing target kept", true, true, FileTransfer::LeftExisting, "backup"},
        {"existing target replaced", true, false, FileTransfer::Done, "source"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder per case keeps the target written by one case from being an existing target in
        // the next.
        QTemporaryDir here;
        const QString source = here.filePath(QStringLiteral("photo.jpg"));
        const QString target = here.filePath(QStringLiteral("Original_photo.jpg"));
        writeText(source, "source");
        setOldDates(source, kOld);
        if (c.targetExists) {
            writeText(target, "backup");
            setOldDates(target, kOlder);
        }
        // The third argument keeps an existing target and the fourth carries the source's dates
        // over. Keeping an existing target is reported as LeftExisting, so a caller can tell it
        // from a copy made and from a failure.
        EXPECT_EQ(ZintCopyFile(source, target, c.keepExisting, true), c.expected);
        EXPECT_EQ(readAll(target), c.targetAfter);
        EXPECT_EQ(readAll(source), QByteArray("source"));
        // Dates go only on a file the call made: a backup left alone keeps its own.
        EXPECT_EQ(modified(target), c.expected == FileTransfer::Done ? kOld : kOlder);
        EXPECT_TRUE(leftovers(here.path()).isEmpty());
    }
}

TEST_F(FileMoveCopyTest, CopyWithoutKeepDatesGetsTheTimeOfCopying)
{
    writeText(path(QStringLiteral("a")), "x");
    setOldDates(path(QStringLiteral("a")), kOld);
    ASSERT_EQ(ZintCopyFile(path(QStringLiteral("a")), path(QStringLiteral("b")), true, false), FileTransfer::Done);
    // The source is dated 2001, so a copy from the last minute cannot have taken its date. The
    // minute allows for coarse file times and a slow machine.
    EXPECT_GT(modified(path(QStringLiteral("b"))), QDateTime::currentDateTime().addSecs(-60));
}

TEST_F(FileMoveCopyTest, CopyFailuresMakeNothing)
{
    writeText(path(QStringLiteral("a.jpg")), "x");
    QDir(dir.path()).mkdir(QStringLiteral("folder"));
    struct Case { const char* name; QString source; QString target; };
    const Case cases[] = {
        {"missing source", path(QStringLiteral("gone.jpg")), path(QStringLiteral("copy.jpg"))},
        {"missing target folder", path(QStringLiteral("a.jpg")), path(QStringLiteral("nowhere/copy.jpg"))},
        {"folder as source", path(QStringLiteral("folder")), path(QStringLiteral("copy2"))},
        {"folder in the way", path(QStringLiteral("a.jpg")), path(QStringLiteral("folder"))},
        {"no source", QString(), path(QStringLiteral("copy3.jpg"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Existing targets may be replaced here, so a refusal cannot be reported as LeftExisting.
        // Even then a folder standing in the target's place is a failure, and it must survive.
        EXPECT_EQ(ZintCopyFile(c.source, c.target, false, true), FileTransfer::Failed);
        EXPECT_FALSE(QFileInfo(c.target).isFile());
    }
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("folder"))).isDir());
    EXPECT_TRUE(leftovers(dir.path()).isEmpty());
}

// A full disk or a quota stops the copy part way: a backup of that name is not made, one that
// was there stays whole, and no hidden part is left.
TEST_F(FileMoveCopyTest, ACopyThatRunsOutOfSpaceLeavesTheTargetAsItWas)
{
    const QByteArray content(4096, 'p');
    const QString source = path(QStringLiteral("photo.jpg"));
    writeText(source, content);
    const QString existing = path(QStringLiteral("Original_photo.jpg"));
    writeText(existing, "the earlier backup");
    // The limits stop the copy before the first byte, part way through, and at 4095 of 4096 bytes,
    // where a single missing byte must still count as a failure.
    for (const qint64 limit : {qint64(0), qint64(100), qint64(content.size() - 1)}) {
        SCOPED_TRACE(limit);
        // Both results start as Done, the opposite of what is expected, so a copy that was not run
        // would fail the test.
        FileTransfer replaced = FileTransfer::Done;
        FileTransfer fresh = FileTransfer::Done;
        QString why;
        TestSupport::underFileSizeLimit(limit, [&] {
            replaced = ZintCopyFile(source, existing, false, true, &why);
            fresh = ZintCopyFile(source, path(QStringLiteral("new.jpg")), true, true);
        });
        EXPECT_EQ(replaced, FileTransfer::Failed);
        // This is the system's own text for a write beyond the file size limit, so the reason
        // given must come from the failed write.
        EXPECT_EQ(why, QStringLiteral("File too large"));
        EXPECT_EQ(readAll(existing), QByteArray("the earlier backup"));
        EXPECT_EQ(fresh, FileTransfer::Failed);
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("new.jpg"))));
        EXPECT_TRUE(leftovers(dir.path()).isEmpty());
    }
}

TEST_F(FileMoveCopyTest, AwkwardNamesArriveIntact)
{
    // The names hold characters that a command line or a shell would interpret, and letters
    // outside ASCII. Each file contains its own name, so a mix-up between files would show in the
    // content.
    const QStringList names = {QStringLiteral("-n leading dash.jpg"), QStringLiteral("with \"quotes\" and 'apostrophes'.jpg"),
                               QStringLiteral("back\\slash $HOME *.jpg"), QStringLiteral("ünïcødé ファイル.jpg")};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString source = path(name);
        writeText(source, name.toUtf8());
        const QString copy = path(QStringLiteral("copy of ") + name);
        ASSERT_EQ(ZintCopyFile(source, copy, true, true), FileTransfer::Done);
        EXPECT_EQ(readAll(copy), name.toUtf8());
        const QString moved = path(QStringLiteral("moved ") + name);
        // The move starts from the copy just made, which checks the target name of the copy and
        // the source name of the move with the same awkward text.
        ASSERT_EQ(ZintMoveFile(copy, moved, true, true), FileTransfer::Done);
        EXPECT_EQ(readAll(moved), name.toUtf8());
        EXPECT_FALSE(QFileInfo::exists(copy));
    }
}

TEST_F(FileMoveCopyTest, LargeCopyLetsTheEventLoopRun)
{
    const QString source = path(QStringLiteral("video.mov"));
    {
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QByteArray block(1024 * 1024, 'v');
        for (int i = 0; i < 24; ++i)
            f.write(block);
    }
    bool timerRan = false;
    // A zero timer fires when events are processed. The test runs no event loop of its own between
    // here and the check, so the flag can be set only if the copy lets events through while it
    // works on the 24 MiB.
    QTimer::singleShot(0, [&] { timerRan = true; });
    ASSERT_EQ(ZintCopyFile(source, path(QStringLiteral("copy.mov")), true, true), FileTransfer::Done);
    EXPECT_TRUE(timerRan);
    EXPECT_EQ(QFileInfo(path(QStringLiteral("copy.mov"))).size(), 24 * 1024 * 1024);
}

TEST_F(FileMoveCopyTest, MoveTellsWhatHappened)
{
    struct Case
    {
        const char* name;
        bool targetExists;
        bool replace;
        FileTransfer expected;
        bool sourceRemains;
        QByteArray targetAfter;
    };
    // The third argument of a move means the reverse of a copy's: true replaces an existing target
    // here, while true keeps it there. When the target is kept, the source must remain too, or the
    // picked file would be lost.
    const Case cases[] = {
        {"free target", false, true, FileTransfer::Done, false, "picked"},
        {"existing target replaced", true, true, FileTransfer::Done, false, "picked"},
        {"existing target kept", true, false, FileTransfer::LeftExisting, true, "other"},
        {"free target without replace", false, false, FileTransfer::Done, false, "picked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir here;
        const QString source = here.filePath(QStringLiteral("IMG 1.HEIC"));
        const QString target = here.filePath(QStringLiteral("sub/IMG 1.HEIC"));
        QDir(here.path()).mkdir(QStringLiteral("sub"));
        writeText(source, "picked");
        setOldDates(source, kOld);
        if (c.targetExists) {
            writeText(target, "other");
            setOldDates(target, kOlder);
        }
        EXPECT_EQ(ZintMoveFile(source, target, c.replace, true), c.expected);
        EXPECT_EQ(QFileInfo::exists(source), c.sourceRemains);
        EXPECT_EQ(readAll(target), c.targetAfter);
        // A moved file brings its date of 2001 along, while a target left alone still has its date
        // of 1999.
        EXPECT_EQ(modified(target), c.expected == FileTransfer::Done ? kOld : kOlder);
    }
}

TEST_F(FileMoveCopyTest, MoveOfAMissingFileFails)
{
    EXPECT_EQ(ZintMoveFile(path(QStringLiteral("gone")), path(QStringLiteral("there")), true, true), FileTransfer::Failed);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("there"))));
    // An empty source name is a failure as well and must not be mistaken for some file or folder.
    EXPECT_EQ(ZintMoveFile(QString(), path(QStringLiteral("there")), true, true), FileTransfer::Failed);
}

TEST_F(FileMoveCopyTest, MoveAcrossFileSystemsCopiesThenRemoves)
{
    struct stat a {}, b {};
    // Different device numbers mean different file systems, between which a plain rename is
    // impossible. The test is skipped when the second location is missing or lies on the same
    // device.
    if (::stat("/dev/shm", &b) != 0 || ::stat(QFile::encodeName(dir.path()).constData(), &a) != 0 || a.st_dev == b.st_dev)
        GTEST_SKIP() << "no second file system at hand";
    QTemporaryDir other(QStringLiteral("/dev/shm/quorvel-test-XXXXXX"));
    ASSERT_TRUE(other.isValid());
    const QString source = other.filePath(QStringLiteral("picked.jpg"));
    writeText(source, "from another disk");
    setOldDates(source, kOld);
    const QString target = path(QStringLiteral("picked.jpg"));
    EXPECT_EQ(ZintMoveFile(source, target, true, true), FileTransfer::Done);
    EXPECT_FALSE(QFileInfo::exists(source));
    EXPECT_EQ(readAll(target), QByteArray("from another disk"));
    EXPECT_EQ(modified(target), kOld);
    // The content has to travel by copy here, so this also checks that no hidden partial file
    // stays beside the target.
    EXPECT_TRUE(leftovers(dir.path()).isEmpty());
}

TEST_F(FileMoveCopyTest, CreateBookmarkChangesNothing)
{
    writeText(path(QStringLiteral("a")), "x");
    // Hidden entries are listed too, so a bookmark stored under a dotted name would be noticed.
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_FALSE(CreateBookmark(dir.path()));
    EXPECT_FALSE(CreateBookmark(QString()));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
}

// ---------------------------------------------------------------------------------------------
// Temporary picture files

TEST(TempImageFiles, OnlyTheImportsOwnFilesAreRemoved)
{
    const QString temporary = KnownFolders::privateTemporaryPath();
    ASSERT_FALSE(temporary.isEmpty());
    QTemporaryDir picked;

    // What an import does: move the picked file directly into the private folder.
    const auto import = [&](const QString& name) {
        const QString from = picked.filePath(name);
        writeText(from, name.toUtf8());
        // The target lies directly in the private folder, with no sub-folder between; the case
        // further down shows that the same move into a sub-folder does not make a file removable.
        const QString to = temporary + QLatin1Char('/') + name;
        EXPECT_EQ(ZintMoveFile(from, to, true, true), FileTransfer::Done);
        return to;
    };
    const QString imported = import(QStringLiteral("IMG_0001.JPG"));
    const QString importedToo = import(QStringLiteral("IMG 0002.HEIC"));

    // A user's file directly in /tmp, with the same name as an imported one.
    QDir(QStringLiteral("/tmp")).mkpath(QStringLiteral("."));
    // The temporary folder lends its unique name to the file beside it, so the test does not
    // overwrite a file that is already in /tmp.
    QTemporaryDir userFolder(QStringLiteral("/tmp/quorvel-user-XXXXXX"));
    const QString userFileInTmp = QStringLiteral("/tmp/") + QFileInfo(userFolder.path()).fileName() + QStringLiteral(".jpg");
    writeText(userFileInTmp, "user");
    // A file in a sub-folder of the private folder, even one that an import moved there.
    QDir(temporary).mkpath(QStringLiteral("sub"));
    const QString inSubFolder = temporary + QStringLiteral("/sub/IMG_0003.JPG");
    writeText(picked.filePath(QStringLiteral("IMG_0003.JPG")), "sub");
    ASSERT_EQ(ZintMoveFile(picked.filePath(QStringLiteral("IMG_0003.JPG")), inSubFolder, true, true), FileTransfer::Done);
    // The folder's own other files (the update's skip counter) and a folder lying there.
    const QString counter = temporary + QStringLiteral("/skip-counter");
    writeText(counter, "2");
    const QString folder = temporary + QStringLiteral("/folder.jpg");
    // A folder with a picture's name checks that the name alone does not lead to a removal.
    QDir(temporary).mkpath(QStringLiteral("folder.jpg"));
    // A link elsewhere that points into the private folder.
    const QString link = userFolder.filePath(QStringLiteral("link.jpg"));
    // The link's target is a file that may be removed under its own path. The check on importedToo
    // below shows that it is not removed by way of the link.
    ASSERT_TRUE(QFile::link(importedToo, link));

    // None of these six calls may remove what it names. They run while the imported files are
    // still there, so a call that cleared more than its argument would be noticed as well.
    DeleteTempImageFile(QString());
    DeleteTempImageFile(userFileInTmp);
    DeleteTempImageFile(inSubFolder);
    DeleteTempImageFile(counter);
    DeleteTempImageFile(folder);
    DeleteTempImageFile(link);
    EXPECT_TRUE(QFileInfo::exists(userFileInTmp));
    EXPECT_TRUE(QFileInfo::exists(inSubFolder));
    EXPECT_TRUE(QFileInfo::exists(counter));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(QFileInfo::exists(importedToo));
    EXPECT_TRUE(QFileInfo::exists(imported));

    // An empty list means that nothing is removed, not that everything is.
    DeleteAllTempImageFiles({});
    EXPECT_TRUE(QFileInfo::exists(imported));
    // One imported file stands between two that must stay, so a refused entry must neither be
    // removed nor end the work on the rest of the list.
    DeleteAllTempImageFiles({userFileInTmp, imported, inSubFolder});
    EXPECT_FALSE(QFileInfo::exists(imported));
    EXPECT_TRUE(QFileInfo::exists(userFileInTmp));
    EXPECT_TRUE(QFileInfo::exists(inSubFolder));
    DeleteTempImageFile(importedToo);
    EXPECT_FALSE(QFileInfo::exists(importedToo));

    // These lie outside the temporary folders the test owns, so they are removed by hand.
    QFile::remove(userFileInTmp);
    QFile::remove(counter);
    QDir(temporary + QStringLiteral("/sub")).removeRecursively();
    QDir(folder).removeRecursively();
}

// ---------------------------------------------------------------------------------------------
// Reveal and network

TEST(RevealInFinder, OnlyAnExistingFileIsShown)
{
    QStringList shown;
    // Replaces the real call to the desktop, so the test records the paths and opens no file
    // manager.
    setRevealer([&](const QString& file) { shown << file; });
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a b.jpg"));
    writeText(file, "x");
    RevealInFinder(QString());
    RevealInFinder(dir.filePath(QStringLiteral("deleted.jpg")));
    RevealInFinder(file);
    // The recorder refers to a local list, so it must be taken out before the test ends; a later
    // call would otherwise write to a destroyed object.
    setRevealer({});
    EXPECT_EQ(shown, QStringList{file});
}

TEST(CheckInternet, OnlyADefiniteDisconnectMeansNoConnection)
{
    struct Case { std::optional<bool> state; bool expected; };
    // An unknown state counts as connected, so a machine that cannot tell is not treated as
    // offline.
    for (const Case& c : {Case{true, true}, Case{false, false}, Case{std::nullopt, true}}) {
        setReachabilityForTesting(c.state);
        EXPECT_EQ(CheckInternet(), c.expected);
    }
    // Ends the override, so the next call and later tests do not inherit the last state set in the
    // loop.
    resetCheckInternetForTesting();
    CheckInternet(); // the real backend answers without failing, whatever the machine's state
}
