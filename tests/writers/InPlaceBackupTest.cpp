// The backup of a file written in place is the old file itself under the backup's name (the
// write puts a new file in its place), or a durable copy where no link can be made; either way a
// file of its own that keeps the old bytes, dates and mode. A batch lists each folder once for
// stale hidden outputs and flushes each folder once.
#undef QT_NO_CAST_FROM_ASCII

#include "SystemCalls.h"
#include "WriterFixture.h"

#include "batch/DestinationWriter.h"
#include "batch/InitiateBatch.h"
#include "batch/WindowProgress.h"

#include <QProcess>

#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

using namespace GlobalMethodes;

namespace {

struct stat statOf(const QString& file)
{
    struct stat st {};
    EXPECT_EQ(::lstat(QFile::encodeName(file).constData(), &st), 0) << file.toStdString();
    return st;
}

bool sameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Access and modification times apart from each other and from now, to the nanosecond.
void setTimes(const QString& file)
{
    const timespec times[2] = {{946684800, 111111111}, {981173106, 222222222}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);
}

QStringList entries(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

class InPlaceBackupTest : public WriterTest
{
protected:
    void SetUp() override
    {
        WriterTest::SetUp();
        settings.SwitchOptionsAllwaysBackup = true;
        settings.SwitchPreserveDates = false; // the new file's own dates tell it from the old one
    }

    void TearDown() override
    {
        if (WindowProgress* sheet = WindowProgress::existingInstance())
            sheet->closeSheet();
        WriterTest::TearDown();
    }

    // The photo as a batch or a save finds it: tags to write over, its own mode and dates.
    QString photo(const QString& relative)
    {
        const QString file = picture(relative, {"-EXIF:Artist=Ann", "-XMP-dc:Title=Old"});
        EXPECT_EQ(::chmod(QFile::encodeName(file).constData(), 0640), 0);
        setTimes(file);
        return file;
    }

    static WriteOutcome editorSave(const QString& file, const QString& assignment)
    {
        return DestinationWriter::write(
            file, PreservedDates::read(file),
            [&](const QStringList& output, const QString& f) {
                return QStringList{assignment} + output + QStringList{"--", f};
            },
            DestinationWriter::WriteOptions::editorSave());
    }

    // After the write: the backup holds the old file's bytes, dates and mode under an inode
    // of its own, the only name of it.
    void expectBackupOf(const QString& backup, const QByteArray& oldBytes, const struct stat& old,
                        const QString& newFile)
    {
        const struct stat b = statOf(backup);
        const struct stat n = statOf(newFile);
        EXPECT_EQ(bytes(backup), oldBytes);
        EXPECT_TRUE(S_ISREG(b.st_mode));
        EXPECT_EQ(b.st_mode & 07777, old.st_mode & 07777);
        EXPECT_EQ(b.st_uid, old.st_uid);
        EXPECT_EQ(b.st_gid, old.st_gid);
        EXPECT_TRUE(sameTime(b.st_mtim, old.st_mtim));
        EXPECT_TRUE(sameTime(b.st_atim, old.st_atim));
        EXPECT_NE(b.st_ino, n.st_ino);
        EXPECT_EQ(b.st_nlink, nlink_t(1));
    }
};

// Every way a file is written in place, with the backup linked and with each refusal of a
// link: the backup is the old file, the new file another, and a second write leaves the backup.
TEST_F(InPlaceBackupTest, TheBackupIsTheOldFileApartFromTheNewOne)
{
    REQUIRE_EXIFTOOL();
    struct Writer
    {
        const char* name;
        std::function<WriteOutcome(const QString&, int)> write; // file, the write's number
    };
    const Writer writers[] = {
        {"batch Remove (ExifTool replaces the file)",
         [&](const QString& file, int) {
             options.SwitchRemoveExif = true;
             return RemoveAll(batch, file);
         }},
        {"editor save (the hidden output replaces the file)",
         [](const QString& file, int n) { return editorSave(file, QString("-EXIF:Artist=Bea%1").arg(n)); }},
    };
    const struct
    {
        const char* name;
        int error; // 0: links are made
    } links[] = {{"linked", 0}, {"no hard links here (EPERM)", EPERM}, {"another mount (EXDEV)", EXDEV},
                 {"link limit (EMLINK)", EMLINK}};
    int n = 0;
    for (const Writer& writer : writers) {
        for (const auto& link : links) {
            SCOPED_TRACE(std::string(writer.name) + ", " + link.name);
            const QString folderName = QString("w%1").arg(++n);
            const QString file = photo(folderName + "/p.jpg");
            const QString backup = path(folderName + "/Original_p.jpg");
            const QByteArray oldBytes = bytes(file);
            const struct stat old = statOf(file);

            std::optional<TestSupport::FailingLinks> failing;
            if (link.error)
                failing.emplace(link.error);
            WriteOutcome outcome;
            {
                const TestSupport::CountedCalls calls(path(folderName));
                outcome = writer.write(file, 1);
                ASSERT_TRUE(outcome.written()) << outcome.message.toStdString();
                if (link.error) {
                    EXPECT_GE(failing->attempts(), 1);
                    EXPECT_GE(calls.flushesOfFiles(), 1); // the copy, before it takes the name
                } else {
                    EXPECT_EQ(calls.flushesOfFiles(), 0); // no data written, none flushed
                }
                // Not in a batch: the new name is flushed with the save.
                EXPECT_GE(calls.flushesOf(path(folderName)), 1);
            }
            EXPECT_EQ(tag(file, "-EXIF:Artist"), writer.name[0] == 'b' ? "" : "Bea1");
            expectBackupOf(backup, oldBytes, old, file);
            if (link.error)
                EXPECT_NE(statOf(backup).st_ino, old.st_ino); // a copy
            else
                EXPECT_EQ(statOf(backup).st_ino, old.st_ino); // the old file itself
            EXPECT_EQ(entries(path(folderName)), (QStringList{"Original_p.jpg", "p.jpg"}));

            // A second write keeps the backup as the first one left it (reading it above may have
            // moved its access time).
            EXPECT_EQ(tag(backup, "-EXIF:Artist"), "Ann");
            const struct stat kept = statOf(backup);
            ASSERT_TRUE(writer.write(file, 2).written());
            expectBackupOf(backup, oldBytes, kept, file);
            EXPECT_EQ(statOf(backup).st_ino, kept.st_ino);
            EXPECT_EQ(entries(path(folderName)), (QStringList{"Original_p.jpg", "p.jpg"}));
        }
    }
}

// A file that has other names (a hard link in an album folder) gets a copy as its backup: a link
// would share its bytes with the album's file, which another program may write in place.
TEST_F(InPlaceBackupTest, AFileWithOtherNamesIsBackedUpByACopy)
{
    REQUIRE_EXIFTOOL();
    options.SwitchRemoveExif = true;
    const QString file = photo("own/p.jpg");
    folder("album");
    const QString other = path("album/p.jpg");
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(other).constData()), 0);
    const QByteArray oldBytes = bytes(file);
    const struct stat old = statOf(file);

    ASSERT_TRUE(RemoveAll(batch, file).written());
    const QString backup = path("own/Original_p.jpg");
    expectBackupOf(backup, oldBytes, old, file);
    EXPECT_NE(statOf(backup).st_ino, old.st_ino);
    // The album's name still holds the old file (ExifTool replaced only the name written).
    EXPECT_EQ(statOf(other).st_ino, old.st_ino);
    {
        QFile album(other);
        ASSERT_TRUE(album.open(QIODevice::ReadWrite));
        album.write("written in place by another program");
    }
    EXPECT_EQ(bytes(backup), oldBytes);
}

// A write that replaces nothing (nothing there to remove; only the file's date set, which
// ExifTool does on the file itself) leaves a backup that is still a file of its own with the old
// date, not a second name of a file that goes on changing.
TEST_F(InPlaceBackupTest, AWriteThatReplacesNothingStillLeavesABackupOfItsOwn)
{
    REQUIRE_EXIFTOOL();
    const struct
    {
        const char* name;
        std::function<WriteOutcome(const QString&)> write;
        bool dateChanged;
    } cases[] = {
        {"nothing to remove",
         [&](const QString& file) {
             options.SwitchRemoveGPS = true;
             return RemoveAll(batch, file);
         },
         false},
        {"only the file's date set",
         [](const QString& file) {
             return DestinationWriter::write(file, PreservedDates::read(file),
                                             [](const QStringList& output, const QString& f) {
                                                 return QStringList{"-FileModifyDate=2010:01:02 03:04:05"} + output
                                                        + QStringList{"--", f};
                                             });
         },
         true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folderName = QString("c%1").arg(++n);
        const QString file = photo(folderName + "/p.jpg");
        const QByteArray oldBytes = bytes(file);
        const struct stat old = statOf(file);
        const WriteOutcome outcome = c.write(file);
        ASSERT_TRUE(outcome.written()) << outcome.message.toStdString();
        EXPECT_EQ(statOf(file).st_ino, old.st_ino); // ExifTool left the file where it was
        EXPECT_EQ(modified(file) != modified(path(folderName + "/Original_p.jpg")), c.dateChanged);
        expectBackupOf(path(folderName + "/Original_p.jpg"), oldBytes, old, file);
        EXPECT_EQ(entries(path(folderName)), (QStringList{"Original_p.jpg", "p.jpg"}));
    }
}

// A batch makes its backups without flushing anything per file and flushes each folder once, at
// its end, so they are on disk when it reports done.
TEST_F(InPlaceBackupTest, ABatchFlushesEachFolderOnceAtItsEnd)
{
    REQUIRE_EXIFTOOL();
    options.page = 1;
    options.SwitchRemoveExif = true;
    QStringList files;
    for (const char* name : {"a/1.jpg", "a/2.jpg", "a/3.jpg", "b/1.jpg", "b/2.jpg"})
        files << photo(name);
    QList<QByteArray> before;
    for (const QString& file : files)
        before << bytes(file);

    const TestSupport::CountedCalls calls(root);
    InitiateBatch(files);

    EXPECT_EQ(calls.flushesOfFiles(), 0);
    EXPECT_EQ(calls.flushesOf(path("a")), 1);
    EXPECT_EQ(calls.flushesOf(path("b")), 1);
    for (int i = 0; i < files.size(); ++i) {
        const QFileInfo info(files.at(i));
        const QString backup = info.dir().filePath("Original_" + info.fileName());
        EXPECT_EQ(bytes(backup), before.at(i)) << backup.toStdString();
        EXPECT_EQ(tag(files.at(i), "-EXIF:Artist"), "");
        EXPECT_NE(statOf(backup).st_ino, statOf(files.at(i)).st_ino);
    }
}

// A batch into a folder that already holds its files' names writes through hidden outputs and
// removes what interrupted writes left there; it lists that folder once, not once per file, and
// still keeps what another process is writing.
TEST_F(InPlaceBackupTest, ABatchListsAFolderOnceForWhatInterruptedWritesLeft)
{
    REQUIRE_EXIFTOOL();
    options.page = 1;
    options.SwitchRemoveExif = true;
    settings.SwitchSaveToTargetFolder = true;
    SettargetFolder = folder("target");
    QStringList files;
    for (int i = 0; i < 12; ++i) {
        const QString name = QString("p%1.jpg").arg(i);
        files << photo("own/" + name);
        QFile::copy(files.last(), path("target/" + name));
    }
    for (int i = 0; i < 30; ++i)
        TestSupport::makeImage(path(QString("target/other%1.jpg").arg(i)));
    const auto hidden = [&](const QString& name, qint64 pid) {
        const QString at = path(QString("target/.%1.%2-1.quorvel-tmp").arg(name).arg(pid));
        QFile f(at);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("half");
        return QFileInfo(at).fileName();
    };
    QProcess killed;
    killed.start("sleep", {"60"});
    ASSERT_TRUE(killed.waitForStarted());
    const qint64 killedPid = killed.processId();
    ASSERT_EQ(::kill(pid_t(killedPid), SIGKILL), 0);
    ASSERT_TRUE(killed.waitForFinished());
    QProcess running;
    running.start("sleep", {"60"});
    ASSERT_TRUE(running.waitForStarted());
    const QString stale = hidden("p3.jpg", killedPid);
    const QString live = hidden("p5.jpg", running.processId());
    const QString staleLater = hidden("p11.jpg", killedPid); // the batch's last file
    // A name holding a line break is found in the listing like any other.
    files << photo("own/p\nbreak.jpg");
    ASSERT_TRUE(QFile::copy(files.last(), path("target/p\nbreak.jpg")));
    const QString staleBreak = hidden("p\nbreak.jpg", killedPid);

    {
        const TestSupport::CountedCalls calls(root);
        InitiateBatch(files);
        EXPECT_EQ(calls.listingsOf(path("target")), 1);
    }
    running.kill();
    running.waitForFinished();
    const QStringList left = entries(path("target"));
    EXPECT_FALSE(left.contains(stale));
    EXPECT_FALSE(left.contains(staleLater));
    EXPECT_FALSE(left.contains(staleBreak));
    EXPECT_TRUE(left.contains(live));
    EXPECT_EQ(left.size(), 13 + 30 + 1);
    for (const QString& file : files)
        EXPECT_EQ(tag(path("target/" + QFileInfo(file).fileName()), "-EXIF:Artist"), "");
}

} // namespace
