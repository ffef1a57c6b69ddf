// Files that are not what a write expects: read-only, links, gone, replaced, on a full disk.
#undef QT_NO_CAST_FROM_ASCII

#include "WriterFixture.h"

#include <QImage>
#include <QRandomGenerator>

#include <sys/mount.h>
#include <unistd.h>

using namespace GlobalMethodes;

namespace {

bool isSymLink(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

uid_t ownerOf(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_uid;
}

// A photo big enough that its copy does not fit into a nearly full small disk.
QString noisyPicture(const QString& path)
{
    QImage image(700, 500, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, random.generate());
    image.save(path, "JPG", 100);
    return path;
}

} // namespace

// A file the user may not change is treated like a folder that cannot be written: another
// folder is asked for, and the file itself is never replaced, even though its folder would
// let ExifTool rename a new file over it.
TEST_F(WriterTest, AFileTheUserMayNotWriteIsNeverReplaced)
{
    REQUIRE_EXIFTOOL();
    std::unique_ptr<QTemporaryDir> foreignFolder;
    QString foreign = qEnvironmentVariable("QUORVEL_TEST_FOREIGN_FILE");
    if (TestSupport::runningAsRoot()) {
        // Someone else's file in the user's own folder, made while we still may.
        foreignFolder = std::make_unique<QTemporaryDir>();
        ASSERT_EQ(::chown(QFile::encodeName(foreignFolder->path()).constData(), TestSupport::OrdinaryUid,
                          TestSupport::OrdinaryGid), 0);
        foreign = TestSupport::makeImage(foreignFolder->filePath("root.jpg"));
        ASSERT_EQ(TestSupport::exiftoolWrite(foreign, {"-GPSLatitude=48.1", "-GPSLatitudeRef=N"}), 0);
        ::chmod(QFile::encodeName(foreign).constData(), 0644);
        const QByteArray before = bytes(foreign);
        if (TestSupport::rerunAsOrdinaryUser({{"QUORVEL_TEST_FOREIGN_FILE", foreign}})) {
            EXPECT_EQ(bytes(foreign), before);
            EXPECT_EQ(ownerOf(foreign), 0u);
            return;
        }
    }
    options.SwitchRemoveAllMetadata = true;
    const QString own = picture("mine/p.jpg", {"-GPSLatitude=48.1", "-GPSLatitudeRef=N"});
    ASSERT_EQ(::chmod(QFile::encodeName(own).constData(), 0444), 0);
    const QByteArray ownBefore = bytes(own);
    const QString out = folder("out");

    // Asked, starting in the file's folder; the result goes to the chosen folder.
    answers = {out};
    WriteOutcome outcome = RemoveAll(batch, own);
    ASSERT_TRUE(outcome.written()) << outcome.message.toStdString();
    EXPECT_EQ(askedFrom, QStringList{path("mine")});
    EXPECT_EQ(bytes(own), ownBefore);
    EXPECT_EQ(tag(out + "/p.jpg", "-GPS:GPSLatitude"), "");
    EXPECT_FALSE(QFileInfo::exists(path("mine/Original_p.jpg")));

    // Choosing the file's own folder does not make it writable.
    batch = WriterBatch();
    answers = {path("mine")};
    outcome = RemoveAll(batch, own);
    EXPECT_TRUE(outcome.failed());
    EXPECT_TRUE(outcome.message.contains("Permission denied")) << outcome.message.toStdString();
    EXPECT_EQ(bytes(own), ownBefore);

    if (foreign.isEmpty())
        return; // no file of another user can be made here
    batch = WriterBatch();
    answers = {QString()};
    const QByteArray foreignBefore = bytes(foreign);
    outcome = RemoveAll(batch, foreign);
    EXPECT_FALSE(outcome.written());
    EXPECT_EQ(askedFrom.last(), QFileInfo(foreign).absolutePath());
    EXPECT_EQ(bytes(foreign), foreignBefore);
}

// The user sees the photo through the link: the photo is what gets written, the link stays.
TEST_F(WriterTest, ALinkIsWrittenThroughToItsTarget)
{
    REQUIRE_EXIFTOOL();
    const QString target = picture("photos/p.jpg", {"-GPSLatitude=48.1", "-GPSLatitudeRef=N", "-EXIF:Artist=Me"});
    const QByteArray before = bytes(target);
    folder("links");
    const QString link = path("links/view.jpg");
    ASSERT_TRUE(QFile::link(target, link));
    options.SwitchRemoveGPS = true;

    const WriteOutcome outcome = RemoveAll(batch, link);
    ASSERT_TRUE(outcome.written()) << outcome.message.toStdString();
    EXPECT_EQ(outcome.file, link);
    EXPECT_EQ(outcome.writtenFile, target);
    EXPECT_TRUE(isSymLink(link));
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
    EXPECT_EQ(tag(target, "-GPS:GPSLatitude"), "");
    EXPECT_EQ(tag(target, "-EXIF:Artist"), "Me");
    EXPECT_EQ(modified(target), oldDate);
    EXPECT_EQ(bytes(path("photos/Original_p.jpg")), before);
    EXPECT_FALSE(QFileInfo::exists(path("links/Original_view.jpg")));
    EXPECT_EQ(QDir(path("links")).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{"view.jpg"});

    // A link to nothing is a failure the user is told about, not a file quietly dropped.
    const QString dangling = path("links/gone.jpg");
    ASSERT_TRUE(QFile::link(path("photos/deleted.jpg"), dangling));
    const WriteOutcome refused = RemoveAll(batch, dangling);
    EXPECT_TRUE(refused.failed());
    EXPECT_FALSE(refused.toolRan);
    EXPECT_TRUE(refused.message.contains("does not exist")) << refused.message.toStdString();
    EXPECT_TRUE(isSymLink(dangling));
}

// What went wrong is named as the system names it, not as a backup that could not be made.
TEST_F(WriterTest, AFailureIsReportedWithItsCause)
{
    options.SwitchRemoveAllMetadata = true;
    useFakeTool();
    struct Case
    {
        const char* name;
        std::function<QString()> make;
        const char* reason;
    };
    const QList<Case> cases = {
        {"gone", [this] { const QString f = picture("g.jpg"); QFile::remove(f); return f; }, "gone"},
        {"folder", [this] { return folder("d.jpg"); }, "folder"},
        {"fifo", [this] { const QString f = path("pipe.jpg"); ::mkfifo(QFile::encodeName(f).constData(), 0644); return f; },
         "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WriteOutcome outcome = RemoveAll(batch, c.make());
        EXPECT_TRUE(outcome.failed());
        EXPECT_FALSE(outcome.toolRan);
        EXPECT_TRUE(outcome.message.contains(c.reason, Qt::CaseInsensitive)) << outcome.message.toStdString();
        EXPECT_FALSE(outcome.message.contains("backup")) << outcome.message.toStdString();
    }
    EXPECT_TRUE(fake->calls().isEmpty());
}

TEST_F(WriterTest, AnUnreadableFileIsReportedAsPermissionDenied)
{
    if (TestSupport::rerunAsOrdinaryUser())
        return;
    options.SwitchRemoveAllMetadata = true;
    useFakeTool();
    const QString file = picture("locked.jpg");
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0200), 0);
    const WriteOutcome outcome = RemoveAll(batch, file);
    EXPECT_TRUE(outcome.failed());
    EXPECT_TRUE(outcome.message.contains("Permission denied")) << outcome.message.toStdString();
    EXPECT_TRUE(fake->calls().isEmpty());
}

// A disk too full for the new file says so, and the file stays as it was, with nothing beside it,
// with a backup asked for or not. (The backup takes no room: it is the file's own bytes under a
// second name.)
TEST_F(WriterTest, AFullDiskIsNamed)
{
    REQUIRE_EXIFTOOL();
    const QString disk = folder("small disk");
    if (::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "no small file system can be mounted here";
    struct Unmount
    {
        QByteArray at;
        ~Unmount() { ::umount2(at.constData(), MNT_DETACH); }
    } unmount{QFile::encodeName(disk)};
    const QString file = noisyPicture(disk + "/big.jpg");
    const QByteArray before = bytes(file);
    ASSERT_GT(before.size(), 300 * 1024);
    {
        // Fill what is left but less than a copy of the photo.
        QFile filler(disk + "/filler");
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const qint64 keepFree = before.size() / 2;
        const qint64 total = 1024 * 1024 - before.size() - keepFree;
        filler.write(QByteArray(int(total), 'x'));
        filler.close();
    }
    options.SwitchRemoveAllMetadata = true;
    for (const bool backup : {true, false}) {
        SCOPED_TRACE(backup ? "with a backup" : "without a backup");
        settings.SwitchOptionsAllwaysBackup = backup;
        const WriteOutcome outcome = RemoveAll(batch, file);
        EXPECT_TRUE(outcome.failed());
        EXPECT_TRUE(outcome.message.contains("No space left on device")) << outcome.message.toStdString();
        EXPECT_EQ(bytes(file), before);
        EXPECT_EQ(QDir(disk).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  (QStringList{"big.jpg", "filler"}));
    }
}
