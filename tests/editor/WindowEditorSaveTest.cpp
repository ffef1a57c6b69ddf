// Plain literals keep the case tables readable; the source is UTF-8, as QString reads them.
#undef QT_NO_CAST_FROM_ASCII

#include "app/GlobalMethodes.h"
#include "app/Settings.h"
#include "batch/WriterHooks.h"
#include "editor/EditorCommands.h"
#include "editor/EditorRowModel.h"
#include "editor/UnsavedChangesPrompt.h"
#include "editor/single_view/WindowEditorSingleView.h"
#include "platform/KnownFolders.h"
#include "platform/ToolLocator.h"
#include "support/TestSupport.h"
#include "editor/BothEditorsFixture.h"
#include "editor/EditorTestRows.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

// The single-view editor's commands on a real file: the list is edited through its model as a
// cell would, the commands are the window's, ExifTool is the real one (behind a wrapper that can
// be made slow), and the file is read back with exiftool. Edits left when the window closes are
// asked about (counted); these tests let them go.
class WindowEditorSaveTest : public BothEditorsTest
{
protected:
    void SetUp() override
    {
        BothEditorsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A writer's message is kept with its explanation.
        WriterHooks::current().showMessage = [this](const QString& m, const QString& e) {
            // Joined with a blank line, a message and its explanation become one entry, such as
            // "Nothing has been changed.\n\nNothing to save."; without an explanation the message
            // stands alone.
            messages << (e.isEmpty() ? m : m + "\n\n" + e);
        };

        wrapper = dir.filePath("exiftool-slow");
        QFile script(wrapper);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The script looks for slow.flag at each call and sleeps one second if it is there, so a
        // test slows ExifTool by creating that file and speeds it up by removing it. exec then
        // hands over to the real tool with the arguments unchanged, so output and exit code are
        // the tool's own.
        script.write(QString("#!/bin/sh\nif [ -f '%1' ]; then sleep 1; fi\nexec '%2' \"$@\"\n")
                         .arg(dir.filePath("slow.flag"), QStandardPaths::findExecutable("exiftool"))
                         .toUtf8());
        // Closing writes out what QFile still buffers, so the script is complete before anything
        // runs it. It also needs the execute permission set below to be started at all.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ToolLocator::setPath(Tool::ExifTool, wrapper);

        // Model is written in both EXIF and XMP with different values, so deleting one of them can
        // be told from deleting both.
        for (int i = 0; i < 2; ++i) {
            const QString path = makeImage(dir.filePath(QString("photo%1.jpg").arg(i)), QSize(120, 80));
            ASSERT_EQ(exiftoolWrite(path, {QString("-EXIF:Artist=Artist %1").arg(i), "-EXIF:Model=M",
                                           "-XMP:Model=X", "-XMP:Title=T"}),
                      0);
            files << path;
        }
        // The files are added before the first one is opened, and the tests start only when its
        // rows are there. A timeout here is fatal, so the test body does not run on an empty list.
        w = WindowEditorSingleView::instance();
        for (const QString& file : files)
            w->addFile(file);
        w->InitialiseEditWindow(files.first());
        ASSERT_TRUE(waitShown(files.first()));
    }

    // Besides the threads being idle, the first row must belong to the path asked for; otherwise
    // rows left from the previous file would pass as loaded. Gives false after 15 seconds.
    bool waitShown(const QString& path)
    {
        return QTest::qWaitFor(
            [&] {
                return w && !w->isProcessing() && !w->threadIsRunning() && !w->rows().Nodes.isEmpty()
                       && w->rows().Nodes.first()->FilePath == path;
            },
            15000);
    }

    // Headings are rows too and count towards the index. A row hidden by a search or group choice
    // gives -1, just like one that does not exist.
    int displayedRow(const QString& group, const QString& name) const
    {
        const NodeList& shown = w->rows().NodesDisplayed;
        for (int i = 0; i < shown.size(); ++i) {
            if (shown.at(i)->Group == group && shown.at(i)->Data == name)
                return i;
        }
        return -1;
    }

    // As a cell stores a typed value.
    void type(const QString& group, const QString& name, const QString& value)
    {
        const int r = displayedRow(group, name);
        // A failed ASSERT returns from this helper only; the calling test is marked as failed but
        // runs on.
        ASSERT_GE(r, 0) << name.toStdString();
        ASSERT_TRUE(w->listModel()->setData(w->listModel()->index(r), value, Qt::EditRole));
    }

    // Headings get a "#", so a list showing one EXIF tag reads as "#EXIF", "Artist".
    QStringList shownNames() const
    {
        QStringList names;
        for (const ExifDataNodesPtr& row : w->rows().NodesDisplayed)
            names << (row->isTitle ? "#" + row->Data : row->Data);
        return names;
    }

    // Reads the file itself and not the editor's rows, so it shows what was really written. A
    // missing tag gives "".
    static QString tag(const QString& file, const QString& name)
    {
        return exiftoolRead(file, {"-s3", name}).trimmed();
    }

    QString wrapper;
    QStringList files;
    // Turns null when the window is deleted after closing, which the tests can wait for.
    QPointer<WindowEditorSingleView> w;
};

TEST_F(WindowEditorSaveTest, EditedValueIsSavedAndTheListFollows)
{
    type("EXIF", "Artist", "Bea");
    EXPECT_TRUE(w->isWindowModified());
    // Set before the save, because the rows are read anew with it and the search has to be applied
    // to them again.
    w->setSearchText("art");
    saveAndWait(w, [&] { w->saveAction()->trigger(); });
    EXPECT_EQ(tag(files.first(), "-EXIF:Artist"), "Bea");
    EXPECT_EQ(messages, QStringList{"Succesfully saved"});
    EXPECT_FALSE(w->isWindowModified());
    EXPECT_FALSE(w->rows().hasUnsavedChanges());
    EXPECT_EQ(shownNames(), (QStringList{"#EXIF", "Artist"})); // searched again after the save
    // Row 0 is the "#EXIF" heading, so the artist is row 1.
    EXPECT_EQ(w->listModel()->data(w->listModel()->index(1), EditorRowModel::ValueRole).toString(), "Bea");

    messages.clear();
    // The first save left no edits, so this one only reports that there is nothing to save.
    saveAndWait(w);
    EXPECT_EQ(messages, QStringList{"Nothing has been changed.\n\nNothing to save."});
}

TEST_F(WindowEditorSaveTest, RemoveModeDeletionWithItsGroupEndsRemoveMode)
{
    w->setRemoveMode(true);
    // ExifTool's description of EXIF's Model tag, which is how the list names it.
    const int r = displayedRow("EXIF", "Camera Model Name");
    ASSERT_GE(r, 0);
    ASSERT_TRUE(w->listModel()->setData(w->listModel()->index(r), Qt::Checked, Qt::CheckStateRole));
    saveAndWait(w);
    EXPECT_EQ(tag(files.first(), "-EXIF:Model"), "");
    EXPECT_EQ(tag(files.first(), "-XMP:Model"), "X");
    EXPECT_FALSE(w->rows().showDeleteCheckBox);
    EXPECT_EQ(displayedRow("EXIF", "Camera Model Name"), -1);
    // IDs must match positions in the full list: once a row is gone, the rows after it have to
    // move up by one.
    for (qsizetype i = 0; i < w->rows().Nodes.size(); ++i)
        EXPECT_EQ(w->rows().Nodes.at(i)->ID, i);
}

TEST_F(WindowEditorSaveTest, FailedSaveKeepsEditsAndMarks)
{
    type("EXIF", "Artist", "Bea");
    w->setRemoveMode(true);
    const int r = displayedRow("XMP", "Title");
    ASSERT_TRUE(w->listModel()->setData(w->listModel()->index(r), Qt::Checked, Qt::CheckStateRole));
    // The bytes of the file before the save. Comparing them afterwards shows that nothing at all
    // was written, neither the good artist nor the title's deletion.
    const QByteArray before = [&] {
        QFile f(files.first());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // A value ExifTool refuses beside the good one, as a user row brings it.
    EditorCommands::setUserRowsRequest([](QWidget*) {
        // "abc" is no number, so ExifTool refuses this row. The single bad value has to fail the
        // save as a whole.
        ExifDataNodesPtr exposure = makeNode();
        exposure->Group = "EXIF";
        exposure->Data = "Exposure Time";
        exposure->Value = "abc";
        exposure->Writable = true;
        return NodeList{exposure};
    });
    w->AddUserMetadata();

    saveAndWait(w);
    QFile f(files.first());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.at(0).contains("Not a floating point number")) << messages.at(0).toStdString();
    // A successful deletion ends remove mode; after a failure it stays on, with the marks, so the
    // user can correct the value and save again.
    EXPECT_TRUE(w->rows().showDeleteCheckBox);
    EXPECT_TRUE(w->rows().hasUnsavedChanges());
    EXPECT_TRUE(w->isWindowModified());
    // Searches the full list rather than the displayed rows, so no filter can hide the marked
    // title.
    bool titleMarked = false;
    for (const ExifDataNodesPtr& row : w->rows().Nodes)
        titleMarked |= row->Data == "Title" && row->Check;
    EXPECT_TRUE(titleMarked);
}

TEST_F(WindowEditorSaveTest, DuringASaveTheBrowserAndCloseWaitAndTypingGoesOn)
{
    type("EXIF", "Artist", "Bea");
    // Opening for writing creates the empty file, and the temporary object closes it at once. Each
    // ExifTool call now takes at least a second, so the timer at 300 ms fires while the save is
    // still running.
    QFile(dir.filePath("slow.flag")).open(QIODevice::WriteOnly);
    bool tried = false;
    QTimer::singleShot(300, w, [&] {
        tried = true;
        EXPECT_TRUE(w->isSaving());
        w->IKImageBrowserViewControlMBS1_selectionDidChange(1); // refused: the save's file stays shown
        EXPECT_EQ(w->FotoID(), 0);
        // The save under way carries the value from its start, so the file gets "Bea" while "Cid"
        // remains in the row as a new edit.
        type("EXIF", "Artist", "Cid"); // typed during the wait: stays an edit
        w->setRemoveMode(true);        // refused
        EXPECT_FALSE(w->rows().showDeleteCheckBox);
        w->close();                    // deferred
        EXPECT_TRUE(w->isVisible());
    });
    saveAndWait(w);
    // Without this, a timer that never fired would let the test pass with none of its inner checks
    // made.
    EXPECT_TRUE(tried);
    EXPECT_EQ(tag(files.first(), "-EXIF:Artist"), "Bea");
    // The window closed itself once the save was over, after asking about the edit typed
    // during the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.isNull(); }, 5000));
    // One question, for "Cid"; "Bea" was saved and gives no reason to ask.
    EXPECT_EQ(questions, 1);
}

TEST_F(WindowEditorSaveTest, SaveWhileAReadRunsIsRefused)
{
    type("EXIF", "Artist", "Bea");
    // A load of the other file, read slowly: the save comes while its read runs.
    QFile(dir.filePath("slow.flag")).open(QIODevice::WriteOnly);
    // Returns while the read is still running, which the next line makes sure of; otherwise the
    // save would meet an idle window and not be refused.
    w->GetSourceData(files[1]);
    ASSERT_TRUE(w->threadIsRunning());
    saveAndWait(w);
    EXPECT_EQ(messages, QStringList{"The file is still being read.\n\nPlease save again when its metadata is shown."});
    EXPECT_EQ(tag(files.first(), "-EXIF:Artist"), "Artist 0");
    // Later ExifTool calls run at full speed again. The wait below lets the read finish before the
    // test ends.
    QFile::remove(dir.filePath("slow.flag"));
    EXPECT_TRUE(waitShown(files[1]));
}

TEST_F(WindowEditorSaveTest, SearchAndGroupFilterOnTheRealListing)
{
    // (Without -a ExifTool lists a tag name once, so XMP's Model is not among the rows.)
    w->setSearchText("model");
    EXPECT_EQ(shownNames(), (QStringList{"#EXIF", "Camera Model Name"}));
    // A single letter finds nothing, even though "Camera Model Name" contains an m.
    w->setSearchText("m");
    EXPECT_TRUE(shownNames().isEmpty());
    w->setGroupFilter("XMP");
    EXPECT_EQ(w->searchText(), "");
    // value(0) gives an empty string for an empty list, so a missing heading fails the check and
    // does not crash the test.
    EXPECT_EQ(shownNames().value(0), "#XMP");
    for (const ExifDataNodesPtr& row : w->rows().NodesDisplayed)
        EXPECT_EQ(row->Group, "XMP");
    w->setSearchText("title");
    EXPECT_EQ(shownNames(), (QStringList{"#XMP", "Title"}));
    EXPECT_TRUE(messages.isEmpty());
    w->setGroupFilter("PDF");
    EXPECT_TRUE(shownNames().isEmpty());
    EXPECT_EQ(messages, QStringList{"No PDF Metadata found!"});
    // Written in lower case, and still lifts the group filter: the displayed rows are again as
    // many as the full list.
    w->setGroupFilter("all");
    EXPECT_EQ(shownNames().size(), w->rows().Nodes.size() - 0 /* every heading has rows */);
    EXPECT_EQ(w->listModel()->rowCount(), w->rows().NodesDisplayed.size());
}

TEST_F(WindowEditorSaveTest, AddedGpsRowsAreShownMappedAndSaved)
{
    w->AddGPSMetadata("33° 30' 12.5\"", "70° 12' 0\"", "South", "West");
    EXPECT_TRUE(w->isWindowModified());
    EXPECT_GE(displayedRow("EXIF", "GPS Latitude"), 0);
    EXPECT_EQ(w->rows().gps.GPSLatitudeRef, "South");
    EXPECT_EQ(w->listModel()->rowCount(), w->rows().NodesDisplayed.size());
    saveAndWait(w);
    // 33° 30' 12.5" is 33 + 30/60 + 12.5/3600 = 33.50347, and South makes it negative; the first
    // eight characters are "-33.5034". With -n ExifTool prints plain numbers, and the Composite
    // tag joins the value with its direction, so this checks that both were saved.
    EXPECT_EQ(exiftoolRead(files.first(), {"-s3", "-n", "-Composite:GPSLatitude"}).trimmed().left(8), "-33.5034");
    // 70° 12' is 70 + 12/60 = 70.2, negative for West.
    EXPECT_EQ(exiftoolRead(files.first(), {"-s3", "-n", "-Composite:GPSLongitude"}).trimmed(), "-70.2");
}

TEST_F(WindowEditorSaveTest, AddedUserRowsComeFromTheUserMetadataWindow)
{
    int asked = 0;
    EditorCommands::setUserRowsRequest([&](QWidget* opener) {
        ++asked;
        EXPECT_EQ(opener, w.data());
        return NodeList{EditorTestRows::added("IPTC", "Keywords", "sea")};
    });
    w->AddUserMetadata();
    EXPECT_EQ(asked, 1);
    // The file had no IPTC rows, so the new row comes with a heading of its own, and both stand at
    // the top of the list.
    EXPECT_EQ(shownNames().mid(0, 2), (QStringList{"#IPTC", "Keywords"}));
    EXPECT_TRUE(w->isWindowModified());
    saveAndWait(w);
    EXPECT_EQ(tag(files.first(), "-IPTC:Keywords"), "sea");

    // Cancelled: nothing changes.
    EditorCommands::setUserRowsRequest([](QWidget*) { return NodeList{}; });
    // The save above cleared the edits, so after an empty answer both the number of rows and the
    // unmodified state must be as they were.
    const qsizetype before = w->rows().Nodes.size();
    w->AddUserMetadata();
    EXPECT_EQ(w->rows().Nodes.size(), before);
    EXPECT_FALSE(w->isWindowModified());
}

} // namespace
