// Plain literals keep the case tables readable; the source is UTF-8, as QString reads them.
#undef QT_NO_CAST_FROM_ASCII

#include "WriterFixture.h"

#include "batch/DestinationWriter.h"
#include "platform/KnownFolders.h"

#include <QProcess>
#include <QRegularExpression>

#include <unistd.h>

using namespace GlobalMethodes;

// Checks where RemoveAll and CopyAll put their result: over the file itself, in a configured
// target folder, or in a folder the user is asked for. A test sets the shared settings, options
// and SettargetFolder, queues replies in answers, runs writes with the fixture's batch, then
// compares the WriteOutcome, the files on disk and askedFrom. Tests that look at written tags need
// the real ExifTool, while those about arguments or questions use a fake that records its calls
// and writes nothing. The batch remembers a chosen folder between files, so a test that wants a
// fresh question assigns a new WriterBatch.
TEST_F(WriterTest, TargetFolderGetsACopyAndTheFileStays)
{
    REQUIRE_EXIFTOOL();
    const QString file = picture("own/p.jpg", {"-EXIF:Artist=Me"});
    const QByteArray before = bytes(file);
    // ExifTool expands %d in an output name to the source's directory, so this folder only
    // receives the copy if its name reaches the tool as plain text.
    const QString out = folder("out 100%d");
    settings.SwitchSaveToTargetFolder = true;
    SettargetFolder = out;
    options.SwitchRemoveAllMetadata = true;

    const WriteOutcome outcome = RemoveAll(batch, file);
    ASSERT_TRUE(outcome.written()) << outcome.message.toStdString();
    EXPECT_EQ(outcome.writtenFile, out + "/p.jpg");
    EXPECT_EQ(tag(out + "/p.jpg", "-EXIF:Artist"), "");
    EXPECT_EQ(modified(out + "/p.jpg"), oldDate);
    EXPECT_EQ(bytes(file), before);
    EXPECT_FALSE(QFileInfo::exists(path("own/Original_p.jpg"))); // no backup when the file is not rewritten
    EXPECT_FALSE(QFileInfo::exists(out + "/Original_p.jpg"));
    // The folder the write settled on is also left in the shared targetFolder.
    EXPECT_EQ(targetFolder, out);
}

TEST_F(WriterTest, OutputArgumentsForAnotherFolder)
{
    const QString file = picture("own/p.jpg");
    const QString out = folder("out");
    settings.SwitchSaveToTargetFolder = true;
    SettargetFolder = out;
    options.SwitchRemoveXMP = true;
    TestSupport::FakeToolRecording& tool = useFakeTool();
    // Nothing in out is called p.jpg yet, so this call is expected to hand ExifTool the folder
    // itself after -o.
    RemoveAll(batch, file);
    // Takes the name in the target folder, which turns the next write into a replacement that goes
    // through a hidden file.
    picture("out/p.jpg");
    RemoveAll(batch, file); // the fake writes nothing, so this one cannot replace and reports it
    ASSERT_EQ(tool.calls().size(), 2);
    EXPECT_EQ(tool.calls().at(0), (QStringList{"-o", out, "-xmp:all=", "--", file}));
    QStringList second = tool.calls().at(1);
    ASSERT_EQ(second.size(), 5);
    // The hidden name is a dot, the file's name, this process's id and a number, such as
    // .p.jpg.4242-1.quorvel-tmp for process 4242. Only the number is left open; the rest is
    // escaped because its dots would otherwise match any character.
    EXPECT_TRUE(QRegularExpression(QRegularExpression::anchoredPattern(
                                       QRegularExpression::escape(out + "/.p.jpg." + QString::number(::getpid()) + "-")
                                       + "[0-9]+\\.quorvel-tmp"))
                    .match(second.at(1))
                    .hasMatch())
        << second.at(1).toStdString();
    // With the one varying argument checked and overwritten, the whole list can be compared
    // exactly, order included.
    second[1] = "<hidden output>";
    EXPECT_EQ(second, (QStringList{"-o", "<hidden output>", "-xmp:all=", "--", file}));
}

TEST_F(WriterTest, ExistingFileInAnotherFolderIsReplacedOnlyAfterSuccess)
{
    REQUIRE_EXIFTOOL();
    const QString file = picture("own/p.jpg", {"-EXIF:Artist=New"});
    const QString real = folder("real out");
    const QString old = picture("real out/p.jpg", {"-EXIF:Artist=Old"});
    // The target is reached through a link, so the replacement has to happen in the real folder
    // without turning the link into something else.
    ASSERT_TRUE(QFile::link(real, path("linked out")));
    settings.SwitchSaveToTargetFolder = true;
    SettargetFolder = path("linked out");
    options.SwitchCopyFileExif = true;
    const QString source = picture("src.jpg", {"-EXIF:Copyright=C"});

    const WriteOutcome outcome = CopyAll(batch, source, file);
    ASSERT_TRUE(outcome.written()) << outcome.message.toStdString();
    EXPECT_EQ(tag(old, "-EXIF:Artist"), "New");
    EXPECT_EQ(tag(old, "-EXIF:Copyright"), "C");
    EXPECT_EQ(modified(old), oldDate);
    EXPECT_EQ(tag(file, "-EXIF:Copyright"), ""); // the file itself is not written
    EXPECT_TRUE(QFileInfo(path("linked out")).isSymLink());
    // QDir::Hidden is needed for a leftover hidden output to show up in this list.
    EXPECT_EQ(QDir(real).entryList(QDir::Files | QDir::Hidden), QStringList{"p.jpg"});

    // A failing write leaves the old file there as it was.
    const QString bad = path("own2/p.jpg");
    QDir().mkpath(path("own2"));
    {
        // The inner scope closes the file, so its text is on disk before CopyAll reads it. Being
        // named p.jpg too, it aims at the same existing file in the target folder.
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("text, not a picture");
    }
    const QByteArray kept = bytes(old);
    const WriteOutcome failed = CopyAll(batch, source, bad);
    EXPECT_TRUE(failed.failed());
    EXPECT_EQ(bytes(old), kept);
    EXPECT_EQ(QDir(real).entryList(QDir::Files | QDir::Hidden), QStringList{"p.jpg"});
}

TEST_F(WriterTest, TargetFolderThatIsTheOwnFolderThroughALinkWritesInPlace)
{
    REQUIRE_EXIFTOOL();
    const QString file = picture("own/p.jpg", {"-EXIF:Artist=Me"});
    const QByteArray before = bytes(file);
    // The two paths differ as text but name one folder. Treating it as another folder would make
    // the file its own replacement target and skip the backup.
    ASSERT_TRUE(QFile::link(path("own"), path("link to own")));
    settings.SwitchSaveToTargetFolder = true;
    SettargetFolder = path("link to own");
    options.SwitchRemoveAllMetadata = true;

    const WriteOutcome outcome = RemoveAll(batch, file);
    ASSERT_TRUE(outcome.written()) << outcome.message.toStdString();
    EXPECT_EQ(tag(file, "-EXIF:Artist"), "");
    // A backup is made only when the file itself is rewritten, so its presence shows that the
    // in-place route was taken.
    EXPECT_EQ(bytes(path("own/Original_p.jpg")), before);
}

TEST_F(WriterTest, TargetFolderThatIsTheOwnFolderUnderAnotherMountWritesInPlace)
{
    REQUIRE_EXIFTOOL();
    const QString file = picture("own/p.jpg", {"-EXIF:Artist=Me"});
    const QByteArray before = bytes(file);
    const QString mounted = folder("mounted own");
    // Resolving links cannot show that a bind mount is the same folder, since both paths are
    // already real ones. This covers what the link test above cannot.
    QProcess mount;
    mount.start(QStringLiteral("mount"), {QStringLiteral("--bind"), path("own"), mounted});
    if (!mount.waitForFinished() || mount.exitStatus() != QProcess::NormalExit || mount.exitCode() != 0)
        GTEST_SKIP() << "a bind mount needs privileges this run does not have";
    // The destructor unmounts even when an ASSERT leaves the test early, and it runs before the
    // fixture is torn down, while the folder is still mounted over.
    struct Unmount
    {
        QString at;
        ~Unmount() { QProcess::execute(QStringLiteral("umount"), {at}); }
    } unmount{mounted};
    settings.SwitchSaveToTargetFolder = true;
    SettargetFolder = mounted;
    options.SwitchRemoveAllMetadata = true;

    const WriteOutcome outcome = RemoveAll(batch, file);
    ASSERT_TRUE(outcome.written()) << outcome.message.toStdString();
    // The outcome names the file by its own path, not by the path under the mount.
    EXPECT_EQ(outcome.writtenFile, file);
    EXPECT_EQ(tag(file, "-EXIF:Artist"), "");
    EXPECT_EQ(bytes(path("own/Original_p.jpg")), before);
}

TEST_F(WriterTest, AlwaysAskAsksOncePerBatchAndCancelSkipsOneFile)
{
    REQUIRE_EXIFTOOL();
    QStringList files;
    for (int i = 0; i < 4; ++i)
        files << picture(QString("in/f%1.jpg").arg(i), {"-EXIF:Artist=Me"});
    const QString chosen = folder("chosen");
    settings.SwitchAlwaysaskfordestinationfolder = true;
    settings.SwitchSaveToSameSolder = false;
    options.SwitchRemoveAllMetadata = true;
    // An empty reply stands for cancelling. f0 uses it up and is skipped, f1 asks again and gets
    // the chosen folder, and f2 and f3 reuse that folder, which makes two questions for four
    // files.
    answers = {QString(), chosen};

    QList<WriteOutcome> outcomes;
    for (const QString& f : files)
        outcomes << RemoveAll(batch, f);
    EXPECT_EQ(askedFrom, (QStringList{path("in"), path("in")}));
    EXPECT_FALSE(outcomes.at(0).written());
    // Cancelling is a third result: neither written nor failed.
    EXPECT_FALSE(outcomes.at(0).failed());
    EXPECT_FALSE(QFileInfo::exists(chosen + "/f0.jpg"));
    for (int i = 1; i < 4; ++i) {
        EXPECT_TRUE(outcomes.at(i).written()) << i;
        EXPECT_TRUE(QFileInfo::exists(chosen + QString("/f%1.jpg").arg(i))) << i;
    }
    EXPECT_TRUE(messages.isEmpty());

    // The next batch asks again; answering with the files' own folder writes them in place.
    batch = WriterBatch();
    answers = {path("in")};
    ASSERT_TRUE(RemoveAll(batch, files.at(0)).written());
    // Two questions from the first batch plus one from the new batch.
    EXPECT_EQ(askedFrom.size(), 3);
    EXPECT_EQ(tag(files.at(0), "-EXIF:Artist"), "");
    EXPECT_TRUE(QFileInfo::exists(path("in/Original_f0.jpg")));
}

TEST_F(WriterTest, UnusableTargetFolderAndPhotosImportsAsk)
{
    const QString file = picture("own/p.jpg");
    useFakeTool();
    options.SwitchRemoveXMP = true;
    settings.SwitchSaveToTargetFolder = true;
    SettargetFolder = path("no such folder");
    RemoveAll(batch, file); // cancelled
    EXPECT_EQ(askedFrom, QStringList{path("own")});

    const QString temporary = KnownFolders::privateTemporaryPath();
    // With an empty path, the image below would be created as /import.jpg at the top of the file
    // system.
    ASSERT_FALSE(temporary.isEmpty());
    const QString imported = TestSupport::makeImage(temporary + "/import.jpg");
    // This target folder exists and would do for an ordinary file, so the question that follows is
    // due to where the picture lies.
    SettargetFolder = folder("target");
    RemoveAll(batch, imported);
    EXPECT_EQ(askedFrom.last(), KnownFolders::pictures());
    QFile::remove(imported);
}

TEST_F(WriterTest, FoldersAndSourcesWithPercentFormats)
{
    REQUIRE_EXIFTOOL();
    // ExifTool expands format codes in the name of a file to copy tags from as well, so the source
    // needs the same care as the output.
    const QString source = picture("src %d %f/50%e.jpg", {"-EXIF:Artist=From source"});
    const QString file = picture("own %d/p%f.jpg");
    const QString out = folder("out 100%d");
    // Occupies the target name, so the first write has to replace a file. Further down it is
    // removed and the same write repeated with the name free.
    picture("out 100%d/p%f.jpg", {"-EXIF:Artist=Old"});
    settings.SwitchSaveToTargetFolder = true;
    SettargetFolder = out;
    options.SwitchCopyFileExif = true;

    const WriteOutcome outcome = CopyAll(batch, source, file);
    ASSERT_TRUE(outcome.written()) << outcome.message.toStdString();
    EXPECT_EQ(tag(out + "/p%f.jpg", "-EXIF:Artist"), "From source");
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList{"p%f.jpg"});
    // Nothing was written anywhere ExifTool's formats would have pointed to.
    EXPECT_EQ(QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{"out 100%d", "own %d", "src %d %f"}));
    EXPECT_TRUE(QDir(KnownFolders::privateTemporaryPath() + "/links").isEmpty());

    QFile::remove(out + "/p%f.jpg");
    ASSERT_TRUE(CopyAll(batch, source, file).written());
    EXPECT_EQ(tag(out + "/p%f.jpg", "-EXIF:Artist"), "From source");
}

TEST_F(WriterTest, CopyNumberCodesInFolderAndFileNames)
{
    REQUIRE_EXIFTOOL();
    // ExifTool's %c stands for a copy number that is empty while the name is free, so an unescaped
    // "out %c" would become "out ".
    const QString out = folder("out %c");
    settings.SwitchSaveToTargetFolder = true;
    SettargetFolder = out;
    options.SwitchRemoveAllMetadata = true;
    struct Case
    {
        const char* what;
        QString file;
        bool taken;
    };
    // Crosses two conditions: whether the file name itself holds a copy number code, and whether
    // that name is already taken in the target folder.
    const Case cases[] = {
        {"plain name, free", "own/p.jpg", false},
        {"plain name, taken", "own/q.jpg", true},
        {"copy number in the name, free", "own/r%c.jpg", false},
        {"copy number in the name, taken", "own/s%-2C.jpg", true},
    };
    QStringList expected;
    for (const Case& c : cases) {
        const QString file = picture(c.file, {"-EXIF:Artist=Me"});
        const QString name = QFileInfo(file).fileName();
        if (c.taken)
            picture("out %c/" + name, {"-EXIF:Artist=Old"});
        const WriteOutcome outcome = RemoveAll(batch, file);
        ASSERT_TRUE(outcome.written()) << c.what << ": " << outcome.message.toStdString();
        EXPECT_EQ(outcome.writtenFile, out + "/" + name) << c.what;
        EXPECT_TRUE(QFileInfo::exists(outcome.writtenFile)) << c.what;
        EXPECT_EQ(tag(outcome.writtenFile, "-EXIF:Artist"), "") << c.what;
        EXPECT_EQ(modified(outcome.writtenFile), oldDate) << c.what;
        // The original keeps its tag in every case, as the result belongs in the other folder.
        EXPECT_EQ(tag(file, "-EXIF:Artist"), "Me") << c.what;
        expected.append(name);
    }
    // The listing is sorted by name. The four names differ in their first letter, so a plain sort
    // gives the same order.
    expected.sort();
    // Nothing went to "out " or to a renumbered name, and no hidden output is left.
    EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name), expected);
    EXPECT_EQ(QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{"out %c", "own"}));
}

TEST_F(WriterTest, FolderChosenEarlierThatIsGoneFailsWithoutWriting)
{
    const QString file = picture("own/p.jpg");
    TestSupport::FakeToolRecording& tool = useFakeTool();
    settings.SwitchAlwaysaskfordestinationfolder = true;
    // Puts the batch in the state left by an earlier answer, with a folder that was never created.
    batch.TargetFolderForAskingFolder = path("gone");
    options.SwitchRemoveXMP = true;
    const WriteOutcome outcome = RemoveAll(batch, file);
    EXPECT_TRUE(outcome.failed());
    EXPECT_TRUE(outcome.message.contains("does not exist"));
    EXPECT_TRUE(tool.calls().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path("gone")));
    // A remembered folder that has vanished ends in a failure and not in a second question.
    EXPECT_TRUE(askedFrom.isEmpty());
}

// A batch looks at the desktop's folders once, but the settings and the folders written in are
// still taken as they are for every file: a choice changed between two files, a target folder
// made after the first one asked, a Photos import reached through a link.
TEST_F(WriterTest, InOneBatchEveryFileFollowsTheSettingsAndFoldersAsTheyAreThen)
{
    const QString first = picture("own/first.jpg");
    const QString second = picture("own/second.jpg");
    const QString third = picture("own/third.jpg");
    TestSupport::FakeToolRecording& tool = useFakeTool();
    options.SwitchRemoveXMP = true;
    const QString temporary = KnownFolders::privateTemporaryPath();
    ASSERT_FALSE(temporary.isEmpty());
    const QString imported = TestSupport::makeImage(temporary + "/import.jpg");
    ASSERT_TRUE(QFile::link(temporary, path("imports")));

    // Held in a named variable so that it lives until the test ends and spans each write below.
    const DestinationWriter::BatchFolders folders;
    // In place, with its backup.
    ASSERT_TRUE(RemoveAll(batch, first).written());
    EXPECT_TRUE(QFileInfo::exists(path("own/Original_first.jpg")));
    // "Always save to target folder" chosen now, with a folder that is not there yet: asked.
    settings.SwitchSaveToTargetFolder = true;
    // path only builds the name; the folder is not created until folder is called further down.
    SettargetFolder = path("target");
    // No reply is queued, so the question counts as cancelled and the file is left unwritten.
    EXPECT_FALSE(RemoveAll(batch, second).written());
    EXPECT_EQ(askedFrom, QStringList{path("own")});
    // Once the folder is made, the next file goes there as a copy.
    folder("target");
    ASSERT_TRUE(RemoveAll(batch, third).written());
    EXPECT_EQ(askedFrom.size(), 1);
    // The fake creates no copy, so the recorded output arguments are what shows where this file
    // was sent.
    EXPECT_EQ(tool.calls().last().mid(0, 2), (QStringList{"-o", path("target")}));
    EXPECT_FALSE(QFileInfo::exists(path("own/Original_third.jpg")));
    // A picture of the Photos import, named through a link to the temporary folder, is asked
    // about from Pictures.
    RemoveAll(batch, path("imports/import.jpg"));
    // The path given lies under the test's own folder, so the import is only recognised if the
    // link is resolved first.
    EXPECT_EQ(askedFrom.last(), KnownFolders::pictures());
    QFile::remove(imported);
}
