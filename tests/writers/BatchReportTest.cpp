// Plain literals keep the case tables readable; the source is UTF-8, as QString reads them.
#undef QT_NO_CAST_FROM_ASCII

#include "WriterFixture.h"

#include "batch/InitiateBatch.h"
#include "batch/WindowProgress.h"
#include "batch/WriteReport.h"
#include "main_window/Window1.h"
#include "support/Screenshots.h"

#include <QCheckBox>
#include <QStackedWidget>

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

using namespace GlobalMethodes;

// Checks what a batch tells the user once it is over. The first two tests call
// WriteReport::failures with hand-made outcomes and compare its headline and details. The others
// run InitiateBatch on files in a test folder, then look at three places: the files themselves,
// the messages that were shown, and the sheet that WindowProgress::existingInstance() returns. A
// test chooses its work through shared options, settings and answers, which have to be set before
// InitiateBatch is called.
TEST(WriteReport, FailedFilesAreNamedWithTheirMessages)
{
    auto outcome = [](QString file, WriteOutcome::Status status, QString message = {}) {
        WriteOutcome o;
        o.file = file;
        o.status = status;
        o.message = message;
        return o;
    };
    using S = WriteOutcome::Status;
    // An outcome that is NotWritten and carries no message is neither a failure nor a skip, so
    // there is nothing to report here.
    EXPECT_FALSE(WriteReport::failures(2, {outcome("/a/x.jpg", S::Written), outcome("/a/y.jpg", S::NotWritten)}).any());
    // The number of files is passed apart from the outcomes, and the headline takes its total from
    // it. The messages hold a trailing and an inner line break to show how both are tidied.
    const WriteReport::Failures f = WriteReport::failures(
        4, {outcome("/a/x.jpg", S::Written), outcome("/a/bad 1.jpg", S::Failed, "Error: Not a valid JPG\n"),
            outcome("/b/c.jpg", S::Failed, "line one\nline two"), outcome("/a/y.jpg", S::NotWritten)});
    EXPECT_EQ(f.failed, 2);
    EXPECT_EQ(f.headline, "Processed 4 files, 2 failed:");
    // Each failed file gets one line: the folder is dropped, the end of the message is trimmed and
    // an inner line break becomes a space. So "/b/c.jpg" with "line one\nline two" turns into
    // "c.jpg: line one line two".
    EXPECT_EQ(f.details, "bad 1.jpg: Error: Not a valid JPG\nc.jpg: line one line two");
    // With two failures in the list, this is the message of the first, trimmed and without the
    // file name.
    EXPECT_EQ(f.singleFileMessage, "Error: Not a valid JPG");
    // The third argument adds failures that have no outcome in the list: one listed plus 1 makes
    // the 2 in the headline.
    EXPECT_EQ(WriteReport::failures(3, {outcome("/a/z.jpg", S::Failed)}, 1).headline, "Processed 3 files, 2 failed:");
}

// A skipped file makes a report necessary, yet it is counted apart from the failed ones, and its
// line in the details says "skipped:" before the reason.
TEST(WriteReport, SkippedFilesAreNamedBesideTheFailedOnes)
{
    auto outcome = [](QString file, WriteOutcome::Status status, QString message = {}) {
        WriteOutcome o;
        o.file = file;
        o.status = status;
        o.message = message;
        return o;
    };
    using S = WriteOutcome::Status;
    const WriteReport::Failures skippedOnly =
        WriteReport::failures(2, {outcome("/a/x.jpg", S::Skipped, "no destination chosen"), outcome("/a/y.jpg", S::Written)});
    EXPECT_TRUE(skippedOnly.any());
    // any() is true although failed is 0, so code that asks whether there is something to show
    // must not test failed alone.
    EXPECT_EQ(skippedOnly.failed, 0);
    EXPECT_EQ(skippedOnly.headline, "Processed 2 files, 1 skipped:");
    EXPECT_EQ(skippedOnly.details, "x.jpg: skipped: no destination chosen");
    const WriteReport::Failures both = WriteReport::failures(
        3, {outcome("/a/x.jpg", S::Skipped, "no destination chosen"), outcome("/a/b.jpg", S::Failed, "Error: bad")});
    // The headline puts failed before skipped whatever the order of the outcomes, while the
    // details below keep the order in which the outcomes were given.
    EXPECT_EQ(both.headline, "Processed 3 files, 1 failed, 1 skipped:");
    EXPECT_EQ(both.details, "x.jpg: skipped: no destination chosen\nb.jpg: Error: bad");
}

// Fixture for batches that remove all metadata, the choice a test starts with unless it sets
// another page. It also closes the sheet after each test.
class BatchReportTest : public WriterTest
{
protected:
    void SetUp() override
    {
        // The base goes first, so that the options set below are the ones the test starts with.
        WriterTest::SetUp();
        options.page = 1; // remove
        options.SwitchRemoveAllMetadata = true;
    }
    void TearDown() override
    {
        // The sheet is found through a static function and outlives the batch, so one left open
        // here could be met by the next test. It is closed before the base clears up.
        if (WindowProgress* sheet = WindowProgress::existingInstance())
            sheet->closeSheet();
        WriterTest::TearDown();
    }
    // Makes a file that ExifTool refuses when its name ends in .jpg, since the content is plain
    // text. The file is closed when f goes out of scope, before the caller can use the path.
    QString textFile(const QString& relative)
    {
        QFile f(path(relative));
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has
        // to return a QString.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("plain text\n");
        return path(relative);
    }
};

// The broken file stands between two good ones, so the count of one failure also shows that the
// batch went on after it.
TEST_F(BatchReportTest, SheetNamesTheFilesThatFailed)
{
    REQUIRE_EXIFTOOL();
    const QStringList files{picture("a.jpg", {"-EXIF:Artist=A"}), textFile("broken.jpg"), picture("c.jpg")};
    InitiateBatch(files);
    WindowProgress* sheet = WindowProgress::existingInstance();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->LabelFileInProgress()->text(), "Processed 3 files, 1 failed:");
    ASSERT_NE(sheet->FailedFiles(), nullptr);
    // Only the beginning is compared, as ExifTool's own words may go on after it.
    EXPECT_TRUE(sheet->FailedFiles()->toPlainText().startsWith("broken.jpg: Error: Not a valid JPG"))
        << sheet->FailedFiles()->toPlainText().toStdString();
    EXPECT_TRUE(sheet->ButtonClose()->isVisible());
    EXPECT_EQ(tag(files.at(0), "-EXIF:Artist"), "");
    // A file that failed keeps its content byte for byte, while the one before it has lost its
    // Artist.
    EXPECT_EQ(bytes(files.at(1)), QByteArray("plain text\n"));
    // With several files the sheet does the telling, so no message box may come up as well.
    EXPECT_TRUE(messages.isEmpty());
    TestSupport::saveScreenshot(sheet, "failed-files-sheet");

    // A batch in which everything is written ends as before, on the same sheet.
    InitiateBatch({files.at(0), files.at(2)});
    // The pointer is fetched again after each batch, since a batch can also end with no sheet at
    // all, as a single cancelled file does.
    sheet = WindowProgress::existingInstance();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->LabelFileInProgress()->text(), "Succesfully processed 2 files.");
    // The list from the batch before still exists, so it has to be hidden and not merely left
    // without new text.
    EXPECT_FALSE(sheet->FailedFiles()->isVisible());
}

// Cancelling the folder question leaves the file alone; the sheet says so instead of counting
// it as processed.
TEST_F(BatchReportTest, AFileWithoutADestinationIsReportedAsSkipped)
{
    REQUIRE_EXIFTOOL();
    const QStringList files{picture("in/a.jpg", {"-EXIF:Artist=A"}), picture("in/b.jpg", {"-EXIF:Artist=B"})};
    // Kept to show later that the skipped file was not touched at all.
    const QByteArray before = bytes(files.at(0));
    settings.SwitchAlwaysaskfordestinationfolder = true;
    settings.SwitchSaveToSameSolder = false;
    // The answers are used in the order of the questions: the empty one cancels for a.jpg, the
    // folder is taken for b.jpg. A cancelled question therefore skips one file and does not end
    // the batch.
    answers = {QString(), folder("out")};
    InitiateBatch(files);
    WindowProgress* sheet = WindowProgress::existingInstance();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->LabelFileInProgress()->text(), "Processed 2 files, 1 skipped:");
    ASSERT_NE(sheet->FailedFiles(), nullptr);
    EXPECT_EQ(sheet->FailedFiles()->toPlainText(), "a.jpg: skipped: no destination chosen");
    EXPECT_EQ(bytes(files.at(0)), before);
    EXPECT_EQ(tag(path("out/b.jpg"), "-EXIF:Artist"), "");
    EXPECT_TRUE(messages.isEmpty());

    // One file, cancelled: the user knows, the sheet just closes.
    answers = {QString()};
    InitiateBatch({files.at(0)});
    EXPECT_EQ(WindowProgress::existingInstance(), nullptr);
    EXPECT_TRUE(messages.isEmpty());
}

// A batch of one file tells its failure in a message box, which names the file and gives
// ExifTool's message, and leaves no sheet on the screen.
TEST_F(BatchReportTest, OneFailedFileIsToldInAMessageBox)
{
    REQUIRE_EXIFTOOL();
    InitiateBatch({textFile("lone.jpg")});
    // ASSERT, because the next line reads the first message and would go past the end of an empty
    // list.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.at(0).startsWith("lone.jpg could not be written.\n\nError: Not a valid JPG"))
        << messages.at(0).toStdString();
    // Either ending is accepted, a sheet that is gone or one that is hidden. The null test has to
    // come first, as the second half uses the pointer.
    EXPECT_TRUE(WindowProgress::existingInstance() == nullptr || !WindowProgress::existingInstance()->isVisible());
}

// From the main window's remove page through the driver to the file, as a drop would go.
TEST_F(WriterTest, MainWindowRemovePageReachesTheWriter)
{
    REQUIRE_EXIFTOOL();
    // One tag that the chosen switch covers and one that it does not, so that removing too much
    // shows as well as removing too little.
    const QString file = picture("drop/p.jpg", {"-EXIF:GPSLatitude=12", "-EXIF:Artist=Kept"});
    auto window = std::make_unique<Window1>(); // installs itself as the batch's option source
    window->PagePanelViews()->setCurrentIndex(1);
    window->SwitchRemoveGPS()->setChecked(true);
    // If everything were to be removed, the Artist would go too and the test would no longer be
    // about the GPS switch.
    ASSERT_FALSE(window->SwitchRemoveAllMetadata()->isChecked());
    InitiateBatch({file});
    EXPECT_EQ(tag(file, "-GPSLatitude"), "");
    EXPECT_EQ(tag(file, "-EXIF:Artist"), "Kept");
    EXPECT_TRUE(QFileInfo::exists(path("drop/Original_p.jpg")));
    // This test uses WriterTest directly and so lacks the closing in BatchReportTest::TearDown.
    // The sheet is closed while the window still exists, then the window is destroyed.
    if (WindowProgress* sheet = WindowProgress::existingInstance())
        sheet->closeSheet();
    window.reset();
}

// Refused lines of a set are told once after the batch, not hidden in each file's warnings.
TEST_F(BatchReportTest, RefusedLinesOfASetAreToldOncePerBatch)
{
    REQUIRE_EXIFTOOL();
    options.page = 4; // add a set
    const QString set = path("set.xml");
    {
        // The inner block closes the file, so its whole text is on disk before the batch reads it.
        // Of its four lines, the third and fourth name the file itself and are refused.
        QFile f(set);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<?xml version='1.0'?>\n"
                "<EXIF:Artist>me</EXIF:Artist>\n"
                "<XMP:FileName>moved.jpg</XMP:FileName>\n"
                "<1System:FilePermissions>rwxrwxrwx</1System:FilePermissions>\n");
    }
    metadataXMLFileForAddMetadataBatch = set;
    const QStringList files{picture("a.jpg"), picture("b.jpg"), picture("c.jpg")};
    InitiateBatch(files);
    for (const QString& file : files)
        EXPECT_EQ(tag(file, "-EXIF:Artist"), "me");
    ASSERT_EQ(messages.size(), 1) << messages.join("|").toStdString();
    EXPECT_TRUE(messages.at(0).startsWith("Some lines of the metadata file were not used.\n\n"));
    // Two refused lines give two mentions, not six, although three photos were written with this
    // set.
    EXPECT_EQ(messages.at(0).count("Line "), 2) << messages.at(0).toStdString();
    EXPECT_TRUE(messages.at(0).contains("FileName"));
    EXPECT_TRUE(messages.at(0).contains("FilePermissions"));
    // Refused lines do not make a photo count as failed: its Artist was written, so the sheet
    // reports plain success.
    EXPECT_EQ(WindowProgress::existingInstance()->LabelFileInProgress()->text(), "Succesfully processed 3 files.");

    // A set without refused lines says nothing more.
    messages.clear();
    QFile::remove(set);
    QFile f(set);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<?xml version='1.0'?>\n<EXIF:Artist>you</EXIF:Artist>\n");
    // There is no inner block here, so the file is closed by hand. Otherwise the text could still
    // sit in the buffer when the batch reads the set.
    f.close();
    InitiateBatch({files.at(0)});
    EXPECT_TRUE(messages.isEmpty());
}

// A set's IPTC text is never cut at its tag's byte limit, ASCII or not: a By-line one byte
// over refuses every photo, each named, and none is written; at the limit it goes in whole,
// and only a photo whose own text would be cut by the set's is refused, named, the others
// written.
TEST_F(BatchReportTest, ASetsIptcTextTooLongForItsTagRefusesThePhotoNamed)
{
    REQUIRE_EXIFTOOL();
    options.page = 4; // add a set
    // Replaces the set and points the global path at it. The file is closed when the lambda
    // returns, so a batch may be started right after the call.
    const auto writeSet = [&](const QString& lines) {
        const QString set = path("set.xml");
        QFile::remove(set);
        QFile f(set);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<?xml version='1.0' encoding='UTF-8'?>\n" + lines.toUtf8());
        metadataXMLFileForAddMetadataBatch = set;
    };
    const QStringList photos{picture("a.jpg", {"-EXIF:Artist=A"}), picture("b.jpg", {"-EXIF:Artist=A"})};
    const QByteArray before = bytes(photos.at(0));
    writeSet("<IPTC:By-line>" + QString(33, 'b') + "</IPTC:By-line>\n<EXIF:Artist>B</EXIF:Artist>\n");
    InitiateBatch(photos);
    WindowProgress* sheet = WindowProgress::existingInstance();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->LabelFileInProgress()->text(), "Processed 2 files, 2 failed:");
    const QString told = ": Nothing was written: \"" + QString(33, 'b')
                         + "\" does not fit into IPTC By-line, which holds 32 bytes: it takes 33, and ExifTool would "
                           "cut it.";
    EXPECT_EQ(sheet->FailedFiles()->toPlainText(), "a.jpg" + told + "\nb.jpg" + told);
    EXPECT_EQ(bytes(photos.at(0)), before);
    // The Artist in the set would have fitted, but it is not written either: one text that is too
    // long holds back the whole set for that photo.
    EXPECT_EQ(tag(photos.at(1), "-EXIF:Artist"), "A");

    // 61 letters, 65 bytes in UTF-8: Keywords holds 64 an item, and the set's City needs UTF-8.
    const QString tight = picture("tight.jpg", {"-IPTC:Keywords=Crème brûlée à la vanille de Madagascar, tradition "
                                                "parisienne",
                                                "-EXIF:Artist=A"});
    const QByteArray tightBefore = bytes(tight);
    writeSet("<IPTC:By-line>" + QString(32, 'b') + "</IPTC:By-line>\n<IPTC:Caption-Abstract>" + QString(2000, 'c')
             + "</IPTC:Caption-Abstract>\n<IPTC:City>Москва</IPTC:City>\n<EXIF:Artist>B</EXIF:Artist>\n");
    // The photo that is refused stands in the middle, so the one after it shows that the batch
    // goes on.
    InitiateBatch({photos.at(0), tight, photos.at(1)});
    sheet = WindowProgress::existingInstance();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->LabelFileInProgress()->text(), "Processed 3 files, 1 failed:");
    EXPECT_TRUE(sheet->FailedFiles()->toPlainText().startsWith("tight.jpg: Nothing was written: the file's IPTC "
                                                               "Keywords"))
        << sheet->FailedFiles()->toPlainText().toStdString();
    EXPECT_EQ(bytes(tight), tightBefore);
    // The list photos does not hold the tight one, so these are just the two that must have taken
    // the whole set, the Cyrillic city included.
    for (const QString& photo : photos) {
        EXPECT_EQ(tag(photo, "-IPTC:By-line"), QString(32, 'b'));
        EXPECT_EQ(tag(photo, "-IPTC:Caption-Abstract"), QString(2000, 'c'));
        EXPECT_EQ(tag(photo, "-IPTC:City"), "Москва");
        EXPECT_EQ(tag(photo, "-EXIF:Artist"), "B");
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
}

// The sheet hangs from the top of the main window, as a sheet does; grown to list the failed
// files it still ends above the page's options, which stay in view. Its label and bar are
// announced by what they show.
TEST_F(WriterTest, TheGrownResultLeavesThePageOptionsInView)
{
    REQUIRE_EXIFTOOL();
    auto window = std::make_unique<Window1>(); // installs itself as the batch's option source
    // The window has to be shown before the batch, as isVisible() is false for a child of a hidden
    // window and the positions compared below need a real layout.
    window->show();
    window->PagePanelViews()->setCurrentIndex(1);
    window->SwitchRemoveAllMetadata()->setChecked(true);
    QFile broken(path("broken.jpg"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("plain text\n");
    broken.close();
    // One good and one broken file: with two files the failure is listed on the sheet, whereas a
    // single one would be told in a message box.
    InitiateBatch({picture("a.jpg"), path("broken.jpg")});

    WindowProgress* sheet = WindowProgress::existingInstance();
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(sheet->FailedFiles(), nullptr);
    ASSERT_TRUE(sheet->FailedFiles()->isVisible());
    // Sheet, boxes and window have different parents, so their rectangles are turned into screen
    // coordinates before they are compared.
    const QRect sheetArea(sheet->mapToGlobal(QPoint(0, 0)), sheet->size());
    const QList<QCheckBox*> boxes = window->PagePanelViews()->widget(1)->findChildren<QCheckBox*>();
    // Without this, a page on which no box is found would pass the loop below with nothing
    // checked.
    ASSERT_FALSE(boxes.isEmpty());
    for (QCheckBox* box : boxes) {
        const QRect boxArea(box->mapToGlobal(QPoint(0, 0)), box->size());
        EXPECT_FALSE(sheetArea.intersects(boxArea)) << box->text().toStdString();
    }
    const QRect windowArea(window->mapToGlobal(QPoint(0, 0)), window->size());
    EXPECT_TRUE(windowArea.contains(sheetArea));

    EXPECT_EQ(sheet->LabelFileInProgress()->accessibleName(), "File being processed");
    EXPECT_EQ(sheet->ProgressBar1()->accessibleName(), "Progress");
    sheet->closeSheet();
    window.reset();
}
