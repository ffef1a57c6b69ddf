// Plain literals keep the case tables readable; the source is UTF-8, as QString reads them.
#undef QT_NO_CAST_FROM_ASCII

#include "editor/EditorSaveFixture.h"

#include "editor/AddedRows.h"
#include "editor/EditorPolicy.h"
#include "editor/EditorReading.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>

#include <csignal>

#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST_F(EditorSaveTest, EditedArtistIsWrittenInPlaceAfterAByteIdenticalBackupWithDatesKept)
{
    REQUIRE_EXIFTOOL();
    settings.SwitchOptionsAllwaysBackup = true;
    const QString file = picture("own/IMG_1.jpg", {"-EXIF:Artist=Ann", "-EXIF:Copyright=C"});
    const QByteArray before = bytes(file);
    load(file);
    ASSERT_TRUE(row("EXIF", "Artist"));
    ASSERT_TRUE(row("EXIF", "Artist")->Writable);
    row("EXIF", "Artist")->Value = "Bea";
    rows.rebuildByGroupFilter();

    const EditorSave::Result result = save(file);
    ASSERT_TRUE(result.saved()) << result.outcome.message.toStdString();
    EXPECT_EQ(tag(file, "-EXIF:Artist"), "Bea");
    EXPECT_EQ(tag(file, "-EXIF:Copyright"), "C");
    EXPECT_EQ(modified(file), oldDate);
    EXPECT_EQ(bytes(path("own/Original_IMG_1.jpg")), before);
    EXPECT_EQ(modified(path("own/Original_IMG_1.jpg")), oldDate);
    EXPECT_EQ(QDir(path("own")).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"IMG_1.jpg", "Original_IMG_1.jpg"})); // no temporary output left
    EXPECT_EQ(messages, QStringList{"Succesfully saved"});
    // The rows now are the file's: nothing more to save, and the cache holds the saved value.
    EXPECT_FALSE(rows.hasUnsavedChanges());
    EXPECT_TRUE(rows.isSaved);
    ASSERT_TRUE(rows.cachedEntry(file));
    const NodeList cached = rows.cachedEntry(file)->Nodes;
    EXPECT_TRUE(std::any_of(cached.begin(), cached.end(), [](const ExifDataNodesPtr& r) {
        return r->Data == "Artist" && r->Value == "Bea" && r->OriginalValue == "Bea";
    }));

    // A second save finds nothing; the first backup stays as it was.
    messages.clear();
    EXPECT_EQ(save(file).step, EditorSave::Step::NothingToSave);
    EXPECT_EQ(messages, QStringList{"Nothing has been changed.\n\nNothing to save."});
    row("EXIF", "Artist")->Value = "Cid";
    ASSERT_TRUE(save(file).saved());
    EXPECT_EQ(bytes(path("own/Original_IMG_1.jpg")), before);
}

// "Ann" and "ANN" are different values for the file: a change of letter case alone is written,
// and beside another edit it is not dropped.
TEST_F(EditorSaveTest, AChangeOfLetterCaseIsWritten)
{
    REQUIRE_EXIFTOOL();
    settings.SwitchPreserveDates = true;
    const QString file = picture("own/case.jpg", {"-EXIF:Artist=Ann", "-EXIF:Copyright=c", "-XMP:Title=t"});
    load(file);
    ASSERT_TRUE(row("EXIF", "Artist") && row("EXIF", "Artist")->Writable);
    row("EXIF", "Artist")->Value = "ANN";
    EXPECT_TRUE(rows.hasUnsavedChanges());
    ASSERT_TRUE(save(file).saved()) << messages.join('|').toStdString();
    EXPECT_EQ(messages, QStringList{"Succesfully saved"});
    EXPECT_EQ(tag(file, "-EXIF:Artist"), "ANN");
    EXPECT_EQ(tag(file, "-EXIF:Copyright"), "c");
    EXPECT_EQ(modified(file), oldDate);

    // Beside an edit of another row, the case change goes into the same write.
    messages.clear();
    load(file);
    row("EXIF", "Artist")->Value = "ann";
    row("EXIF", "Copyright")->Value = "D";
    row("XMP", "Title")->Value = "T";
    ASSERT_TRUE(save(file).saved()) << messages.join('|').toStdString();
    EXPECT_EQ(tag(file, "-EXIF:Artist"), "ann");
    EXPECT_EQ(tag(file, "-EXIF:Copyright"), "D");
    EXPECT_EQ(tag(file, "-XMP:Title"), "T");
    EXPECT_EQ(modified(file), oldDate);
    EXPECT_FALSE(rows.hasUnsavedChanges());
}

TEST_F(EditorSaveTest, ArgumentsReachExifToolInOneRun)
{
    const QString file = picture("own/p q.jpg");
    NodeList list;
    auto add = [&](const char* group, const char* name, const char* original, const char* value, bool check) {
        ExifDataNodesPtr r = makeNode();
        r->Group = group;
        r->Data = name;
        r->OriginalValue = original;
        r->Value = value;
        r->Check = check;
        r->FilePath = file;
        r->ID = list.size();
        list.append(r);
    };
    add("EXIF", "Artist", "a", "b c", false);
    add("EXIF", "Camera Model Name", "M", "M", true);
    add("EXIF", "GPS Latitude", "", "33° 30' 12.5\"", false);
    TestSupport::FakeToolRecording& tool = useFakeTool();
    EditorSave::write(list);
    // The write, then the read of what it wrote, before it may take the file's place.
    ASSERT_EQ(tool.calls().size(), 2);
    QStringList call = tool.calls().at(0);
    ASSERT_EQ(call.size(), 9);
    // The hidden output is this save's own: the process and a number of the save.
    EXPECT_TRUE(QRegularExpression(QRegularExpression::anchoredPattern(
                                       QRegularExpression::escape(path("own/.p q.jpg.") + QString::number(::getpid()) + "-")
                                       + "[0-9]+\\.quorvel-tmp"))
                    .match(call.at(6))
                    .hasMatch())
        << call.at(6).toStdString();
    const QString hidden = call.at(6);
    call[6] = "<hidden output>";
    EXPECT_EQ(call, (QStringList{"-sep", ", ", "-EXIF:Artist=b c", "-EXIF:Model=", "-EXIF:GPSLatitude=33° 30' 12.5\"", "-o",
                                 "<hidden output>", "--", file}));
    // Asked for are the tags given a value, the deleted one not.
    EXPECT_EQ(tool.calls().at(1), (QStringList{"-p", "0 ${EXIF:Artist;$_=1}", "-p", "1 ${EXIF:GPSLatitude;$_=1}", "--", hidden}));
}

TEST_F(EditorSaveTest, DeletionKeepsItsGroupAndTheMarkedRowsGo)
{
    REQUIRE_EXIFTOOL();
    const QString file = picture("p.jpg", {"-EXIF:Model=M", "-XMP:Model=X", "-EXIF:Artist=A"});
    load(file);
    rows.setRemoveMode(true);
    ASSERT_TRUE(row("EXIF", "Camera Model Name"));
    row("EXIF", "Camera Model Name")->Check = true;
    rows.storeInCache(file + "-other"); // another file's entry goes as well after deletions
    const qsizetype before = rows.Nodes.size();

    const EditorSave::Result result = save(file);
    ASSERT_TRUE(result.saved()) << result.outcome.message.toStdString();
    EXPECT_EQ(tag(file, "-EXIF:Model"), "");
    EXPECT_EQ(tag(file, "-XMP:Model"), "X");
    EXPECT_EQ(tag(file, "-EXIF:Artist"), "A");
    EXPECT_EQ(rows.Nodes.size(), before - 1);
    EXPECT_FALSE(row("EXIF", "Camera Model Name"));
    for (qsizetype i = 0; i < rows.Nodes.size(); ++i)
        EXPECT_EQ(rows.Nodes.at(i)->ID, i);
    EXPECT_FALSE(rows.showDeleteCheckBox);
    EXPECT_FALSE(rows.cachedEntry(file + "-other"));
}

// A row marked for removal is removed, whatever was typed into it before or after the mark;
// the other edits of the save are written beside it.
TEST_F(EditorSaveTest, AnEditedRowMarkedForRemovalIsRemoved)
{
    REQUIRE_EXIFTOOL();
    const struct
    {
        const char* what;
        const char* group;
        const char* name;
        bool added; // the row came from the user-metadata window, not from the file
        QMap<QString, QString> changes;
    } cases[] = {
        {"a tag of the file", "EXIF", "Artist", false, {{"IFD0:Artist", "(removed)"}, {"IFD0:Copyright", "C2"}}},
        // The file's only XMP tag: ExifTool takes the emptied XMP block along.
        {"an XMP tag", "XMP", "Title", false,
         {{"XMP-dc:Title", "(removed)"}, {"XMP-x:XMPToolkit", "(removed)"}, {"IFD0:Copyright", "C2"}}},
        {"a tag emptied", "EXIF", "Artist", false, {{"IFD0:Artist", "(removed)"}, {"IFD0:Copyright", "C2"}}},
        {"a row added to the list", "XMP", "Instructions", true, {{"IFD0:Copyright", "C2"}}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file =
            picture(QString("own/p%1.jpg").arg(n++), {"-EXIF:Artist=Orig", "-EXIF:Copyright=C", "-XMP:Title=T"});
        const QMap<QString, QString> before = TestSupport::exiftoolTags(file);
        load(file);
        if (c.added)
            ASSERT_TRUE(AddedRows::addUserRows(rows, {entry(c.group, c.name, "typed")}));
        ExifDataNodesPtr marked = row(c.group, c.name);
        ASSERT_TRUE(marked);
        marked->Value = QString(c.what) == "a tag emptied" ? "" : "Edited";
        rows.setRemoveMode(true);
        marked->Check = true;
        row("EXIF", "Copyright")->Value = "C2";
        messages.clear();

        const EditorSave::Result result = save(file);
        ASSERT_TRUE(result.saved()) << messages.join('|').toStdString();
        EXPECT_EQ(messages, QStringList{"Succesfully saved"});
        EXPECT_EQ(TestSupport::tagsText(TestSupport::tagChanges(before, TestSupport::exiftoolTags(file))),
                  TestSupport::tagsText(c.changes));
        EXPECT_FALSE(row(c.group, c.name));
        EXPECT_FALSE(rows.hasUnsavedChanges());
        EXPECT_FALSE(rows.showDeleteCheckBox);
    }
}

// The new file is read back before it takes the file's place. Where that read fails, nothing
// says the new file holds the save: the save fails, the file stays as it was, no backup or
// hidden output is left, and the edits stay for a later save.
TEST_F(EditorSaveTest, ASaveWhoseNewFileCannotBeReadBackFailsAndLeavesTheFile)
{
    REQUIRE_EXIFTOOL();
    settings.SwitchOptionsAllwaysBackup = true;
    const QString exiftool = QStandardPaths::findExecutable("exiftool");
    const struct
    {
        const char* what;
        const char* read; // what the stand-in does for the read-back, the run that begins with -p
        const char* named;
    } cases[] = {
        {"an error", "echo 'Error: File format error - x.jpg' >&2; exit 1", "Error: File format error - x.jpg"},
        {"an error with exit code 0", "echo '0 1'; echo 'Error: Truncated file' >&2; exit 0", "Error: Truncated file"},
        {"a bare exit code", "exit 3", "ExifTool ended with exit code 3."},
        {"killed", "kill -9 $$", "ExifTool stopped before it finished."},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString standIn = path(QString("read-back-%1").arg(n));
        QFile script(standIn);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QString("#!/bin/sh\nif [ \"$1\" = -p ]; then %1; fi\nexec '%2' \"$@\"\n").arg(c.read, exiftool).toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString own = folder(QString("own%1").arg(n++));
        const QString file = picture(QFileInfo(own).fileName() + "/p.jpg", {"-EXIF:Artist=Ann"});
        const QByteArray before = bytes(file);
        EditorRows rows; // of a window of its own
        load(file, rows);
        ToolLocator::setPath(Tool::ExifTool, standIn);
        row("EXIF", "Artist", rows)->Value = "Bea";
        messages.clear();

        const EditorSave::Result result = save(file, rows);
        EXPECT_EQ(result.step, EditorSave::Step::Failed);
        EXPECT_EQ(bytes(file), before);
        EXPECT_EQ(QDir(own).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"p.jpg"});
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages.at(0).startsWith("Metadata couldn't be saved.")) << messages.at(0).toStdString();
        EXPECT_TRUE(messages.at(0).contains("the new file could not be read back to make sure it holds EXIF:Artist"))
            << messages.at(0).toStdString();
        EXPECT_TRUE(messages.at(0).contains(c.named)) << messages.at(0).toStdString();
        EXPECT_EQ(row("EXIF", "Artist", rows)->Value, "Bea");
        EXPECT_EQ(row("EXIF", "Artist", rows)->OriginalValue, "Ann");
        EXPECT_TRUE(rows.hasUnsavedChanges());
        EXPECT_FALSE(rows.isSaved);

        // Once the file reads back, the same edit is saved.
        useRealExifTool();
        messages.clear();
        ASSERT_TRUE(save(file, rows).saved()) << messages.join('|').toStdString();
        EXPECT_EQ(tag(file, "-EXIF:Artist"), "Bea");
    }
}

// A licence that is no URI is written as text, with ExifTool's minor warning shown after.
TEST_F(EditorSaveTest, MinorWarningDoesNotFailTheSave)
{
    REQUIRE_EXIFTOOL();
    const QString file = picture("p.jpg", {"-XMP-cc:License=x"});
    load(file);
    ASSERT_TRUE(row("XMP", "License"));
    row("XMP", "License")->Value = "free for all";
    const EditorSave::Result result = save(file);
    ASSERT_TRUE(result.saved()) << result.outcome.message.toStdString();
    EXPECT_EQ(tag(file, "-XMP-cc:License"), "free for all");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.at(0).startsWith(
        "Succesfully saved\n\nWarning: [minor] XMP-cc:License written as a literal because value is not a valid URI"))
        << messages.at(0).toStdString();
}

// IPTC text all ASCII takes a byte a character whatever the file declares: it is held to its
// tag's limit before anything runs, and a save of it reads nothing of the file's IPTC.
TEST_F(EditorSaveTest, IptcTextAllAsciiIsHeldToItsLimitWithoutReadingTheFile)
{
    const QString file = picture("p.jpg");
    const auto byline = [&](const QString& value) {
        ExifDataNodesPtr r = makeNode();
        r->Group = "IPTC";
        r->Data = "By-line";
        r->OriginalValue = "Ann";
        r->Value = value;
        r->FilePath = file;
        return NodeList{r};
    };
    TestSupport::FakeToolRecording& tool = useFakeTool();
    EXPECT_EQ(EditorSave::write(byline(QString(33, 'b'))).step, EditorSave::Step::Refused);
    EXPECT_TRUE(tool.calls().isEmpty());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.at(0).contains("IPTC By-line, which holds 32 bytes: it takes 33")) << messages.at(0).toStdString();

    EditorSave::write(byline(QString(32, 'b')));
    ASSERT_EQ(tool.calls().size(), 2) << "the write and the read of what it wrote";
    EXPECT_TRUE(tool.calls().at(0).contains("-IPTC:By-line=" + QString(32, 'b')));
}

// A good value beside one ExifTool refuses: nothing reaches the file.
class FailingSave : public EditorSaveTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(FailingSave, LeavesTheFileByteIdenticalAndTheRowsAsTheyWere)
{
    REQUIRE_EXIFTOOL();
    settings.SwitchOptionsAllwaysBackup = GetParam();
    const QString file = picture("own/p.jpg", {"-EXIF:Artist=A", "-EXIF:ExposureTime=1/100", "-EXIF:Copyright=C"});
    const QByteArray before = bytes(file);
    load(file);
    rows.setRemoveMode(true);
    row("EXIF", "Artist")->Value = "B";
    row("EXIF", "Exposure Time")->Value = "abc";
    row("EXIF", "Copyright")->Check = true;
    // A row added by the user: nothing read, a value to write.
    ExifDataNodesPtr added = makeNode();
    added->Group = "EXIF";
    added->Data = "Software";
    added->Value = "new";
    added->Writable = true;
    added->FilePath = file;
    rows.Nodes.append(added);
    rows.renumber();

    const EditorSave::Result result = save(file);
    EXPECT_EQ(result.step, EditorSave::Step::Failed);
    EXPECT_EQ(bytes(file), before);
    EXPECT_EQ(modified(file), oldDate);
    EXPECT_EQ(QDir(path("own")).entryList(QDir::Files | QDir::Hidden), QStringList{"p.jpg"});
    EXPECT_EQ(row("EXIF", "Artist")->Value, "B");
    EXPECT_EQ(row("EXIF", "Artist")->OriginalValue, "A");
    EXPECT_TRUE(row("EXIF", "Copyright")->Check);
    EXPECT_TRUE(rows.showDeleteCheckBox);
    EXPECT_TRUE(added->isChanged());
    EXPECT_TRUE(added->OriginalValue.isEmpty());
    EXPECT_FALSE(rows.isSaved);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.at(0).startsWith("Metadata couldn't be saved.\n\nPlease check that all changed values are valid "
                                          "and try again\nIf the problem continues, contact support.\n\n"));
    EXPECT_TRUE(messages.at(0).contains("Warning: Not a floating point number for ExifIFD:ExposureTime"))
        << messages.at(0).toStdString();

    // Saving again runs the same command again.
    useFakeTool();
    const EditorSave::Result again = EditorSave::write(rows.Nodes, file);
    EXPECT_EQ(again.pass.arguments, result.pass.arguments);
}

INSTANTIATE_TEST_SUITE_P(BackupOnAndOff, FailingSave, ::testing::Bool());

TEST_F(EditorSaveTest, ReadOnlyFolderFailsAndLeavesTheFile)
{
    REQUIRE_EXIFTOOL();
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    const QString file = picture("locked/p.jpg", {"-EXIF:Artist=A"});
    const QByteArray before = bytes(file);
    load(file);
    row("EXIF", "Artist")->Value = "B";
    ASSERT_EQ(::chmod(QFile::encodeName(path("locked")).constData(), 0555), 0);
    answers = {path("locked")}; // not writable: the question comes, answered with the same folder
    const EditorSave::Result result = save(file);
    ::chmod(QFile::encodeName(path("locked")).constData(), 0755);
    EXPECT_EQ(result.step, EditorSave::Step::Failed);
    EXPECT_EQ(bytes(file), before);
    EXPECT_EQ(row("EXIF", "Artist")->Value, "B");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.at(0).contains("Error")) << messages.at(0).toStdString();
}

TEST_F(EditorSaveTest, OutputThatCannotBeCreatedFailsAndLeavesTheFile)
{
    REQUIRE_EXIFTOOL();
    // Something takes the hidden output's name just before ExifTool writes: ExifTool cannot
    // create it, as in a folder it may not write to (this also fails for root, who may write
    // anywhere).
    const QString file = picture("own/p.jpg", {"-EXIF:Artist=A"});
    const QByteArray before = bytes(file);
    const QString wrapper = path("exiftool-wrapper.sh");
    {
        QFile script(wrapper);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\nprev=\nfor a in \"$@\"; do [ \"$prev\" = -o ] && echo taken > \"$a\"; "
                                    "prev=$a; done\nexec '%1' \"$@\"\n")
                         .arg(QStandardPaths::findExecutable("exiftool"))
                         .toUtf8());
    }
    QFile::setPermissions(wrapper, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ToolLocator::setPath(Tool::ExifTool, wrapper);
    load(file);
    row("EXIF", "Artist")->Value = "B";
    const EditorSave::Result result = save(file);
    EXPECT_EQ(result.step, EditorSave::Step::Failed);
    EXPECT_EQ(bytes(file), before);
    EXPECT_EQ(tag(file, "-EXIF:Artist"), "A");
    EXPECT_EQ(modified(file), oldDate);
    EXPECT_EQ(row("EXIF", "Artist")->Value, "B");
    EXPECT_EQ(QDir(path("own")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"p.jpg"});
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.at(0).contains("already exists")) << messages.at(0).toStdString();
}

// Two editors of one file save at once (the second while the first waits for ExifTool): each
// writes its own hidden output, and the first, whose output no longer holds what the second
// wrote, puts nothing in place and says so; saved again, it writes onto the second's result.
TEST_F(EditorSaveTest, TwoEditorsSavingOneFileAtOnceLoseNeitherEdit)
{
    REQUIRE_EXIFTOOL();
    settings.SwitchPreserveDates = true;
    settings.SwitchOptionsAllwaysBackup = true;
    const QString file = picture("own/p.jpg", {"-EXIF:Artist=Ann", "-EXIF:Copyright=C"});
    const QByteArray original = bytes(file);
    EditorRows first;
    EditorRows second;
    load(file, first);
    load(file, second);
    row("EXIF", "Artist", first)->Value = "First";
    row("EXIF", "Copyright", second)->Value = "Second";

    bool firstRunning = true;
    bool secondDuringFirst = false;
    EditorSave::Result secondResult;
    QTimer start; // on the stack: should it not fire during the first save, it never fires
    start.setSingleShot(true);
    QObject::connect(&start, &QTimer::timeout, [&] {
        secondDuringFirst = firstRunning;
        secondResult = save(file, second);
    });
    start.start(0);
    const EditorSave::Result firstResult = save(file, first);
    firstRunning = false;
    ASSERT_TRUE(secondDuringFirst) << firstResult.outcome.message.toStdString();

    ASSERT_TRUE(secondResult.saved()) << secondResult.outcome.message.toStdString();
    EXPECT_EQ(firstResult.step, EditorSave::Step::Failed);
    EXPECT_TRUE(firstResult.outcome.message.contains("p.jpg was changed by another save while this one ran"))
        << firstResult.outcome.message.toStdString();
    EXPECT_EQ(tag(file, "-EXIF:Artist"), "Ann");
    EXPECT_EQ(tag(file, "-EXIF:Copyright"), "Second");
    EXPECT_EQ(modified(file), oldDate);
    EXPECT_EQ(row("EXIF", "Artist", first)->Value, "First"); // still to be saved
    EXPECT_TRUE(first.hasUnsavedChanges());
    EXPECT_FALSE(second.hasUnsavedChanges());

    const EditorSave::Result again = save(file, first);
    ASSERT_TRUE(again.saved()) << again.outcome.message.toStdString();
    EXPECT_EQ(tag(file, "-EXIF:Artist"), "First");
    EXPECT_EQ(tag(file, "-EXIF:Copyright"), "Second");
    EXPECT_EQ(modified(file), oldDate);
    EXPECT_EQ(bytes(path("own/Original_p.jpg")), original); // the one backup is the file before both
    EXPECT_EQ(QDir(path("own")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"Original_p.jpg", "p.jpg"}));
}

// The second save starts while the first one's hidden output is already there, and fails: the
// first one's output is its own and stays, so the first save goes through.
TEST_F(EditorSaveTest, ASecondSaveLeavesTheFirstOnesHiddenOutputAlone)
{
    REQUIRE_EXIFTOOL();
    settings.SwitchPreserveDates = true;
    const QString file =
        picture("own/p.jpg", {"-EXIF:Artist=Ann", "-EXIF:DateTimeOriginal=2001:02:03 04:05:06"});
    // ExifTool that stays a moment after writing, so the hidden output is there while its save waits.
    const QString wrapper = path("slow-exiftool.sh");
    {
        QFile script(wrapper);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\n'%1' \"$@\"\ncode=$?\nsleep 1\nexit $code\n")
                         .arg(QStandardPaths::findExecutable("exiftool"))
                         .toUtf8());
    }
    QFile::setPermissions(wrapper, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ToolLocator::setPath(Tool::ExifTool, wrapper);
    EditorRows first;
    EditorRows second;
    load(file, first);
    load(file, second);
    row("EXIF", "Artist", first)->Value = "First";
    row("EXIF", "Date/Time Original", second)->Value = "not a date"; // ExifTool refuses it

    EditorSave::Result secondResult;
    bool secondRan = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QDir(path("own")).entryList({".p.jpg.*.quorvel-tmp"}, QDir::Files | QDir::Hidden).isEmpty())
            return;
        poll.stop();
        secondRan = true;
        secondResult = save(file, second);
    });
    poll.start();
    const EditorSave::Result firstResult = save(file, first);
    poll.stop();
    ASSERT_TRUE(secondRan);
    EXPECT_EQ(secondResult.step, EditorSave::Step::Failed);
    ASSERT_TRUE(firstResult.saved()) << firstResult.outcome.message.toStdString();
    EXPECT_EQ(tag(file, "-EXIF:Artist"), "First");
    EXPECT_EQ(tag(file, "-EXIF:DateTimeOriginal"), "2001:02:03 04:05:06");
    EXPECT_EQ(modified(file), oldDate);
    EXPECT_EQ(QDir(path("own")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"p.jpg"});
}

// A save killed in the middle (kill -9) leaves its hidden output beside the photo. The next save
// of that photo removes it, and leaves alone what is not such a leftover: the output of a save
// still running in another process, another photo's, and anything that is not a plain file.
TEST_F(EditorSaveTest, HiddenOutputOfAKilledSaveGoesWithTheNextSaveOfThatFile)
{
    REQUIRE_EXIFTOOL();
    settings.SwitchPreserveDates = true;
    const QString file = picture("own/p.jpg", {"-EXIF:Artist=Ann"});
    const QByteArray half = bytes(file).left(bytes(file).size() / 2);
    const auto hidden = [&](qint64 pid, int number, const QString& name = "p.jpg") {
        return path(QStringLiteral("own/.%1.%2-%3.quorvel-tmp").arg(name).arg(pid).arg(number));
    };
    const auto leave = [&](const QString& at) {
        QFile f(at);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(half);
    };

    QProcess killed;
    killed.start("sleep", {"60"});
    ASSERT_TRUE(killed.waitForStarted());
    const qint64 killedPid = killed.processId();
    leave(hidden(killedPid, 1));
    ASSERT_EQ(::kill(pid_t(killedPid), SIGKILL), 0);
    ASSERT_TRUE(killed.waitForFinished());
    leave(path("own/.p.jpg.quorvel-tmp"));        // the fixed name of earlier versions
    leave(hidden(::getpid(), 999999));              // ours, from a run whose id this one has again

    QProcess running;
    running.start("sleep", {"60"});
    ASSERT_TRUE(running.waitForStarted());
    leave(hidden(running.processId(), 1));          // another window's save, still at work
    leave(hidden(killedPid, 1, "q.jpg"));           // another photo's
    folder(QFileInfo(hidden(killedPid, 2)).filePath()); // not a plain file
    const QStringList kept = {QFileInfo(hidden(running.processId(), 1)).fileName(),
                              QFileInfo(hidden(killedPid, 1, "q.jpg")).fileName(),
                              QFileInfo(hidden(killedPid, 2)).fileName(), "p.jpg"};

    load(file);
    row("EXIF", "Artist")->Value = "Bea";
    const EditorSave::Result result = save(file);
    running.kill();
    running.waitForFinished();
    ASSERT_TRUE(result.saved()) << result.outcome.message.toStdString();
    EXPECT_EQ(tag(file, "-EXIF:Artist"), "Bea");
    EXPECT_EQ(modified(file), oldDate);
    QStringList listing = QDir(path("own")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QStringList expected = kept;
    listing.sort();
    expected.sort();
    EXPECT_EQ(listing, expected);
}

// Something other than a file at the backup's name is no backup: through a link the "backup"
// could even be the file itself. The save fails before anything is written, in the editor and
// in a batch alike, and the link and whatever it leads to stay as they were.
TEST_F(EditorSaveTest, NoBackupIsMadeThroughALinkOrIntoAFolderAndNothingIsWritten)
{
    REQUIRE_EXIFTOOL();
    settings.SwitchOptionsAllwaysBackup = true;
    settings.SwitchPreserveDates = false; // a write that slipped through would show in the dates
    struct Case
    {
        const char* what;
        const char* linkTo; // nullptr: a folder stands at the name
        const char* reason;
    };
    const Case cases[] = {
        {"link to another photo", "../elsewhere/other.jpg", "a symbolic link has its name"},
        {"link to the file itself", "IMG_1.jpg", "a symbolic link has its name"},
        {"link to nothing", "../elsewhere/gone.jpg", "a symbolic link has its name"},
        {"folder", nullptr, "a folder has its name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(path("own")).removeRecursively();
        QDir(path("elsewhere")).removeRecursively();
        const QString file = picture("own/IMG_1.jpg", {"-EXIF:Artist=Ann", "-XMP-dc:Title=T"});
        const QString other = picture("elsewhere/other.jpg", {"-EXIF:Artist=Other"});
        const QString backup = path("own/Original_IMG_1.jpg");
        if (c.linkTo)
            ASSERT_TRUE(QFile::link(c.linkTo, backup));
        else
            folder("own/Original_IMG_1.jpg");
        const QByteArray fileBefore = bytes(file);
        const QByteArray otherBefore = bytes(other);
        const QStringList listing = QDir(path("own")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

        rows.Nodes.clear();
        load(file);
        ASSERT_TRUE(row("EXIF", "Artist"));
        row("EXIF", "Artist")->Value = "Bea";
        messages.clear();
        const EditorSave::Result result = save(file);
        EXPECT_EQ(result.step, EditorSave::Step::Failed);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages.at(0).startsWith("Metadata couldn't be saved.")) << messages.at(0).toStdString();
        EXPECT_TRUE(messages.at(0).contains(QStringLiteral("The backup copy Original_IMG_1.jpg could not be made (%1)")
                                                .arg(c.reason)))
            << messages.at(0).toStdString();
        EXPECT_EQ(row("EXIF", "Artist")->Value, "Bea"); // still to be saved

        // A batch over the same file is refused the same way.
        options.SwitchRemoveXMP = true;
        const WriteOutcome batchWrite = GlobalMethodes::RemoveAll(batch, file);
        options.SwitchRemoveXMP = false;
        EXPECT_TRUE(batchWrite.failed());
        EXPECT_FALSE(batchWrite.toolRan);

        EXPECT_EQ(bytes(file), fileBefore);
        EXPECT_EQ(tag(file, "-EXIF:Artist"), "Ann");
        EXPECT_EQ(tag(file, "-XMP-dc:Title"), "T");
        EXPECT_EQ(modified(file), oldDate);
        EXPECT_EQ(bytes(other), otherBefore);
        EXPECT_EQ(tag(other, "-EXIF:Artist"), "Other");
        EXPECT_EQ(modified(other), oldDate);
        if (c.linkTo) {
            EXPECT_TRUE(QFileInfo(backup).isSymLink());
            EXPECT_EQ(QFile::symLinkTarget(backup), QDir::cleanPath(path("own/") + c.linkTo));
        } else {
            EXPECT_TRUE(QFileInfo(backup).isDir());
            EXPECT_TRUE(QDir(backup).isEmpty());
        }
        EXPECT_FALSE(QFileInfo::exists(path("elsewhere/gone.jpg")));
        EXPECT_EQ(QDir(path("own")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), listing);
    }
}

TEST_F(EditorSaveTest, AlwaysAskAsksAtEverySaveAndCancelWritesNothing)
{
    REQUIRE_EXIFTOOL();
    settings.SwitchAlwaysaskfordestinationfolder = true;
    const QString file = picture("own/p.jpg", {"-EXIF:Artist=A"});
    const QByteArray before = bytes(file);
    const QString out = folder("out");
    load(file);
    row("EXIF", "Artist")->Value = "B";

    answers = {""};
    EXPECT_EQ(save(file).step, EditorSave::Step::Cancelled);
    EXPECT_EQ(bytes(file), before);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(row("EXIF", "Artist")->Value, "B");
    EXPECT_EQ(prompts, QStringList{"Select the folder you want to save the image to"});
    EXPECT_EQ(askedFrom, QStringList{path("own")});

    answers = {out};
    const EditorSave::Result result = save(file);
    ASSERT_TRUE(result.saved()) << result.outcome.message.toStdString();
    EXPECT_TRUE(result.wroteCopy());
    EXPECT_EQ(result.writtenFile, out + "/p.jpg");
    EXPECT_EQ(tag(out + "/p.jpg", "-EXIF:Artist"), "B");
    EXPECT_EQ(modified(out + "/p.jpg"), oldDate);
    EXPECT_EQ(bytes(file), before);
    EXPECT_EQ(prompts.size(), 2); // asked anew, not answered by the folder chosen before
    // Nor is the answer a batch's: the batch has no folder, and a batch write asks its own question.
    EXPECT_TRUE(batch.TargetFolderForAskingFolder.isEmpty());
    options.SwitchRemoveXMP = true;
    EXPECT_TRUE(GlobalMethodes::RemoveAll(batch, file).skipped());
    EXPECT_EQ(askedFrom.size(), 3);
    EXPECT_EQ(prompts.size(), 2);
}

TEST_F(EditorSaveTest, FileOfThatNameInTheTargetFolderStaysUntilTheNewCopyIsComplete)
{
    REQUIRE_EXIFTOOL();
    settings.SwitchSaveToTargetFolder = true;
    const QString out = folder("out");
    GlobalMethodes::SettargetFolder = out;
    const QString file = picture("own/p.jpg", {"-EXIF:Artist=A"});
    const QString old = picture("out/p.jpg", {"-EXIF:Artist=Old"});
    load(file);
    row("EXIF", "Artist")->Value = "New";

    // ExifTool behind a wrapper that notes whether the old copy is still there when it runs.
    const QString log = path("seen.txt");
    const QString wrapper = path("exiftool-wrapper.sh");
    {
        QFile script(wrapper);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\n[ -e '%1' ] && echo present >> '%2'\nexec '%3' \"$@\"\n")
                         .arg(old, log, QStandardPaths::findExecutable("exiftool"))
                         .toUtf8());
    }
    QFile::setPermissions(wrapper, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ToolLocator::setPath(Tool::ExifTool, wrapper);

    const EditorSave::Result result = save(file);
    ASSERT_TRUE(result.saved()) << result.outcome.message.toStdString();
    // Still there for the write and for the read of the new copy that comes before it is kept.
    EXPECT_EQ(bytes(log), "present\npresent\n");
    EXPECT_EQ(tag(old, "-EXIF:Artist"), "New");
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList{"p.jpg"});
    EXPECT_EQ(tag(file, "-EXIF:Artist"), "A");

    // A write that produces nothing leaves the old copy exactly as it was.
    const QByteArray kept = bytes(old);
    row("EXIF", "Artist")->Value = "Newer";
    useFakeTool();
    EXPECT_EQ(save(file).step, EditorSave::Step::Failed);
    EXPECT_EQ(bytes(old), kept);
}

TEST_F(EditorSaveTest, RefusedNameWritesNothingAndNamesTheRow)
{
    const QString file = picture("p.jpg");
    ExifDataNodesPtr good = makeNode();
    good->Group = "EXIF";
    good->Data = "Artist";
    good->Value = "B";
    good->FilePath = file;
    ExifDataNodesPtr bad = makeNode();
    bad->Group = "XMP";
    bad->Data = "Directory";
    bad->Value = "/elsewhere";
    bad->FilePath = file;
    TestSupport::FakeToolRecording& tool = useFakeTool();
    EXPECT_EQ(EditorSave::write({good, bad}).step, EditorSave::Step::Refused);
    EXPECT_TRUE(tool.calls().isEmpty());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.at(0).contains("\"Directory\" (XMP)")) << messages.at(0).toStdString();
}

// A PNG text chunk named "all-x" is listed as the tag All-x, which ExifTool reads back as every
// tag in language x: writing it wrote 17 other tags, deleting it took Title-x and Author-x.
TEST_F(EditorSaveTest, ARowExifToolWouldReadAsManyTagsStaysReadOnlyAndIsNeverWritten)
{
    REQUIRE_EXIFTOOL();
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.setText("all-x", "hello");
    image.setText("Title-x", "a title");
    image.setText("Author-x", "an author");
    const QString file = path("chunks.png");
    ASSERT_TRUE(image.save(file));
    setModified(file, oldDate);
    const QByteArray before = bytes(file);

    EditorReading::Result read = EditorReading::read(file, false, 0, EditorPolicy::perFile());
    rows.setPath(file);
    rows.takeRows(read.nodes, read.gps);
    const ExifDataNodesPtr all = row("PNG", "All-x");
    ASSERT_TRUE(all) << "the chunk is listed";
    EXPECT_FALSE(all->Writable);

    // Even a row made writable by other means gives ExifTool nothing, edited or marked.
    settings.SwitchPreserveDates = false;
    all->Writable = true;
    all->Value = "SPAM";
    EXPECT_EQ(save(file).step, EditorSave::Step::Refused);
    all->Value = all->OriginalValue;
    all->Check = true;
    EXPECT_EQ(save(file).step, EditorSave::Step::Refused);
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages.at(0).contains("\"All-x\" (PNG)")) << messages.at(0).toStdString();
    EXPECT_TRUE(messages.at(0).contains("\"all\"")) << messages.at(0).toStdString();
    EXPECT_EQ(bytes(file), before);
    EXPECT_EQ(modified(file), oldDate);
    EXPECT_EQ(tag(file, "-PNG:Title-x"), "a title");
    EXPECT_EQ(tag(file, "-PNG:Author-x"), "an author");
}

// A NUL typed or pasted into a value would reach ExifTool as the value cut there, and the save
// was reported a success: it is refused and nothing is written.
TEST_F(EditorSaveTest, AValueWithANulIsRefusedAndNothingIsWritten)
{
    REQUIRE_EXIFTOOL();
    const QString file = picture("nul.jpg", {"-EXIF:Artist=Ann", "-EXIF:Copyright=C"});
    const QByteArray before = bytes(file);
    load(file);
    row("EXIF", "Copyright")->Value = "D";
    row("EXIF", "Artist")->Value = QString("Bea") + QChar(0) + "trice";
    EXPECT_EQ(save(file).step, EditorSave::Step::Refused);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.at(0).contains("\"Artist\" (EXIF)") && messages.at(0).contains("NUL"))
        << messages.at(0).toStdString();
    EXPECT_FALSE(messages.contains("Succesfully saved"));
    EXPECT_EQ(bytes(file), before);
    EXPECT_EQ(tag(file, "-EXIF:Artist"), "Ann");
    EXPECT_TRUE(rows.hasUnsavedChanges());
}

TEST_F(EditorSaveTest, PhotosLibraryDestinationGoesToTheApplicationsPicturesFolder)
{
    REQUIRE_EXIFTOOL();
    settings.SwitchAlwaysaskfordestinationfolder = true;
    GlobalMethodes::AppIDFolder = path("Pictures/com.brenmoor.quorvel");
    const QString library = folder("Pictures/Photos Library.photoslibrary");
    const QString file = picture("own/p.jpg", {"-EXIF:Artist=A"});
    load(file);
    row("EXIF", "Artist")->Value = "B";
    answers = {library};
    const EditorSave::Result result = save(file);
    ASSERT_TRUE(result.saved()) << result.outcome.message.toStdString();
    EXPECT_EQ(result.writtenFile, path("Pictures/com.brenmoor.quorvel/p.jpg"));
    EXPECT_EQ(tag(result.writtenFile, "-EXIF:Artist"), "B");
    EXPECT_TRUE(QDir(library).isEmpty());
    EXPECT_EQ(messages.value(0), "No permission to write files in the Picture/Photos Library.\n\n"
                                 "The file will be written in the /Pictures/com.brenmoor.quorvel/ folder.");
}

TEST_F(EditorSaveTest, AddedGpsRowsAreWrittenAsTheFourExifTags)
{
    REQUIRE_EXIFTOOL();
    const struct { const char* what; QStringList tags; const char* latRef; const char* lonRef; double lat, lon; } cases[] = {
        {"no GPS yet", {"-EXIF:Artist=A"}, "South", "West", -33.5034722, -70.2},
        {"another position", {"-GPSLatitude=51.5", "-GPSLatitudeRef=N", "-GPSLongitude=0.12", "-GPSLongitudeRef=E"},
         "South", "West", -33.5034722, -70.2},
        {"references from the sign", {"-EXIF:Artist=A"}, "", "", 33.5034722, 70.2},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString file = picture(QStringLiteral("gps%1.jpg").arg(n++), c.tags);
        load(file);
        ASSERT_TRUE(AddedRows::addGps(rows, "33° 30' 12.5\"", "70° 12' 0\"", c.latRef, c.lonRef)) << c.what;
        const EditorSave::Result result = save(file);
        ASSERT_TRUE(result.saved()) << c.what << ": " << result.outcome.message.toStdString();
        EXPECT_NEAR(tagNumber(file, "-EXIF:GPSLatitude").toDouble(), std::abs(c.lat), 1e-5) << c.what;
        EXPECT_NEAR(tagNumber(file, "-EXIF:GPSLongitude").toDouble(), std::abs(c.lon), 1e-5) << c.what;
        EXPECT_EQ(tagNumber(file, "-EXIF:GPSLatitudeRef"), c.lat < 0 ? "S" : "N") << c.what;
        EXPECT_EQ(tagNumber(file, "-EXIF:GPSLongitudeRef"), c.lon < 0 ? "W" : "E") << c.what;
        EXPECT_NEAR(tagNumber(file, "-Composite:GPSLatitude").toDouble(), c.lat, 1e-5) << c.what;
    }
}

TEST_F(EditorSaveTest, AddedUserRowsAreWrittenFromUnderTheirHeading)
{
    REQUIRE_EXIFTOOL();
    const QString file = picture("p.jpg", {"-EXIF:Artist=A"});
    load(file);
    ExifDataNodesPtr placeholder = makeNode();
    placeholder->Data = "Click here to add metadata..";
    ASSERT_TRUE(AddedRows::addUserRows(rows, {entry("EXIF", "Copyright", "C"), entry("XMP", "Title", "T"), placeholder}));
    const EditorSave::Result result = save(file);
    ASSERT_TRUE(result.saved()) << result.outcome.message.toStdString();
    EXPECT_EQ(tag(file, "-EXIF:Copyright"), "C");
    EXPECT_EQ(tag(file, "-XMP:Title"), "T");
    EXPECT_FALSE(rows.hasUnsavedChanges());
}

} // namespace
