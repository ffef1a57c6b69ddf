// Plain literals keep the case tables readable; the source is UTF-8, as QString reads them.
#undef QT_NO_CAST_FROM_ASCII

// The per-file editor's window: its controls and their edges, the tool bar of each window
// acting on that window alone, the question before unsaved edits go, the quit, Set GPS.
#include "app/App.h"
#include "app/GlobalMethodes.h"
#include "app/Settings.h"
#include "batch/BatchHandlers.h"
#include "batch/WriterHooks.h"
#include "editor/EditorCommands.h"
#include "editor/EditorListView.h"
#include "editor/EditorRowModel.h"
#include "editor/EditorToolbar.h"
#include "editor/UnsavedChangesPrompt.h"
#include "editor/myPopupButton.h"
#include "editor/mySearchField.h"
#include "editor/per_file/EditorMultiServices.h"
#include "editor/per_file/WindowEditorMulti.h"
#include "info/GPSMapPane.h"
#include "info/SingleViewCanvas.h"
#include "platform/ProgressWheel.h"
#include "platform/KnownFolders.h"
#include "platform/ToolLocator.h"
#include "platform/interfaceKit.h"
#include "support/TestSupport.h"
#include "editor/BothEditorsFixture.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

using Answer = UnsavedChangesPrompt::Answer;

// The name carries its own dash, as in "-EXIF:Artist". With -s3 ExifTool prints the bare value
// without the tag's name, and trimming drops the line end, so a tag that is not in the file reads
// as "".
QString tag(const QString& file, const QString& name)
{
    return exiftoolRead(file, {"-s3", name}).trimmed();
}

// Looks only at the rows on display, so -1 means either that the file lacks the tag or that a
// search or group choice hides it; the filter checks below rest on this. The name is ExifTool's
// description, such as "Date/Time Original", not the tag name. The result is also the row number
// in the list model.
int displayedRow(const EditorRows& rows, const QString& group, const QString& name)
{
    for (int i = 0; i < rows.NodesDisplayed.size(); ++i) {
        if (rows.NodesDisplayed.at(i)->Group == group && rows.NodesDisplayed.at(i)->Data == name)
            return i;
    }
    return -1;
}

// Each question records the window it was asked over and takes the next answer; "Cancel" when
// a test gave none.
class PerFileWindowTest : public BothEditorsTest
{
protected:
    void SetUp() override
    {
        BothEditorsTest::SetUp();
        // A skip or fatal failure in the base set-up returns from that function alone, so it is
        // looked for here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Answers are used up from the front, one a question. The cast gives null for a parent
        // that is not a per-file window, which would then show as a null entry in the asked list.
        UnsavedChangesPrompt::setAskerForTesting([this](QWidget* parent) {
            asked << qobject_cast<WindowEditorMulti*>(parent);
            return answers.isEmpty() ? Answer::Cancel : answers.takeFirst();
        });
        // The two files differ only in their artist, "Artist 0" and "Artist 1", so a value saved
        // to the wrong file can be told from the reads afterwards.
        for (int i = 0; i < 2; ++i) {
            const QString path = makeImage(dir.filePath(QString("photo%1.jpg").arg(i)), QSize(120, 80));
            ASSERT_EQ(exiftoolWrite(path, {QString("-EXIF:Artist=Artist %1").arg(i), "-EXIF:Software=Tool",
                                           "-EXIF:DateTimeOriginal=2020:01:02 03:04:05"}),
                      0);
            files << path;
        }
    }

    // Opens all paths first and then waits for each window. What comes back is a copy of the
    // module's whole window list, not just the windows opened here, so a test that opens a second
    // time resets the module state before it; otherwise first() could be an earlier window.
    QList<QPointer<WindowEditorMulti>> openListed(const QStringList& paths)
    {
        for (const QString& path : paths)
            BatchHandlers::current().openEditorWindow(path);
        const QList<QPointer<WindowEditorMulti>> windows = GlobalMethodes::InformationWindow;
        for (const QPointer<WindowEditorMulti>& w : windows) {
            // A window counts as open once it is visible, its reading thread has ended and rows
            // have arrived. EXPECT is used because the ASSERT macros cannot stand in a function
            // that returns a value; after a timeout the test goes on and the failure is still
            // reported.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return w && w->isVisible() && !w->threadIsRunning() && !w->rows().Nodes.isEmpty(); }, 15000));
        }
        return windows;
    }

    // Edits through the model with setData's default role, Qt::EditRole. It gives false when the
    // row is not on display, so a filter that hides the tag has to be lifted before typing.
    static bool type(WindowEditorMulti* w, const QString& name, const QString& value)
    {
        const int shown = displayedRow(w->rows(), "EXIF", name);
        return shown >= 0 && w->listModel()->setData(w->listModel()->index(shown), value);
    }

    QStringList files;
    QList<Answer> answers;
    // Plain pointers, meant for comparing only: a window in this list may be deleted by the time a
    // test looks at it.
    QList<WindowEditorMulti*> asked;
};

TEST_F(PerFileWindowTest, ControlsKeepTheirEdgesAtTheSmallestAndALargeSize)
{
    // Made directly and without a file, so no read runs and the rows hold no edits. The guard
    // turns null when the window is deleted, which the end of the test waits for.
    auto* w = new WindowEditorMulti();
    QPointer<WindowEditorMulti> guard(w);
    GlobalMethodes::InformationWindow.append(w);
    QWidget* content = w->contentArea();
    ASSERT_EQ(content->size(), QSize(1050, 714));
    EXPECT_EQ(w->windowTitle(), "Editor[*]");
    w->show();
    // The height of the menu bar depends on the platform's style. It is measured once here, so
    // that the sizes below can be given for the content area alone.
    const int menuBar = w->height() - content->height();
    EXPECT_GT(menuBar, 0);
    EXPECT_EQ(w->minimumSize(), QSize(650, 400 + menuBar));
    for (const QSize size : {QSize(1050, 714), QSize(650, 400), QSize(2000, 1200)}) {
        w->resize(size.width(), size.height() + menuBar);
        QCoreApplication::processEvents();
        ASSERT_EQ(content->size(), size);
        // How far the content differs from its first size of 1050 x 714. At 650 x 400 this gives
        // dw = -400 and dh = -314, so the list is expected to be 351 wide and 343 high.
        const int dw = size.width() - 1050;
        const int dh = size.height() - 714;
        // The list grows both ways. It ends after 751 columns while the panel starts at 750, so
        // the two share one column at every size.
        EXPECT_EQ(w->cocoaListbox()->geometry(), QRect(0, 57, 751 + dw, 657 + dh)) << size.width();
        EXPECT_EQ(w->Canvas1()->geometry(), QRect(750 + dw, 0, 301, 714 + dh));
        // Keeps its distance to the lower right corner: at 1200 high its top is at 674 + 486 =
        // 1160 and it ends 20 above the bottom, as it does at 714. The map, thumbnail and labels
        // follow the right edge only and keep their height.
        EXPECT_EQ(w->PushButton1()->geometry(), QRect(853 + dw, 674 + dh, 94, 20));
        EXPECT_EQ(w->PagePanelMAPVIEW()->geometry(), QRect(750 + dw, 394, 300, 272));
        EXPECT_EQ(w->CanvasThumbnail()->geometry(), QRect(774 + dw, 69, 256, 256));
        EXPECT_EQ(w->LabelShowFilename()->geometry(), QRect(774 + dw, 329, 256, 20));
        EXPECT_EQ(w->LabelShowFileSize()->geometry(), QRect(774 + dw, 346, 256, 20));
        EXPECT_EQ(w->toolbarWidget()->geometry(), QRect(0, 0, 750 + dw, 57));
        const QRect list = w->cocoaListbox()->geometry();
        // Dividing by 4 leaves room for rounding in the centring. At the first size the list's
        // centre is (375, 385), giving 93 and 96, so a wheel centred anywhere from 372 to 375
        // across and 384 to 387 down passes.
        EXPECT_EQ(w->ProgressWheel1()->geometry().center().x() / 4, list.center().x() / 4);
        EXPECT_EQ(w->ProgressWheel1()->geometry().center().y() / 4, list.center().y() / 4);
    }
    // Close Window is this window's own item.
    QAction* closeItem = w->findChild<QMenuBar*>()->findChild<QAction*>("FileCloseWindow");
    ASSERT_NE(closeItem, nullptr);
    EXPECT_TRUE(closeItem->isEnabled());
    closeItem->trigger();
    // The window is not deleted within trigger() necessarily; waiting runs the event loop, which
    // carries out a pending deletion.
    EXPECT_TRUE(QTest::qWaitFor([&] { return guard.isNull(); }, 3000));
    EXPECT_TRUE(asked.isEmpty()); // nothing edited, nothing asked
}

TEST_F(PerFileWindowTest, DarkAppearanceAndThePanelFollowTheSetting)
{
    // The expected result for each mode: 0 sets no appearance on the window, 1 always sets one,
    // and 2 sets one only when the system prefers dark.
    struct Case
    {
        int mode;
        bool appearanceSet;
    };
    const bool systemDark = interfaceKit::systemPrefersDark();
    for (const Case c : {Case{0, false}, Case{1, true}, Case{2, systemDark}}) {
        // Set before the window is built, and each mode gets a new window, so nothing carries over
        // from the mode before.
        settings.appearanceMode = c.mode;
        WindowEditorMulti w;
        EXPECT_EQ(interfaceKit::appearance(&w).has_value(), c.appearanceSet) << c.mode;
        // Mode 1 is dark on any system; 0 and 2 follow the system. On a light system the three
        // cases expect false, true, false; on a dark one all are true, though mode 0 gets there
        // without an appearance of its own.
        EXPECT_EQ(w.paintsDark(), c.mode == 1 || systemDark) << c.mode;
        // grab() paints the panel without the window being shown. The point (150, 30) is half way
        // across the 301 wide panel and above the thumbnail, which starts at 69, so it shows bare
        // background.
        const QImage panel = w.Canvas1()->grab().toImage();
        EXPECT_EQ(panel.pixelColor(150, 30), w.paintsDark() ? QColor(0x20, 0x1C, 0x22) : QColor(Qt::white)) << c.mode;
    }
}

TEST_F(PerFileWindowTest, EachToolbarActsOnItsOwnWindow)
{
    int userRowsAsked = 0;
    QWidget* userRowsFor = nullptr;
    // Stands in for the dialog that asks for user rows. It notes which window opened it and
    // returns an empty list, so Add is counted here without changing any rows.
    EditorCommands::setUserRowsRequest([&](QWidget* opener) {
        ++userRowsAsked;
        userRowsFor = opener;
        return NodeList();
    });
    const QList<QPointer<WindowEditorMulti>> w = openListed(files);
    ASSERT_EQ(w.size(), 2);
    QStringList ids;
    for (QAction* action : w[0]->toolbarWidget()->actions())
        ids << action->objectName();
    EXPECT_EQ(ids, (QStringList{"Add", "RemoveItems", "Save", "View", "Searcher"}));
    EXPECT_EQ(w[0]->toolbarWidget()->action("Save")->text(), "Save Changes");
    EXPECT_TRUE(w[0]->toolbarWidget()->action("RemoveItems")->isCheckable());
    EXPECT_EQ(w[0]->toolbarWidget()->popupButton()->minimumWidth(), 100);

    // The first window is the active one as far as the module knows; the second's tool bar
    // still acts on the second.
    w[0]->Event_Activate();
    // The item is a toggle: the first trigger shows the delete boxes and selects the item, the
    // second takes both back and leaves the selected identifier empty.
    w[1]->toolbarWidget()->action("RemoveItems")->trigger();
    EXPECT_TRUE(w[1]->rows().showDeleteCheckBox);
    EXPECT_FALSE(w[0]->rows().showDeleteCheckBox);
    EXPECT_EQ(w[1]->t().selectedItemIdentifier(), "RemoveItems");
    EXPECT_TRUE(w[1]->toolbarWidget()->action("RemoveItems")->isChecked());
    w[1]->toolbarWidget()->action("RemoveItems")->trigger();
    EXPECT_FALSE(w[1]->rows().showDeleteCheckBox);
    EXPECT_EQ(w[1]->t().selectedItemIdentifier(), "");

    w[0]->toolbarWidget()->searchField()->setText("arti");
    // In a Qt line edit setText does not emit textEdited, which stands for a user's typing, so the
    // signal is raised by hand.
    w[0]->toolbarWidget()->searchField()->textEdited("arti");
    // The lower case "arti" finds "Artist", so the search ignores case. "Software" does not match
    // and goes from the first window, while the second still shows it.
    EXPECT_GE(displayedRow(w[0]->rows(), "EXIF", "Artist"), 0);
    EXPECT_LT(displayedRow(w[0]->rows(), "EXIF", "Software"), 0);
    EXPECT_GE(displayedRow(w[1]->rows(), "EXIF", "Software"), 0);

    // A group choice empties the search of that window and filters it alone.
    ASSERT_TRUE(w[0]->toolbarWidget()->popupButton()->choose("XMP"));
    EXPECT_EQ(w[0]->rows().FilterMetdata, "XMP");
    EXPECT_EQ(w[0]->toolbarWidget()->searchField()->text(), "");
    EXPECT_EQ(w[0]->toolbarWidget()->popupButton()->title(), "XMP");
    EXPECT_EQ(w[1]->rows().FilterMetdata, "All");
    // The test files were written with EXIF tags and no XMP, so this choice finds no rows and says
    // so.
    EXPECT_TRUE(messages.contains("No XMP Metadata found!")) << messages.join('|').toStdString();

    w[1]->toolbarWidget()->action("Add")->trigger();
    EXPECT_EQ(userRowsAsked, 1);
    EXPECT_EQ(userRowsFor, w[1].data());

    ASSERT_TRUE(type(w[1], "Artist", "Saved from the second"));
    // Saved through the tool bar item, while the first window is still the one last activated.
    // Reading both files afterwards shows which of them was written.
    saveAndWait(w[1], [&] { w[1]->toolbarWidget()->action("Save")->trigger(); });
    EXPECT_EQ(tag(files[1], "-EXIF:Artist"), "Saved from the second");
    EXPECT_EQ(tag(files[0], "-EXIF:Artist"), "Artist 0");
    EXPECT_FALSE(w[1]->rows().hasUnsavedChanges());
}

TEST_F(PerFileWindowTest, RemoveModeAndSaveChangesRemoveTheTagFromThatFileAlone)
{
    const QList<QPointer<WindowEditorMulti>> w = openListed(files);
    w[0]->toolbarWidget()->action("RemoveItems")->trigger();
    const int software = displayedRow(w[0]->rows(), "EXIF", "Software");
    ASSERT_GE(software, 0);
    // Ticking the box marks the row for deletion; the tag leaves the file only with the save
    // below. Both files hold the same Software value, so the second one shows that the deletion
    // stayed with its window.
    ASSERT_TRUE(w[0]->listModel()->setData(w[0]->listModel()->index(software), Qt::Checked, Qt::CheckStateRole));
    saveAndWait(w[0], [&] { w[0]->toolbarWidget()->action("Save")->trigger(); });
    EXPECT_EQ(tag(files[0], "-EXIF:Software"), "");
    EXPECT_EQ(tag(files[1], "-EXIF:Software"), "Tool");
    // The save that carried the deletion has left remove mode, and the item shows it.
    EXPECT_FALSE(w[0]->rows().showDeleteCheckBox);
    EXPECT_FALSE(w[0]->toolbarWidget()->action("RemoveItems")->isChecked());
}

TEST_F(PerFileWindowTest, ClosingWithAnEditAsksAndEachAnswerDoesWhatItSays)
{
    struct Case
    {
        Answer answer;
        bool closes;
        QString onDisk;
    };
    // The order matters, as all cases share one file: the first two must leave "Artist 0" on disk,
    // and only the last one writes "Bea".
    const QList<Case> cases = {{Answer::Cancel, false, "Artist 0"},
                               {Answer::DoNotSave, true, "Artist 0"},
                               {Answer::Save, true, "Bea"}};
    for (const Case& c : cases) {
        // Without this the window list could still hold the one from the last pass, and first()
        // would return that.
        GlobalMethodes::resetModuleState();
        QPointer<WindowEditorMulti> w = openListed({files[0]}).first();
        ASSERT_TRUE(type(w, "Artist", "Bea"));
        answers = {c.answer};
        asked.clear();
        w->close();
        // Compared before the event loop runs again: once the closed window is deleted, the
        // pointer gives null and would no longer match the one recorded.
        EXPECT_EQ(asked, QList<WindowEditorMulti*>{w.data()});
        EXPECT_EQ(tag(files[0], "-EXIF:Artist"), c.onDisk);
        if (c.closes) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return w.isNull(); }, 3000));
        } else {
            ASSERT_TRUE(w);
            EXPECT_TRUE(w->isVisible());
            EXPECT_TRUE(w->rows().hasUnsavedChanges());
            // Deleted outright, since close() would ask about the edit again.
            delete w.data();
        }
    }
}

TEST_F(PerFileWindowTest, AFailedSaveOnCloseKeepsTheWindowAndItsEdits)
{
    QPointer<WindowEditorMulti> w = openListed({files[0]}).first();
    ASSERT_TRUE(type(w, "Artist", "Bea"));
    // Removed only after the window has read it, so there are rows to edit but nothing left for
    // the save to write to.
    ASSERT_TRUE(QFile::remove(files[0]));
    answers = {Answer::Save};
    w->close();
    // No wait is needed here: close() returns only when the save it started has ended, so the
    // message and the state of the window are already final.
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->rows().hasUnsavedChanges());
    EXPECT_TRUE(messages.contains("Metadata couldn't be saved.")) << messages.join('|').toStdString();
}

TEST_F(PerFileWindowTest, EditsAfterASuccessfulSaveAreAskedAboutToo)
{
    QPointer<WindowEditorMulti> w = openListed({files[0]}).first();
    ASSERT_TRUE(type(w, "Artist", "Bea"));
    ASSERT_TRUE(saveAndWait(w));
    EXPECT_TRUE(w->rows().isSaved);
    // Edits are measured against the last saved value, "Bea", not against the "Artist 0" read when
    // the window opened.
    ASSERT_TRUE(type(w, "Artist", "Bea")); // the saved value again: nothing to ask about
    w->close();
    EXPECT_TRUE(asked.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.isNull(); }, 3000));

    GlobalMethodes::resetModuleState();
    w = openListed({files[1]}).first();
    ASSERT_TRUE(type(w, "Artist", "Cy"));
    ASSERT_TRUE(saveAndWait(w));
    // A save has succeeded, but "Dee" differs from the saved "Cy", so the earlier success must not
    // silence the question. No answer is queued, so it counts as "Cancel" and the window stays.
    ASSERT_TRUE(type(w, "Artist", "Dee"));
    w->close();
    EXPECT_EQ(asked.size(), 1);
    EXPECT_TRUE(w);
}

TEST_F(PerFileWindowTest, QuitAsksOncePerWindowWithEditsAndCancelStopsIt)
{
    const QString third = makeImage(dir.filePath("photo2.jpg"), QSize(60, 40));
    const QList<QPointer<WindowEditorMulti>> w = openListed({files[0], files[1], third});
    ASSERT_TRUE(type(w[0], "Artist", "Edited first"));
    ASSERT_TRUE(type(w[1], "Artist", "Edited second"));
    // Answers go by the order of the questions and are not tied to a window. The test therefore
    // does not assume which window is asked first.
    answers = {Answer::DoNotSave, Answer::Cancel};
    App::requestQuit();
    // The window without edits was not asked; of the two asked, the one answered "Cancel"
    // stays, and so the quit stops.
    ASSERT_EQ(asked.size(), 2);
    EXPECT_NE(asked[0], asked[1]);
    EXPECT_FALSE(asked.contains(w[2].data()));
    EXPECT_FALSE(App::isQuitting());
    // Carries out the deletions Qt has queued with deleteLater, so that the pointer of the window
    // that was let go is null before it is looked at.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Whichever of the two survived was the one answered "Cancel"; 1 - kept is then the index of
    // the other.
    const int kept = w[0] ? 0 : 1;
    ASSERT_TRUE(w[kept]);
    EXPECT_TRUE(w[kept]->isVisible());
    EXPECT_TRUE(w[kept]->rows().hasUnsavedChanges());
    EXPECT_TRUE(w[1 - kept].isNull());
    // Neither "Do not save" nor "Cancel" writes, so both files keep the artist they started with.
    EXPECT_EQ(tag(files[0], "-EXIF:Artist"), "Artist 0");
    EXPECT_EQ(tag(files[1], "-EXIF:Artist"), "Artist 1");
}

TEST_F(PerFileWindowTest, SetGpsAsksForTheNetworkFirstAndOpensForThisWindow)
{
    bool online = false;
    QList<QPointer<WindowEditorMulti>> openedFor;
    // The flag is captured by reference, so setting it to true further down changes what the next
    // click finds.
    EditorMultiServices::current().checkInternet = [&] { return online; };
    EditorMultiServices::current().openGpsWindow = [&](QPointer<WindowEditorMulti> editor) {
        openedFor << editor;
    };
    const QList<QPointer<WindowEditorMulti>> w = openListed(files);
    EXPECT_EQ(w[1]->PushButton1()->text(), "Set GPS");
    w[1]->PushButton1()->click();
    // The whole list is compared, so this is the only message, and without a network the GPS
    // window is not opened.
    EXPECT_EQ(messages, QStringList{"No Internet Connection Found."});
    EXPECT_TRUE(openedFor.isEmpty());
    online = true;
    // Makes the other window the active one, so that a button acting on the active window instead
    // of its own would be caught.
    w[0]->Event_Activate();
    w[1]->PushButton1()->click();
    ASSERT_EQ(openedFor.size(), 1);
    EXPECT_EQ(openedFor[0].data(), w[1].data());
    // The position chosen comes back to that window, shown on its map.
    openedFor[0]->AddGPSMetadata("48° 51' 24\"", "2° 21' 7.92\"", "North", "East");
    EXPECT_EQ(w[1]->rows().gps.GPSLatitudeRef, "North");
    EXPECT_TRUE(w[0]->rows().gps.GPSLatitude.isEmpty());
}

TEST_F(PerFileWindowTest, DateButtonTakesThePickedDateIntoItsRowOrEveryDateRow)
{
    QString presetWith;
    EditorSingleViewServices::DatePick pick{"2024:06:07 08:09:10", false};
    // Reads the pick by reference at each click, so emptying it later plays a cancelled dialog.
    // The text passed in is what the picker starts from, here the row's present value.
    EditorMultiServices::current().pickDate = [&](QWidget*, const QString& text) {
        presetWith = text;
        return pick;
    };
    QPointer<WindowEditorMulti> w = openListed({files[0]}).first();
    const int shown = displayedRow(w->rows(), "EXIF", "Date/Time Original");
    ASSERT_GE(shown, 0);
    // Raises the signal of the list directly, with the displayed row number, in place of a click
    // on the button in that row.
    emit w->cocoaListbox()->dateButtonClicked(shown);
    EXPECT_EQ(presetWith, "2020:01:02 03:04:05");
    EXPECT_EQ(w->rows().nodeFor(shown)->Value, "2024:06:07 08:09:10");
    EXPECT_TRUE(w->isWindowModified());
    // Cancelled: nothing changes.
    pick = {};
    emit w->cocoaListbox()->dateButtonClicked(shown);
    EXPECT_EQ(w->rows().nodeFor(shown)->Value, "2024:06:07 08:09:10");
}

// A date row keeps its kind through a search, a View choice and a save: its placeholder, its
// date check and its date button stay.
TEST_F(PerFileWindowTest, DateRowsKeepTheirDateButtonThroughSearchViewAndSave)
{
    EditorMultiServices::current().pickDate = [](QWidget*, const QString&) {
        return EditorSingleViewServices::DatePick{"2024:06:07 08:09:10", false};
    };
    QPointer<WindowEditorMulti> w = openListed({files[0]}).first();
    // The steps run in order on one window and build on each other. The Artist row can be typed
    // into in the last step because the group choice before it emptied the "Date/Time" search.
    const std::function<void()> steps[] = {
        [&] { w->setSearchText("Date/Time"); },
        [&] { w->toolbarWidget()->popupButton()->choose("EXIF"); },
        [&] {
            // A failed ASSERT leaves only this lambda; the loop below would still go on to its
            // checks.
            ASSERT_TRUE(type(w, "Artist", "Bea"));
            saveAndWait(w);
        },
    };
    for (const auto& step : steps) {
        step();
        const int shown = displayedRow(w->rows(), "EXIF", "Date/Time Original");
        ASSERT_GE(shown, 0);
        const QModelIndex index = w->listModel()->index(shown);
        EXPECT_TRUE(index.data(EditorRowModel::IsDateRole).toBool());
        EXPECT_TRUE(w->commands().hasDateButton(shown));
        emit w->cocoaListbox()->dateButtonClicked(shown);
        EXPECT_EQ(w->rows().nodeFor(shown)->Value, "2024:06:07 08:09:10");
        // Puts back the value from before the pick, so the next step starts without a date edit
        // and the save in the last step carries the artist alone.
        w->listModel()->setData(index, w->rows().nodeFor(shown)->OriginalValue);
    }
}

TEST_F(PerFileWindowTest, EveryWindowIsCalledEditorAndNamesItsFileToAssistiveTools)
{
    const QList<QPointer<WindowEditorMulti>> w = openListed(files);
    for (int i = 0; i < 2; ++i) {
        // Qt replaces "[*]" with its mark for unsaved changes, or with nothing. As the title is
        // the same for each window, the file's name is looked for in the accessible description
        // and the label.
        EXPECT_EQ(w[i]->windowTitle(), "Editor[*]");
        EXPECT_EQ(w[i]->accessibleName(), "Editor");
        EXPECT_TRUE(w[i]->accessibleDescription().endsWith(QString("photo%1.jpg").arg(i)))
            << w[i]->accessibleDescription().toStdString();
        EXPECT_EQ(w[i]->LabelShowFilename()->text(), QString("photo%1.jpg").arg(i));
    }
}

} // namespace
