// What becomes of the file an editor shows and of the edits in its rows when the user switches
// files, saves into another folder, hands over a further batch, picks a file that has gone, or
// acts while a file is being read: in the real windows, on pictures made at test time, with the
// real ExifTool (behind the fixture's counting wrapper).
#include "editor/EditorWindowFixture.h"
#include "editor/EditorTestRows.h"

#include "batch/TempImageFiles.h"
#include "editor/myPopupButton.h"
#include "editor/mySearchField.h"
#include "platform/ThumbnailBrowser.h"

#include <QAction>
#include <QFileInfo>
#include <QTimer>
#include <QWindow>

namespace {

using Answer = UnsavedChangesPrompt::Answer;

QByteArray bytes(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class EditorShownFileTest : public EditorWindowTest
{
protected:
    bool type(EditorRowModel* model, const EditorRows& rows, const QString& name, const QString& value)
    {
        const int r = displayedRowOf(rows, name);
        return r >= 0 && model->setData(model->index(r), value);
    }
    // The three kinds of edit that a save would write: a typed value, a deletion mark, an added row.
    enum class Pending { Typed, Marked, Added };
    static const char* nameOf(Pending p)
    {
        return p == Pending::Typed ? "typed value" : p == Pending::Marked ? "deletion mark" : "added row";
    }
    void makePending(WindowEditorSingleView* w, Pending pending)
    {
        switch (pending) {
        case Pending::Typed:
            ASSERT_TRUE(type(w->listModel(), w->rows(), u"Artist"_s, u"Bea"_s));
            break;
        case Pending::Marked:
            w->setRemoveMode(true);
            ASSERT_TRUE(w->listModel()->setData(w->listModel()->index(displayedRowOf(w->rows(), u"Title"_s)),
                                                Qt::Checked, Qt::CheckStateRole));
            break;
        case Pending::Added:
            EditorCommands::setUserRowsRequest(
                [](QWidget*) { return NodeList{EditorTestRows::added(u"IPTC"_s, u"Keywords"_s, u"sea"_s)}; });
            w->AddUserMetadata();
            ASSERT_TRUE(row(w->rows(), u"IPTC"_s, u"Keywords"_s));
            break;
        }
        ASSERT_TRUE(w->rows().hasUnsavedChanges());
    }
    // Whether file 0 on disk carries the pending edit.
    bool written(Pending pending) const
    {
        switch (pending) {
        case Pending::Typed:
            return tagOf(files[0], u"-EXIF:Artist"_s) == u"Bea"_s;
        case Pending::Marked:
            return tagOf(files[0], u"-XMP:Title"_s).isEmpty();
        case Pending::Added:
            return tagOf(files[0], u"-IPTC:Keywords"_s) == u"sea"_s;
        }
        return false;
    }
    // The pending edit is still in the window's rows.
    bool stillPending(const WindowEditorSingleView* w, Pending pending) const
    {
        const EditorRows& rows = w->rows();
        switch (pending) {
        case Pending::Typed: {
            const ExifDataNodesPtr r = row(rows, u"EXIF"_s, u"Artist"_s);
            return r && r->Value == u"Bea"_s;
        }
        case Pending::Marked: {
            const ExifDataNodesPtr r = row(rows, u"XMP"_s, u"Title"_s);
            return r && r->Check;
        }
        case Pending::Added:
            return bool(row(rows, u"IPTC"_s, u"Keywords"_s));
        }
        return false;
    }
};

// Both editors, two saves into the target folder and two saves of a picture imported from the
// Photos library (always written as a copy into a folder the user picks): the second save edits
// the copy the first one wrote, and the window goes on with that copy.
TEST_F(EditorShownFileTest, SecondSaveIntoAnotherFolderEditsTheCopyInBothEditors)
{
    const QString out = dir.filePath(u"out"_s);
    ASSERT_TRUE(QDir().mkpath(out));
    for (const bool perFileWindow : {false, true}) {
        for (const bool imported : {false, true}) {
            SCOPED_TRACE(std::string(perFileWindow ? "per file" : "single view") + (imported ? ", imported" : ", target"));
            QString file = files[0];
            if (imported) {
                file = KnownFolders::privateTemporaryPath() + u"/import.jpg"_s;
                QFile::remove(file);
                ASSERT_TRUE(QFile::copy(files[0], file));
                GlobalMethodes::noteTemporaryImageFile(file); // as the import does
                settings.SwitchSaveToTargetFolder = false;
                WriterHooks::current().chooseFolderWithPrompt = [out](const QString&, const QString&) { return out; };
            } else {
                settings.SwitchSaveToTargetFolder = true;
                GlobalMethodes::SettargetFolder = out;
            }
            const QByteArray original = bytes(file);
            const QString copy = out + u"/"_s + QFileInfo(file).fileName();
            QFile::remove(copy);

            QWidget* window = nullptr;
            EditorRows* rows = nullptr;
            EditorRowModel* model = nullptr;
            std::function<bool()> save;
            QPointer<WindowEditorSingleView> single;
            QPointer<WindowEditorMulti> multi;
            if (perFileWindow) {
                multi = perFile(file);
                ASSERT_TRUE(multi);
                window = multi;
                rows = &multi->rows();
                model = multi->listModel();
                save = [&] { return multi->Save(); };
            } else {
                single = batch({file, files[1]});
                ASSERT_TRUE(waitShown(single, file));
                window = single;
                rows = &single->rows();
                model = single->listModel();
                save = [&] { return single->Save(); };
            }
            ASSERT_TRUE(type(model, *rows, u"Artist"_s, u"First"_s));
            EXPECT_TRUE(save());
            EXPECT_EQ(tagOf(copy, u"-EXIF:Artist"_s), u"First"_s);
            ASSERT_TRUE(type(model, *rows, u"Title"_s, u"Second"_s));
            EXPECT_TRUE(save());

            EXPECT_EQ(tagOf(copy, u"-EXIF:Artist"_s), u"First"_s);
            EXPECT_EQ(tagOf(copy, u"-XMP:Title"_s), u"Second"_s);
            EXPECT_EQ(bytes(file), original);
            EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(file).fileName()});
            // The rows, the shown file and its slot name the copy.
            for (const ExifDataNodesPtr& r : rows->Nodes)
                EXPECT_EQ(r->FilePath, copy) << r->Data.toStdString();
            if (single) {
                EXPECT_EQ(single->sourceFileString(), copy);
                EXPECT_EQ(single->BrowserFiles.value(0), copy);
                EXPECT_EQ(single->IKImageBrowserViewControlMBS1()->fileAt(0), copy);
                // Back from the other file, the copy is shown with both edits as saved values.
                single->IKImageBrowserViewControlMBS1_selectionDidChange(1);
                ASSERT_TRUE(waitShown(single, files[1]));
                single->IKImageBrowserViewControlMBS1_selectionDidChange(0);
                ASSERT_TRUE(waitShown(single, copy));
                EXPECT_EQ(row(single->rows(), u"XMP"_s, u"Title"_s)->Value, u"Second"_s);
                EXPECT_FALSE(single->rows().hasUnsavedChanges());
            } else {
                EXPECT_EQ(multi->sourceFileString(), copy);
            }
            EXPECT_TRUE(messages.filter(u"Succesfully saved"_s).size() == 2) << messages.join(u" | "_s).toStdString();
            messages.clear();
            // An imported picture leaves the private temporary folder with its window.
            window->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !single && !(multi && multi->isVisible()); }, 3000));
            if (imported)
                EXPECT_FALSE(QFile::exists(file));
            QFile::remove(copy);
        }
    }
}

// A further batch into the open editor while something is unsaved asks first; "Cancel" keeps
// the window, its file and its edit, and the new files are not taken in (the user is told).
TEST_F(EditorShownFileTest, FurtherBatchWithUnsavedEditsAsksFirst)
{
    for (const Pending pending : {Pending::Typed, Pending::Marked, Pending::Added}) {
        for (const Answer a : {Answer::Cancel, Answer::DoNotSave, Answer::Save}) {
            SCOPED_TRACE(std::string(nameOf(pending)) + ", answer " + std::to_string(int(a)));
            answer = a;
            questions = 0;
            messages.clear();
            QPointer<WindowEditorSingleView> w = batch({files[0], files[1]});
            ASSERT_TRUE(waitShown(w, files[0]));
            makePending(w, pending);
            batch({files[2]});
            EXPECT_EQ(questions, 1);
            EXPECT_EQ(written(pending), a == Answer::Save);
            if (a == Answer::Cancel) {
                EXPECT_EQ(w->BrowserFiles, (QStringList{files[0], files[1]}));
                EXPECT_EQ(w->IKImageBrowserViewControlMBS1()->numberOfItems(), 2);
                EXPECT_TRUE(stillPending(w, pending));
                EXPECT_EQ(w->LabelShowFilename()->text(), u"photo0.jpg"_s);
                EXPECT_EQ(messages.filter(u"photo2.jpg"_s).size(), 1) << messages.join(u" | "_s).toStdString();
                QTest::qWait(400); // nothing is loaded behind the user's back
                EXPECT_TRUE(stillPending(w, pending));
            } else {
                ASSERT_TRUE(QTest::qWaitFor(
                    [&] { return settled(w) && w->BrowserFiles.size() == 3 && !w->rows().Nodes.isEmpty(); }, 10000));
                EXPECT_EQ(w->IKImageBrowserViewControlMBS1()->numberOfItems(), 3);
                EXPECT_EQ(w->LabelFiles()->text(), u"3 Files"_s);
                EXPECT_FALSE(w->rows().hasUnsavedChanges());
                // Declined, the edit is gone; saved, it is what the file holds now.
                if (a == Answer::DoNotSave)
                    EXPECT_FALSE(stillPending(w, pending));
            }
            delete w;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_EQ(exiftoolWrite(files[0], {u"-EXIF:Artist=Artist 0"_s, u"-XMP:Title=Title 0"_s,
                                               u"-IPTC:Keywords="_s}),
                      0);
        }
    }
}

// A file that has gone since it was added: the edits declined at the question are dropped,
// nothing is left that "Save Changes" could write, and the slot still names the missing file.
TEST_F(EditorShownFileTest, MissingFileAfterDoNotSaveLeavesNothingToWrite)
{
    answer = Answer::DoNotSave;
    QPointer<WindowEditorSingleView> w = batch({files[0], files[1]});
    ASSERT_TRUE(waitShown(w, files[0]));
    ASSERT_TRUE(type(w->listModel(), w->rows(), u"Artist"_s, u"Bea"_s));
    ASSERT_TRUE(QFile::remove(files[1]));
    w->IKImageBrowserViewControlMBS1_selectionDidChange(1);
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(messages, QStringList{u"Cannot find file "_s + files[1]});
    EXPECT_FALSE(w->rows().hasUnsavedChanges());
    EXPECT_FALSE(w->isWindowModified());

    messages.clear();
    w->Save();
    EXPECT_EQ(messages, QStringList{u"Nothing has been changed."_s});
    EXPECT_EQ(tagOf(files[0], u"-EXIF:Artist"_s), u"Artist 0"_s);
    EXPECT_EQ(w->BrowserFiles.value(1), files[1]);
    EXPECT_EQ(w->IKImageBrowserViewControlMBS1()->fileAt(1), files[1]);

    // The other file comes back as read; the missing one is reported again.
    w->IKImageBrowserViewControlMBS1_selectionDidChange(0);
    ASSERT_TRUE(waitShown(w, files[0]));
    EXPECT_EQ(row(w->rows(), u"EXIF"_s, u"Artist"_s)->Value, u"Artist 0"_s);
    messages.clear();
    w->IKImageBrowserViewControlMBS1_selectionDidChange(1);
    EXPECT_EQ(messages, QStringList{u"Cannot find file "_s + files[1]});
    EXPECT_TRUE(w->rows().Nodes.isEmpty());
    EXPECT_EQ(questions, 1);
}

// In the wait before a fresh read starts, the previous file's rows are gone: nothing acts on
// them, and what the user asked for meanwhile acts on the new file's rows or is refused.
TEST_F(EditorShownFileTest, CommandsDuringTheWaitBeforeAReadNeverActOnThePreviousFile)
{
    QPointer<WindowEditorSingleView> w = batch({files[0], files[1]});
    ASSERT_TRUE(waitShown(w, files[0]));
    bool tried = false;
    QTimer::singleShot(100, w, [&] {
        tried = true;
        ASSERT_TRUE(w->isProcessing());
        ASSERT_FALSE(w->threadIsRunning()); // the 250 ms before the read starts
        w->toolbarAction(u"RemoveItems"_s)->trigger();
        EXPECT_FALSE(w->rows().showDeleteCheckBox);
        EXPECT_FALSE(w->toolbarAction(u"RemoveItems"_s)->isChecked());
        QTest::keyClicks(w->myTextField(), u"Artist"_s);
        EXPECT_EQ(w->listModel()->rowCount(), 0);
        for (const Caches& entry : w->rows().NodesCaches) {
            if (entry.FilePath != files[1])
                continue;
            for (const ExifDataNodesPtr& r : entry.Nodes)
                EXPECT_NE(r->Value, u"Artist 0"_s);
        }
    });
    w->IKImageBrowserViewControlMBS1_selectionDidChange(1);
    EXPECT_TRUE(tried);

    ASSERT_TRUE(waitShown(w, files[1]));
    // The search typed meanwhile is applied to the rows that came in.
    QStringList shown;
    for (const ExifDataNodesPtr& r : w->rows().NodesDisplayed)
        shown << r->Data;
    EXPECT_EQ(shown, (QStringList{u"EXIF"_s, u"Artist"_s}));
    EXPECT_EQ(row(w->rows(), u"EXIF"_s, u"Artist"_s)->Value, u"Artist 1"_s);
    EXPECT_FALSE(w->rows().showDeleteCheckBox);
}

// A read that failed is not remembered as a file without metadata.
TEST_F(EditorShownFileTest, FailedReadIsReadAgainOnTheNextVisit)
{
    ToolLocator::setPath(Tool::ExifTool, dir.filePath(u"no-such-exiftool"_s));
    QPointer<WindowEditorSingleView> w = batch({files[0], files[1]});
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(w) && w->firstRun(); }, 15000));
    ASSERT_TRUE(w->rows().Nodes.isEmpty());
    ToolLocator::setPath(Tool::ExifTool, wrapper);
    w->IKImageBrowserViewControlMBS1_selectionDidChange(1);
    ASSERT_TRUE(waitShown(w, files[1]));
    w->IKImageBrowserViewControlMBS1_selectionDidChange(0);
    ASSERT_TRUE(waitShown(w, files[0]));
    EXPECT_EQ(row(w->rows(), u"EXIF"_s, u"Artist"_s)->Value, u"Artist 0"_s);
    EXPECT_EQ(runs(), 2);
}

// An added row without a value writes nothing, so nothing is left unsaved: closing asks
// nothing, and "Save" finds nothing to write and leaves nothing behind.
TEST_F(EditorShownFileTest, AddedRowWithoutAValueLeavesNothingUnsaved)
{
    EditorCommands::setUserRowsRequest([](QWidget*) { return NodeList{EditorTestRows::added(u"IPTC"_s, u"Keywords"_s)}; });
    answer = Answer::Save;
    QPointer<WindowEditorSingleView> w = batch({files[0]});
    ASSERT_TRUE(waitShown(w, files[0]));
    w->AddUserMetadata();
    ASSERT_TRUE(row(w->rows(), u"IPTC"_s, u"Keywords"_s));
    EXPECT_FALSE(w->rows().hasUnsavedChanges());
    EXPECT_FALSE(w->isWindowModified());
    w->Save();
    EXPECT_EQ(messages, QStringList{u"Nothing has been changed."_s});
    EXPECT_FALSE(w->isWindowModified());
    w->close();
    EXPECT_EQ(questions, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w; }, 3000));
}

// Both editors show the platform's modified mark in their title while an edit is unsaved.
TEST_F(EditorShownFileTest, TitleShowsTheModifiedMarkWhileAnEditIsUnsaved)
{
    for (const bool perFileWindow : {false, true}) {
        SCOPED_TRACE(perFileWindow ? "per file" : "single view");
        QPointer<WindowEditorSingleView> single;
        QPointer<WindowEditorMulti> multi;
        QWidget* window = nullptr;
        if (perFileWindow) {
            multi = perFile(files[1]);
            ASSERT_TRUE(type(multi->listModel(), multi->rows(), u"Artist"_s, u"Bea"_s));
            window = multi;
        } else {
            single = batch({files[0]});
            ASSERT_TRUE(waitShown(single, files[0]));
            ASSERT_TRUE(type(single->listModel(), single->rows(), u"Artist"_s, u"Bea"_s));
            window = single;
        }
        ASSERT_TRUE(window->windowHandle());
        EXPECT_EQ(window->windowHandle()->title(), u"Editor*"_s);
        if (single)
            single->Save();
        else
            multi->Save();
        EXPECT_EQ(window->windowHandle()->title(), u"Editor"_s);
        EXPECT_EQ(window->accessibleName(), u"Editor"_s);
    }
}

// After a further batch the file count, the Remove Mode item and the View pull-down tell what
// the window does.
TEST_F(EditorShownFileTest, FurtherBatchLeavesNoStaleCountOrRemoveMode)
{
    QPointer<WindowEditorSingleView> w = batch({files[0], files[1]});
    ASSERT_TRUE(waitShown(w, files[0]));
    EXPECT_EQ(w->LabelFiles()->text(), u"2 Files"_s);
    w->setRemoveMode(true);
    ASSERT_TRUE(w->toolbarAction(u"RemoveItems"_s)->isChecked());
    batch({files[2]}); // the first file again, from the row cache
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(w) && w->BrowserFiles.size() == 3; }, 10000));
    ASSERT_TRUE(waitShown(w, files[0]));
    EXPECT_EQ(w->LabelFiles()->text(), u"3 Files"_s);
    EXPECT_FALSE(w->rows().showDeleteCheckBox);
    EXPECT_FALSE(w->toolbarAction(u"RemoveItems"_s)->isChecked());
    // One click turns remove mode on, as the item shows.
    w->toolbarAction(u"RemoveItems"_s)->trigger();
    EXPECT_TRUE(w->rows().showDeleteCheckBox);
    EXPECT_TRUE(w->toolbarAction(u"RemoveItems"_s)->isChecked());
}

// A group chosen while a save waits for ExifTool is refused, and the pull-down and the search
// field go on showing what the list shows.
TEST_F(EditorShownFileTest, GroupChosenDuringASaveLeavesThePullDownAndTheSearch)
{
    QPointer<WindowEditorSingleView> w = batch({files[0]});
    ASSERT_TRUE(waitShown(w, files[0]));
    QTest::keyClicks(w->myTextField(), u"Art"_s);
    ASSERT_EQ(w->rows().NodesDisplayed.size(), 2);
    ASSERT_TRUE(type(w->listModel(), w->rows(), u"Artist"_s, u"Bea"_s));
    setFlag(u"slow"_s, true);
    bool tried = false;
    QTimer::singleShot(300, w, [&] {
        tried = true;
        ASSERT_TRUE(w->isSaving());
        EXPECT_TRUE(w->PopupButton1()->choose(u"XMP"_s));
        EXPECT_EQ(w->PopupButton1()->title(), u"All"_s);
        EXPECT_EQ(w->myTextField()->text(), u"Art"_s);
        EXPECT_EQ(w->rows().FilterMetdata, u"All"_s);
    });
    w->Save();
    EXPECT_TRUE(tried);
    EXPECT_EQ(w->myTextField()->text(), u"Art"_s);
    EXPECT_EQ(w->rows().NodesDisplayed.size(), 2); // the search still applies after the save
}

} // namespace
