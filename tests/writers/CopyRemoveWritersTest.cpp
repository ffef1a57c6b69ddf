// Plain literals keep the case tables readable; the source is UTF-8, as QString reads them.
#undef QT_NO_CAST_FROM_ASCII

#include "WriterFixture.h"

#include <QColorSpace>
#include <QImage>

using namespace GlobalMethodes;

// The fake tool records its argument lists instead of touching any file, so this pins one exact
// run: a single box is set, and a single group argument must come of it.
TEST_F(WriterTest, CopyArgumentsReachExifToolAsGiven)
{
    const QString source = picture("src/source.jpg");
    const QString target = picture("t/-odd name.jpg");
    options.SwitchCopyFileXMP = true;
    TestSupport::FakeToolRecording& tool = useFakeTool();
    const WriteOutcome outcome = CopyAll(batch, source, target);
    ASSERT_EQ(tool.calls().size(), 1);
    // The order carries meaning. ExifTool takes the argument after -TagsFromFile as the source and
    // copies the tags named after that, and "--" ends the options, so what follows is read as a
    // file name.
    EXPECT_EQ(tool.calls().at(0),
              (QStringList{"-overwrite_original", "-TagsFromFile", source, "-xmp:all", "--", target}));
    EXPECT_TRUE(outcome.written());
    EXPECT_EQ(outcome.text(), "1");
}

// A copy with the fixture's own settings rewrites the target where it lies. The backup must hold
// the old content, and both files must carry the old date, although both were written during the
// call.
TEST_F(WriterTest, CopyInPlaceWithBackupKeepsDatesAndOnlyTheChosenGroups)
{
    REQUIRE_EXIFTOOL();
    const QString source = picture("src/source.jpg", {"-XMP-dc:Title=From source", "-EXIF:Artist=Source artist"});
    const QString target = picture("t/photo.jpg");
    // Read before the write, because the backup is later compared with the target as it was, byte
    // for byte.
    const QByteArray before = bytes(target);
    options.SwitchCopyFileXMP = true;

    const WriteOutcome outcome = CopyAll(batch, source, target);
    ASSERT_TRUE(outcome.written()) << outcome.message.toStdString();
    EXPECT_EQ(tag(target, "-XMP:Title"), "From source");
    // The source does have an Artist, but the EXIF box is off, so the tag must not arrive. tag()
    // gives an empty string for a tag the file lacks.
    EXPECT_EQ(tag(target, "-EXIF:Artist"), "");
    EXPECT_EQ(modified(target), oldDate);

    const QString backup = path("t/Original_photo.jpg");
    EXPECT_EQ(bytes(backup), before);
    EXPECT_EQ(modified(backup), oldDate);
    EXPECT_EQ(tag(source, "-XMP:Title"), "From source"); // the source is only read
}

// Copying all metadata must bring the colour profile along as well as the EXIF, IPTC and XMP
// groups, so the source gets one tag of each kind.
TEST_F(WriterTest, CopyAllMetadataCarriesTheIccProfile)
{
    REQUIRE_EXIFTOOL();
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // Qt writes the colour space into the saved JPEG as an ICC profile, which is how the source
    // comes to have one.
    image.setColorSpace(QColorSpace(QColorSpace::AdobeRgb));
    const QString source = path("source.jpg");
    ASSERT_TRUE(image.save(source));
    ASSERT_EQ(TestSupport::exiftoolWrite(source, {"-EXIF:Artist=A", "-IPTC:Keywords=k", "-XMP-dc:Title=T"}), 0);
    // Without this check the comparison of the two profiles below would also pass if neither file
    // had one, as two empty strings are equal.
    ASSERT_FALSE(tag(source, "-ICC_Profile:ProfileDescription").isEmpty());
    const QString target = picture("t/photo.jpg");
    settings.SwitchOptionsAllwaysBackup = false;
    options.SwitchCopyFileMeta = true;

    ASSERT_TRUE(CopyAll(batch, source, target).written());
    EXPECT_EQ(tag(target, "-ICC_Profile:ProfileDescription"), tag(source, "-ICC_Profile:ProfileDescription"));
    EXPECT_EQ(tag(target, "-EXIF:Artist"), "A");
    EXPECT_EQ(tag(target, "-IPTC:Keywords"), "k");
    EXPECT_EQ(tag(target, "-XMP:Title"), "T");
    EXPECT_FALSE(QFileInfo::exists(path("t/Original_photo.jpg")));
}

// Two ways to have nothing to do: a missing source is told to the user, while a copy without any
// chosen group ends quietly. Neither may start the tool.
TEST_F(WriterTest, CopyWithoutSourceOrGroupsWritesNothing)
{
    const QString a = picture("a.jpg");
    const QString b = picture("b.jpg");
    TestSupport::FakeToolRecording& tool = useFakeTool();
    options.SwitchCopyFileExif = true;
    // An empty path and the path of a file that does not exist count alike as no source. Both
    // calls share one batch, which is what keeps the message from appearing twice.
    EXPECT_FALSE(CopyAll(batch, QString(), a).toolRan);
    EXPECT_FALSE(CopyAll(batch, path("gone.jpg"), b).toolRan);
    EXPECT_EQ(messages, QStringList{"No source file selected"}); // once per batch
    // A fresh batch has not shown the message yet, so the next call brings the count to two.
    batch = WriterBatch();
    CopyAll(batch, QString(), a);
    EXPECT_EQ(messages.size(), 2);

    options.SwitchCopyFileExif = false; // no box: silently nothing
    const WriteOutcome outcome = CopyAll(batch, a, b);
    EXPECT_FALSE(outcome.toolRan);
    // An outcome can be neither run nor failed: a copy with nothing chosen is not an error for the
    // caller to report.
    EXPECT_FALSE(outcome.failed());
    EXPECT_EQ(messages.size(), 2);
    EXPECT_TRUE(tool.calls().isEmpty());
    // The backup setting is untouched here, so a missing backup shows that the call gives up
    // before it copies anything.
    EXPECT_FALSE(QFileInfo::exists(path("Original_b.jpg")));
}

// Unlike the missing source in CopyAll, a removal without any chosen box is reported for each
// call, even within one batch.
TEST_F(WriterTest, RemoveArgumentsAndTheNoBoxMessage)
{
    const QString file = picture("p.jpg");
    TestSupport::FakeToolRecording& tool = useFakeTool();
    RemoveAll(batch, file);
    RemoveAll(batch, file);
    EXPECT_EQ(messages, (QStringList{"First choose which metadata you want to remove.",
                                     "First choose which metadata you want to remove."}));
    EXPECT_TRUE(tool.calls().isEmpty());

    options.SwitchRemoveGPS = true;
    options.SwitchRemoveMakernotes = true;
    RemoveAll(batch, file);
    ASSERT_EQ(tool.calls().size(), 1);
    // Each chosen box adds one argument that deletes by assigning nothing after "=". The two boxes
    // give two such arguments in a single run, not two runs.
    EXPECT_EQ(tool.calls().at(0), (QStringList{"-overwrite_original", "-gps*=", "-MakerNotes:all=", "--", file}));
}

// Removing one group must leave the others and the file date alone. The later steps reuse the same
// file, so each depends on what the earlier ones took away.
TEST_F(WriterTest, RemoveGpsKeepsTheRest)
{
    REQUIRE_EXIFTOOL();
    const QString file = picture("p.jpg", {"-EXIF:GPSLatitude=10", "-EXIF:GPSLatitudeRef=N", "-EXIF:Artist=Me"});
    options.SwitchRemoveGPS = true;
    ASSERT_TRUE(RemoveAll(batch, file).written());
    EXPECT_EQ(tag(file, "-GPSLatitude"), "");
    EXPECT_EQ(tag(file, "-EXIF:Artist"), "Me");
    EXPECT_EQ(modified(file), oldDate);

    // Nothing left to remove is not a failure.
    const WriteOutcome again = RemoveAll(batch, file);
    EXPECT_TRUE(again.written()) << again.message.toStdString();

    // Without "Preserve original file date" the write's own time stays.
    settings.SwitchPreserveDates = false;
    options.SwitchRemoveGPS = false;
    // The GPS tags are already gone, so a different box is chosen that still finds the Artist to
    // remove and really rewrites the file.
    options.SwitchRemoveAllMetadata = true;
    ASSERT_TRUE(RemoveAll(batch, file).written());
    // The new time is that of the test run and cannot be known exactly. A margin of ten years is
    // enough to tell it from oldDate.
    EXPECT_GT(modified(file), oldDate.addYears(10));
}

TEST_F(WriterTest, FailingFileIsReportedAndLeftUntouched)
{
    REQUIRE_EXIFTOOL();
    const QString file = path("not a picture.jpg");
    {
        // The inner block ends the life of the QFile, which closes and flushes it before its date
        // is set and the tool reads it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("just some text\n");
    }
    // This has to follow the closing of the file, since writing the content sets a new
    // modification time.
    setModified(file, oldDate);
    options.SwitchRemoveAllMetadata = true;
    const WriteOutcome outcome = RemoveAll(batch, file);
    EXPECT_TRUE(outcome.failed());
    EXPECT_TRUE(outcome.message.contains("Not a valid JPG")) << outcome.message.toStdString();
    EXPECT_EQ(bytes(file), QByteArray("just some text\n"));
    EXPECT_EQ(modified(file), oldDate);
    EXPECT_FALSE(QFileInfo::exists(path("Original_not a picture.jpg"))); // no stray backup
}

TEST_F(WriterTest, NamesThatAShellWouldReadReachExifToolIntact)
{
    REQUIRE_EXIFTOOL();
    // Quotes, a command substitution, backticks, a wildcard, spaces and non-ASCII letters are each
    // changed or acted on by a shell. If the name passes through one, the file is not found or a
    // file named "pwned" appears.
    const QString name = "it's \"quoted\" $(touch pwned) `x` ü ß 名前 *.jpg";
    const QString file = picture("odd folder 'x' $(y)/" + name, {"-EXIF:Artist=Me", "-EXIF:GPSLatitude=1"});
    options.SwitchRemoveGPS = true;
    const WriteOutcome outcome = RemoveAll(batch, file);
    ASSERT_TRUE(outcome.written()) << outcome.message.toStdString();
    EXPECT_EQ(tag(file, "-GPSLatitude"), "");
    EXPECT_EQ(tag(file, "-EXIF:Artist"), "Me");
    EXPECT_TRUE(QFileInfo::exists(path("odd folder 'x' $(y)/Original_" + name)));
    EXPECT_FALSE(QFileInfo::exists(path("pwned")));
    EXPECT_FALSE(QFileInfo::exists(path("odd folder 'x' $(y)/pwned")));
    // A relative path looks in the working directory of the test itself, where a command started
    // from here would most likely leave its file.
    EXPECT_FALSE(QFileInfo::exists("pwned"));
}

// Two rules in turn: a backup that is already there is never replaced and does not stop the write,
// but a backup that fails does stop it.
TEST_F(WriterTest, BackupRules)
{
    REQUIRE_EXIFTOOL();
    const QString file = picture("p.jpg", {"-EXIF:Artist=First"});
    const QString backup = path("Original_p.jpg");
    {
        QFile f(backup);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("an older backup");
    }
    // A date of its own lets the test notice a backup that was rewritten with the same bytes or
    // merely had its time changed.
    const QDateTime backupDate(QDate(1999, 1, 1), QTime(0, 0), Qt::LocalTime);
    setModified(backup, backupDate);
    options.SwitchRemoveAllMetadata = true;

    // An existing backup is left as it is, with its own dates, and the write goes on.
    ASSERT_TRUE(RemoveAll(batch, file).written());
    EXPECT_EQ(bytes(backup), QByteArray("an older backup"));
    EXPECT_EQ(modified(backup), backupDate);
    EXPECT_EQ(tag(file, "-EXIF:Artist"), "");

    // A backup that cannot be made means the file is not overwritten.
    ASSERT_EQ(TestSupport::exiftoolWrite(file, {"-EXIF:Artist=Second"}), 0);
    // The hook stands in for the copying step and reports failure without touching the disk, so
    // the refusal does not depend on file permissions.
    WriterHooks::current().copyBackup = [](const QString&, const QString&) { return BackupResult::Failed; };
    const WriteOutcome refused = RemoveAll(batch, file);
    EXPECT_TRUE(refused.failed());
    // The refusal counts as failed although the tool never ran, so toolRan alone does not tell a
    // failure from having nothing to do.
    EXPECT_FALSE(refused.toolRan);
    EXPECT_EQ(tag(file, "-EXIF:Artist"), "Second");
}

// Revealing needs both the user's setting and the global flag that marks the end of the work. With
// the setting alone, the first file is written and not shown.
TEST_F(WriterTest, RevealOnlyTheLastFileWhenAsked)
{
    const QString a = picture("a.jpg");
    const QString b = picture("b.jpg");
    useFakeTool();
    options.SwitchRemoveXMP = true;
    settings.SwitchShowInFinder = true;
    RemoveAll(batch, a);
    EXPECT_TRUE(revealed.isEmpty());
    ShowInFinderWhenFinished = true;
    RemoveAll(batch, b);
    // The list holds b by itself: a, written before the flag was set, is not caught up on.
    EXPECT_EQ(revealed, QStringList{b});
    settings.SwitchShowInFinder = false;
    RemoveAll(batch, b);
    EXPECT_EQ(revealed.size(), 1);
}

TEST_F(WriterTest, SourceInfoIsTheGroupedListing)
{
    const QString file = picture("s p.jpg");
    TestSupport::FakeToolRecording& tool = useFakeTool();
    tool.setStdout("---- EXIF ----\nArtist : Me\n");
    // The tool's output is handed back unchanged, down to the final line break.
    EXPECT_EQ(GetSourceInfo(file), "---- EXIF ----\nArtist : Me\n");
    ASSERT_EQ(tool.calls().size(), 1);
    EXPECT_EQ(tool.calls().at(0), (QStringList{"-g", "--", file}));
}

TEST_F(WriterTest, SourceInfoFromTheRealExifTool)
{
    REQUIRE_EXIFTOOL();
    const QString file = picture("s p.jpg", {"-EXIF:Artist=Listed"});
    const QString listing = GetSourceInfo(file);
    // The full listing depends on the file and the installed ExifTool, so just the group heading
    // and the value written above are looked for.
    EXPECT_TRUE(listing.contains("---- EXIF ----")) << listing.toStdString();
    EXPECT_TRUE(listing.contains("Listed"));
}
