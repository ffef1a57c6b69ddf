/*
 * Exercises the window that builds a set of tags and the dialog that adds one tag to it, mostly
 * through simulated mouse and keyboard input. Both work on one shared list of rows, in which each
 * group has a title row above its tags and a placeholder row stands last. The tests compare a text
 * form of that list after the steps that matter. File choosers, the date picker and message boxes
 * are replaced by functions that return values set by the test and record what was asked. The
 * shared state is reset before and after each test, so the order of the tests does not matter.
 */
#undef QT_NO_CAST_FROM_ASCII

#include "app/GlobalMethodes.h"
#include "app/Settings.h"
#include "platform/DialogAppearance.h"
#include "support/Screenshots.h"
#include "support/TabWalk.h"
#include "user_sets/ClockButton.h"
#include "user_sets/UserMetadataListView.h"
#include "user_sets/UserMetadataRows.h"
#include "user_sets/UserSetsServices.h"
#include "user_sets/WindowAddData.h"
#include "user_sets/WindowAddUserMetadata.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

using Part = ContainerCellAddMetadata::Part;

namespace {

// Turns the shared list into strings that can be compared in one go. A title becomes "T:EXIF", the
// placeholder "+", and a tag "EXIF|Artist=Ann". Order and number of rows are therefore part of
// each comparison.
QStringList shape()
{
    QStringList out;
    for (const ExifDataNodesPtr& row : GlobalMethodes::MetaDataToBeAdded) {
        if (row->isTitle)
            out << "T:" + row->Data;
        else if (UserMetadataRows::isPlaceholder(row))
            out << "+";
        else
            out << row->Group + "|" + row->Data + "=" + row->Value;
    }
    return out;
}

// Gives each test fresh module state and services whose dialogs answer at once. The answers come
// from the fields below, so a test sets a path or date first and then clicks.
class UserSetsWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // State and services are reset before the replacements are installed, so rows or functions
        // left by an earlier test cannot take part.
        GlobalMethodes::resetModuleState();
        UserSetsServices::reset();
        UserSetsServices& s = UserSetsServices::current();
        s.showMessage = [this](QWidget*, const QString& text) { messages << text; };
        // The start path is recorded before the answer is given, so the length of the list also
        // tells how often a chooser was opened.
        s.chooseSaveFile = [this](QWidget*, const QString& start) {
            dialogStarts << start;
            return savePath;
        };
        s.chooseOpenFile = [this](QWidget*, const QString& start) {
            dialogStarts << start;
            return openPath;
        };
        // The picked date is both stored in the shared variable and returned, so the code under
        // test finds the same value either way. An empty date stands for a cancelled picker.
        s.pickDate = [this](QWidget*) {
            ++datePicks;
            GlobalMethodes::PickedDate = pickedDate;
            return pickedDate;
        };
    }
    void TearDown() override
    {
        // The dialog is a child of the set window, so it goes first and its parent after it.
        // Services and shared rows are reset last, when no window is left that could use them.
        if (WindowAddData* d = WindowAddData::existing())
            delete d;
        if (WindowAddUserMetadata* w = WindowAddUserMetadata::existing())
            delete w;
        UserSetsServices::reset();
        GlobalMethodes::resetModuleState();
    }

    // Shows the window without a modal loop, so the call returns and the test can go on clicking.
    // Tests of the modal entry points must queue their steps on a timer instead.
    WindowAddUserMetadata* openWindow()
    {
        WindowAddUserMetadata* w = WindowAddUserMetadata::instance(nullptr);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        return w;
    }

    // Clicks the placeholder row as a user would and returns the dialog it opened.
    WindowAddData* openAddData(WindowAddUserMetadata* w)
    {
        // Opening does not block, so the dialog can be fetched right after the click. The check is
        // an EXPECT because ASSERT cannot be used in a function that returns a value; callers test
        // the pointer themselves.
        UserMetadataListView* list = w->cocoaListbox();
        const int last = list->model()->rowCount() - 1;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->partRect(last, Part::Label).center());
        WindowAddData* d = WindowAddData::existing();
        EXPECT_NE(d, nullptr);
        return d;
    }

    // Fills in the dialog and presses "Add" without checking that the tag was accepted. Tests of
    // refusals depend on this: they look at the messages and at the dialog that stays open.
    void addTag(WindowAddUserMetadata* w, const QString& group, const QString& name, const QString& value)
    {
        WindowAddData* d = openAddData(w);
        ASSERT_NE(d, nullptr);
        // The group is set before the name is looked up, because the list of tags belongs to the
        // chosen group.
        for (QRadioButton* r : d->radioButtons())
            if (r->text() == group)
                r->setChecked(true);
        // Chosen from the list when the group has the tag, typed otherwise.
        const int listed = d->ComboBoxData()->findText(name);
        // The two ways differ in their result. A chosen entry gives the row its catalogue kind,
        // such as "D" for a date, while a name that is only typed gives a plain text row.
        if (listed >= 0)
            d->ComboBoxData()->setCurrentIndex(listed);
        else
            d->ComboBoxData()->setEditText(name);
        d->TextFieldValue()->setText(value);
        QTest::mouseClick(d->PushButton1(), Qt::LeftButton);
    }

    QStringList messages;
    // Holds the start path of each open or save chooser, in the order they were asked.
    QStringList dialogStarts;
    // The answer of the save chooser; while it is empty the chooser acts as if it had been
    // cancelled.
    QString savePath;
    // The answer of the open chooser, with empty again meaning cancelled.
    QString openPath;
    QString pickedDate;
    // Tells a picker that was opened and cancelled from one that never opened, since the row's
    // value stays the same in both cases.
    int datePicks = 0;
};

} // namespace

TEST_F(UserSetsWindows, OpeningShowsThePlaceholderAlone)
{
    // Rows left in the shared list from before. Opening the window must throw them away and put
    // the lone placeholder in their place.
    GlobalMethodes::MetaDataToBeAdded = {UserMetadataRows::makeTitle("EXIF"), makeNode()};
    WindowAddUserMetadata* w = openWindow();
    EXPECT_EQ(w->windowTitle(), "Add Metadata");
    EXPECT_EQ(shape(), QStringList{"+"});
    EXPECT_EQ(w->cocoaListbox()->model()->rowCount(), 1);
    EXPECT_EQ(w->cocoaListbox()->model()->index(0, 0).data().toString(), "Click here to add metadata..");
    EXPECT_EQ(w->PushButton3()->text(), "Cancel");
    EXPECT_EQ(w->PushButton4()->text(), "Set");
}

TEST_F(UserSetsWindows, SetNeedsARowAndCancelEmptiesTheSet)
{
    WindowAddUserMetadata* w = openWindow();
    // The placeholder does not count as a row of the set, so "Set" refuses, tells why and leaves
    // the window open.
    QTest::mouseClick(w->PushButton4(), Qt::LeftButton);
    EXPECT_EQ(messages, QStringList{"No new metadata was added."});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(shape(), QStringList{"+"});

    addTag(w, "EXIF", "Artist", "Ann");
    EXPECT_EQ(shape(), (QStringList{"T:EXIF", "EXIF|Artist=Ann", "+"}));
    // "Set" may hide the window or delete it. The guarded pointer becomes null on deletion, so the
    // check below holds for both without touching freed memory.
    QPointer<WindowAddUserMetadata> guard(w);
    QTest::mouseClick(w->PushButton4(), Qt::LeftButton);
    EXPECT_FALSE(guard && guard->isVisible());
    EXPECT_EQ(shape(), (QStringList{"T:EXIF", "EXIF|Artist=Ann", "+"}));

    // The rows kept by "Set" last until the window is opened again, which starts a new set with
    // the placeholder alone.
    WindowAddUserMetadata* again = openWindow();
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(shape(), QStringList{"+"});
    addTag(again, "XMP", "Title", "T");
    // Escape has the effect of "Cancel": the shared list ends up entirely empty, without even the
    // placeholder.
    QTest::keyClick(again, Qt::Key_Escape);
    EXPECT_TRUE(GlobalMethodes::MetaDataToBeAdded.isEmpty());
}

TEST_F(UserSetsWindows, AnEditorGetsTheTagRows)
{
    // requestTagRows runs a modal loop and returns when the window closes, so the user's part has
    // to be queued before the call.
    QTimer::singleShot(0, [this] {
        WindowAddUserMetadata* w = WindowAddUserMetadata::existing();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isModal());
        addTag(w, "EXIF", "Artist", "Ann");
        addTag(w, "XMP", "Title", "T");
        w->PushButton4_Action();
    });
    const NodeList rows = WindowAddUserMetadata::requestTagRows(nullptr);
    // The list held five rows at this point: two titles, two tags and the placeholder. An editor
    // is given just the two tags, and the shared list is emptied.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0)->Data, "Artist");
    EXPECT_EQ(rows.at(1)->Group, "XMP");
    EXPECT_TRUE(GlobalMethodes::MetaDataToBeAdded.isEmpty());

    // A cancelled window hands over an empty list, which an editor can treat as nothing to add.
    QTimer::singleShot(0, [] { WindowAddUserMetadata::existing()->PushButton3_Action(); });
    EXPECT_TRUE(WindowAddUserMetadata::requestTagRows(nullptr).isEmpty());
}

// While the set window is open for one opener (the main window's "Create Metadata File" or an
// editor's "Add"), every other opener only brings it to the front: the rows built so far stay,
// placeholder included, the second opener gets nothing, and no modal loop runs inside another.
TEST_F(UserSetsWindows, ASecondOpenerBringsTheOpenWindowToTheFrontAndTakesNothing)
{
    // One way of opening the window first. The text names the case in failure output, and the flag
    // selects which entry point is called.
    struct Case
    {
        const char* first;
        bool firstIsAnEditor;
    };
    for (const Case c : {Case{"Create Metadata File", false}, Case{"an editor's Add", true}}) {
        SCOPED_TRACE(c.first);
        QWidget firstOpener;
        QWidget secondEditor;
        firstOpener.show();
        secondEditor.show();
        QStringList during;
        // Both lists start with a row in them, so finding them empty later proves that the calls
        // really returned nothing.
        NodeList takenBySecond = {makeNode()};
        NodeList takenBySecondAgain = {makeNode()};
        bool frontAfterSecond = false;
        int nestedLoops = 0;
        // Starts at -1 so that the later comparison with 0 also fails when the timer's function
        // stopped before reaching the count.
        int nestedSoFar = -1;
        QTimer::singleShot(0, [&] {
            WindowAddUserMetadata* w = WindowAddUserMetadata::existing();
            ASSERT_NE(w, nullptr);
            addTag(w, "EXIF", "Artist", "Ann");
            // The second opener is used from the other window, which the user clicked.
            secondEditor.activateWindow();
            // Focus must really have moved to the other window first; otherwise the set window
            // would be in front already and the later check would prove nothing.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&secondEditor, 2000));
            QTimer::singleShot(0, [&] { ++nestedLoops; }); // runs at once only inside a nested loop
            takenBySecond = WindowAddUserMetadata::requestTagRows(&secondEditor);
            WindowAddUserMetadata::showModal(&secondEditor); // "Create Metadata File" meanwhile
            takenBySecondAgain = WindowAddUserMetadata::requestTagRows(&secondEditor);
            // The count is copied before the next wait. That wait handles events itself and would
            // let the queued timer run, which would look like a nested loop.
            nestedSoFar = nestedLoops;
            frontAfterSecond = QTest::qWaitForWindowActive(w, 2000);
            during = shape();
            EXPECT_EQ(WindowAddUserMetadata::existing(), w);
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(w->cocoaListbox()->model()->rowCount(), 3);
            w->PushButton4_Action();
            // If "Set" had refused, the window would stay open and the first opener's modal loop
            // would never end. Cancelling it lets the test finish and report the failure.
            if (WindowAddUserMetadata* still = WindowAddUserMetadata::existing())
                still->PushButton3_Action(); // "Set" refused an emptied set
        });
        NodeList takenByFirst;
        if (c.firstIsAnEditor) {
            takenByFirst = WindowAddUserMetadata::requestTagRows(&firstOpener);
        } else {
            WindowAddUserMetadata::showModal(&firstOpener);
        }
        EXPECT_EQ(during, (QStringList{"T:EXIF", "EXIF|Artist=Ann", "+"}));
        EXPECT_TRUE(takenBySecond.isEmpty());
        EXPECT_TRUE(takenBySecondAgain.isEmpty());
        EXPECT_TRUE(frontAfterSecond);
        EXPECT_EQ(nestedSoFar, 0);
        if (c.firstIsAnEditor) {
            ASSERT_EQ(takenByFirst.size(), 1);
            EXPECT_EQ(takenByFirst.at(0)->Data, "Artist");
        } else {
            // Here the rows stay in the shared list after "Set", whereas an editor takes them out
            // of it.
            EXPECT_EQ(shape(), (QStringList{"T:EXIF", "EXIF|Artist=Ann", "+"})); // for the file's toolbar
        }
        // Carries out deletions that were only scheduled, so that the second case does not meet
        // the first case's window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        GlobalMethodes::MetaDataToBeAdded.clear();
    }
}

TEST_F(UserSetsWindows, TrashAndValueFieldOfACell)
{
    WindowAddUserMetadata* w = openWindow();
    addTag(w, "EXIF", "Artist", "Ann");
    addTag(w, "EXIF", "Copyright", "C");
    // T:EXIF, Copyright, Artist, +
    UserMetadataListView* list = w->cocoaListbox();
    // Clicking the value places an edit field in the list's viewport, where it is found by its
    // object name.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->partRect(2, Part::Value).center());
    auto* field = list->viewport()->findChild<QLineEdit*>("TextFieldValue");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), "Ann");
    field->selectAll();
    QTest::keyClicks(field, "Bo");
    // Each keystroke goes straight into the row. The field has not been left or confirmed when the
    // value is read.
    EXPECT_EQ(GlobalMethodes::MetaDataToBeAdded.at(2)->Value, "Bo");
    field->clear();
    EXPECT_EQ(GlobalMethodes::MetaDataToBeAdded.at(2)->Value, "");

    // The trash acts on the release, also outside the button.
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, list->partRect(1, Part::Trash).center());
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(shape(), (QStringList{"T:EXIF", "EXIF|Artist=", "+"}));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->partRect(1, Part::Trash).center());
    // Removing the last tag of a group takes its title away as well, so a group heading never
    // stands alone.
    EXPECT_EQ(shape(), QStringList{"+"});

    // Clicks on title and tag rows open nothing.
    addTag(w, "EXIF", "Artist", "Ann");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->partRect(0, Part::Label).center());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->partRect(1, Part::Label).center());
    EXPECT_EQ(WindowAddData::existing(), nullptr);
}

TEST_F(UserSetsWindows, DateClockOfACell)
{
    WindowAddUserMetadata* w = openWindow();
    addTag(w, "EXIF", "Date/Time Original", "2020:01:01 00:00:00");
    ASSERT_EQ(shape().size(), 3);
    // A shared pointer to the row itself, so later changes to its value can be read without
    // looking it up again.
    ExifDataNodesPtr row = GlobalMethodes::MetaDataToBeAdded.at(1);
    EXPECT_EQ(row->TextType, "D");
    UserMetadataListView* list = w->cocoaListbox();
    pickedDate = "2024:05:06 07:08:09";
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->partRect(1, Part::Clock).center());
    EXPECT_EQ(datePicks, 1);
    EXPECT_EQ(row->Value, "2024:05:06 07:08:09");
    // An empty date now plays the cancelled picker. It is opened, as the count shows, but the row
    // must keep its earlier value.
    pickedDate.clear();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->partRect(1, Part::Clock).center());
    EXPECT_EQ(datePicks, 2);
    EXPECT_EQ(row->Value, "2024:05:06 07:08:09");
}

TEST_F(UserSetsWindows, ToolbarSavesAndLoads)
{
    QTemporaryDir dir;
    WindowAddUserMetadata* w = openWindow();
    QToolBar* bar = w->toolbarWidget();
    QStringList labels;
    for (QAction* a : bar->actions()) {
        labels << a->text();
        // The buttons carry out an action and keep no pressed state.
        EXPECT_FALSE(a->isCheckable());
    }
    EXPECT_EQ(labels, (QStringList{"Load Metadata", "Save Metadata"}));
    auto* saveButton = bar->findChild<QToolButton*>("toolbarItemSave");
    auto* loadButton = bar->findChild<QToolButton*>("toolbarItemLoad");
    ASSERT_TRUE(saveButton && loadButton);

    savePath = dir.filePath("set.xml");
    // With the placeholder alone there is nothing to save. The message must come before the file
    // chooser, which is why no start path has been recorded.
    QTest::mouseClick(saveButton, Qt::LeftButton);
    EXPECT_EQ(messages, QStringList{"No Metadata added yet."});
    EXPECT_TRUE(dialogStarts.isEmpty());

    addTag(w, "EXIF", "Artist", "Ann");
    addTag(w, "XMP", "Title", "T");
    QTest::mouseClick(saveButton, Qt::LeftButton);
    ASSERT_EQ(dialogStarts.size(), 1);
    // Just the end of the proposed path is compared, because the folder above it depends on the
    // machine. The file itself goes to the path the replaced chooser returns.
    EXPECT_TRUE(dialogStarts.first().endsWith("/com.brenmoor.quorvel/Metadata.xml")) << dialogStarts.first().toStdString();
    QFile saved(savePath);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), "<?xml version='1.0' encoding='UTF-8'?>\n<EXIF:Artist>Ann</EXIF:Artist>\n"
                               "<XMP:Title>T</XMP:Title>\n");

    // A value the file cannot keep: refused before any dialog, nothing written.
    GlobalMethodes::MetaDataToBeAdded.at(1)->Value = "two\nlines";
    messages.clear();
    QTest::mouseClick(saveButton, Qt::LeftButton);
    // The message has to name the group and tag at fault. The unchanged count of chooser calls
    // shows that the check comes before any path is asked for.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains("EXIF Artist"));
    EXPECT_EQ(dialogStarts.size(), 1);

    // Loading replaces the set; refused lines are told in one message.
    QFile other(dir.filePath("other.xml"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("<?xml version='1.0' encoding='UTF-8'?>\n<IPTC:Keywords>sea</IPTC:Keywords>\n"
                "<XMP:FileName>x.jpg</XMP:FileName>\n<EXIF:Artist>Zoe</EXIF:Artist>\n");
    // Closed before loading, so that the buffered text is on disk when the window reads it.
    other.close();
    openPath = other.fileName();
    messages.clear();
    QTest::mouseClick(loadButton, Qt::LeftButton);
    // The two accepted tags come in file order, each below its own title, and the placeholder is
    // put back at the end. The earlier Artist and Title rows are gone.
    EXPECT_EQ(shape(), (QStringList{"T:IPTC", "IPTC|Keywords=sea", "T:EXIF", "EXIF|Artist=Zoe", "+"}));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains("Line 3")) << messages.first().toStdString();
    EXPECT_EQ(w->cocoaListbox()->model()->rowCount(), 5);

    // A file without the header changes nothing.
    QFile plain(dir.filePath("plain.xml"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("<EXIF:Artist>x</EXIF:Artist>\n");
    plain.close();
    openPath = plain.fileName();
    messages.clear();
    QTest::mouseClick(loadButton, Qt::LeftButton);
    // The double space is part of the text the window shows, and the comparison is exact.
    EXPECT_EQ(messages, QStringList{"No metadata found in  XML file."});
    EXPECT_EQ(shape().size(), 5);

    // Cancelled dialogs do nothing.
    openPath.clear();
    messages.clear();
    QTest::mouseClick(loadButton, Qt::LeftButton);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(shape().size(), 5);
}

TEST_F(UserSetsWindows, AddTagDialogGroupsAndTags)
{
    WindowAddUserMetadata* w = openWindow();
    WindowAddData* d = openAddData(w);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->parentWidget(), w);
    // Window modality blocks the set window while the dialog is open but lets the test's own code
    // continue, unlike a modal loop.
    EXPECT_EQ(d->windowModality(), Qt::WindowModal);
    QStringList captions;
    for (QRadioButton* r : d->radioButtons())
        captions << r->text();
    // The order matters beyond looks: this test picks groups by position, so index 0 is EXIF and
    // index 1 is XMP.
    EXPECT_EQ(captions, (QStringList{"EXIF", "XMP", "IPTC", "PDF", "PNG", "QUICKTIME"}));
    EXPECT_TRUE(d->radioButtons().first()->isChecked());
    EXPECT_EQ(d->ComboBoxData()->currentText(), "Acceleration");
    EXPECT_EQ(d->ComboBoxData()->itemText(1), "Active Area");
    EXPECT_FALSE(d->CanvasMainClock()->isVisible());

    // A value list with "#" in its values: kept whole, the first value shown.
    d->radioButtons().at(1)->setChecked(true);
    EXPECT_EQ(d->selectedGroup(), "XMP");
    const int key = d->ComboBoxData()->findText("Key");
    // findText gives -1 for a missing entry, and selecting index -1 would only clear the choice.
    // The test stops here instead of failing later in a less obvious place.
    ASSERT_GE(key, 0);
    d->ComboBoxData()->setCurrentIndex(key);
    EXPECT_TRUE(d->popupValues().contains("C#")) << d->popupValues().join('|').toStdString();
    EXPECT_EQ(d->TextFieldValue()->text(), d->popupValues().first());
    EXPECT_TRUE(d->PopupMenu1()->isVisible());
    // Calls the handler directly with the chosen text, which spares the test from opening the
    // menu.
    d->PopupMenu1_Change("C#");
    EXPECT_EQ(d->TextFieldValue()->text(), "C#");

    // A date tag shows the clock, a text tag hides it and empties the value.
    d->radioButtons().first()->setChecked(true);
    d->ComboBoxData()->setCurrentIndex(d->ComboBoxData()->findText("Date/Time Original"));
    EXPECT_TRUE(d->CanvasMainClock()->isVisible());
    pickedDate = "2021:02:03 04:05:06";
    QTest::mouseClick(d->CanvasMainClock(), Qt::LeftButton);
    EXPECT_EQ(d->TextFieldValue()->text(), "2021:02:03 04:05:06");
    // A cancelled pick must leave the date that is already in the field.
    pickedDate.clear();
    QTest::mouseClick(d->CanvasMainClock(), Qt::LeftButton);
    EXPECT_EQ(d->TextFieldValue()->text(), "2021:02:03 04:05:06");
    // Offsets and sub-seconds are dates by kind, but the clock's full date is no value of theirs.
    for (const char* part : {"Offset Time Original", "Sub Sec Time Digitized"}) {
        d->ComboBoxData()->setCurrentIndex(d->ComboBoxData()->findText(part));
        // Without this the next check could pass for the wrong reason: had the name not been
        // found, nothing would be selected and the clock would be hidden too.
        EXPECT_EQ(d->ComboBoxData()->currentText(), part);
        EXPECT_FALSE(d->CanvasMainClock()->isVisible()) << part;
    }
    d->ComboBoxData()->setCurrentIndex(d->ComboBoxData()->findText("Artist"));
    EXPECT_FALSE(d->CanvasMainClock()->isVisible());
    EXPECT_FALSE(d->PopupMenu1()->isVisible());
    // The date of the previous tag must not be carried over to a tag of another kind.
    EXPECT_EQ(d->TextFieldValue()->text(), "");

    // Type-ahead: names holding the text, in list order, nothing selected.
    QLineEdit* edit = d->ComboBoxData()->lineEdit();
    edit->clear();
    // Typed in small letters on purpose, as the filter must ignore case. The typed text stays as
    // it is and is not completed to an entry.
    QTest::keyClicks(edit, "date/t");
    EXPECT_EQ(d->ComboBoxData()->currentText(), "date/t");
    EXPECT_EQ(d->ComboBoxData()->currentIndex(), -1);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_GT(d->ComboBoxData()->count(), 0);
    for (int i = 0; i < d->ComboBoxData()->count(); ++i)
        EXPECT_TRUE(d->ComboBoxData()->itemText(i).contains("Date/T", Qt::CaseInsensitive));

    // A full name typed without choosing it: the value follows it, the clock does not.
    edit->clear();
    QTest::keyClicks(edit, "Date/Time Original");
    EXPECT_FALSE(d->CanvasMainClock()->isVisible());
    d->TextFieldValue()->setText("2000:01:01 00:00:00");
    QTest::mouseClick(d->PushButton1(), Qt::LeftButton);
    ASSERT_EQ(shape().size(), 3);
    const ExifDataNodesPtr row = GlobalMethodes::MetaDataToBeAdded.at(1);
    EXPECT_TRUE(row->Writable);
    // The same name chosen from the list gives kind "D". Typed without choosing, it is added as
    // plain text, which matches the clock staying hidden.
    EXPECT_EQ(row->TextType, "S");
    EXPECT_EQ(WindowAddData::existing(), nullptr);
}

// Resizing the add-tag dialog keeps "Cancel" and "Add" at their distance to the right edge
// and at their height; every other control keeps its place.
TEST_F(UserSetsWindows, AddTagDialogButtonsFollowTheRightEdge)
{
    WindowAddData* d = openAddData(openWindow());
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    QWidget* content = d->PushButton1()->parentWidget();
    // QRect::right() is the left edge plus the width minus one, so this is one more than the
    // visible gap. That does no harm, because the results are compared only with each other.
    const auto rightGap = [content](QWidget* w) { return content->width() - w->geometry().right(); };
    const int cancelGap = rightGap(d->PushButton2());
    const int addGap = rightGap(d->PushButton1());
    const int buttonsTop = d->PushButton1()->y();
    const QRect value = d->TextFieldValue()->geometry();
    const QRect combo = d->ComboBoxData()->geometry();
    // Pins the starting place in numbers, so that a button which is wrong from the beginning is
    // not accepted merely for keeping its distance.
    EXPECT_EQ(d->PushButton1()->geometry(), QRect(600, 106, 80, 20));
    const QSize opening = d->size();

    // Each step is added to the opening size and not to the step before. The last one goes back to
    // the start, which shows that shrinking moves the buttons back as well.
    for (const QSize grow : {QSize(300, 0), QSize(120, 80), QSize(0, 0)}) {
        SCOPED_TRACE(grow.width());
        d->resize(opening + grow);
        // Gives the event loop time to handle the resize before positions are read.
        QTest::qWait(20);
        EXPECT_EQ(rightGap(d->PushButton2()), cancelGap);
        EXPECT_EQ(rightGap(d->PushButton1()), addGap);
        EXPECT_EQ(d->PushButton2()->y(), buttonsTop);
        EXPECT_EQ(d->PushButton1()->y(), buttonsTop);
        EXPECT_EQ(d->PushButton1()->size(), QSize(80, 20));
        EXPECT_EQ(d->TextFieldValue()->geometry(), value);
        EXPECT_EQ(d->ComboBoxData()->geometry(), combo);
    }
}

TEST_F(UserSetsWindows, AddTagDialogChecks)
{
    WindowAddUserMetadata* w = openWindow();
    WindowAddData* d = openAddData(w);
    ASSERT_NE(d, nullptr);
    d->ComboBoxData()->setEditText("");
    d->TextFieldValue()->clear();
    // Both fields are empty here, yet one message appears: the name is checked first and the value
    // is not looked at until there is a name.
    QTest::mouseClick(d->PushButton1(), Qt::LeftButton);
    d->ComboBoxData()->setEditText("Artist");
    d->TextFieldValue()->clear();
    QTest::mouseClick(d->PushButton1(), Qt::LeftButton);
    EXPECT_EQ(messages, (QStringList{"No Data set", "No Value set"}));
    EXPECT_EQ(shape(), QStringList{"+"});
    EXPECT_EQ(WindowAddData::existing(), d);

    // A chosen catalogue entry gives the row its kind and values.
    d->ComboBoxData()->setCurrentIndex(d->ComboBoxData()->findText("Interoperability Index"));
    // No value is typed this time. Choosing the entry has filled the field with the first of its
    // allowed values, so "Add" succeeds where it was refused before.
    QTest::mouseClick(d->PushButton1(), Qt::LeftButton);
    ASSERT_EQ(shape().size(), 3);
    const ExifDataNodesPtr row = GlobalMethodes::MetaDataToBeAdded.at(1);
    EXPECT_EQ(row->Group, "EXIF");
    EXPECT_TRUE(row->Writable);
    // The allowed values travel with the row, so its cell can offer them later.
    EXPECT_EQ(row->ComboBoxContent.size(), 3);
    EXPECT_EQ(row->Value, row->ComboBoxContent.first());

    WindowAddData* cancelled = openAddData(w);
    QTest::mouseClick(cancelled->PushButton2(), Qt::LeftButton);
    EXPECT_EQ(WindowAddData::existing(), nullptr);
    EXPECT_EQ(shape().size(), 3);
}

// A name ExifTool would not read as this one tag, or a set could not keep, is refused with its
// reason before anything is added; the dialog stays open with what was typed.
TEST_F(UserSetsWindows, AddTagDialogRefusesNamesThatAreNotOneTag)
{
    WindowAddUserMetadata* w = openWindow();
    // One refused tag for each kind of reason. The last field is a piece of the message that must
    // appear, so the wording around it may change freely.
    const struct
    {
        const char* group;
        const char* name;
        const char* reason;
    } refused[] = {
        {"EXIF", "FileName", "move, rename or link"},
        {"EXIF", "Directory", "move, rename or link"},
        {"XMP", "My Tag!", "\"!\""},
        {"EXIF", "Artist-", "\"-\""},
        {"XMP", "all-en", "\"all\""},
        {"XMP", "FileModifyDate", "the file itself"},
    };
    for (const auto& r : refused) {
        messages.clear();
        addTag(w, r.group, r.name, "value");
        ASSERT_EQ(messages.size(), 1) << r.name;
        EXPECT_TRUE(messages.at(0).startsWith("The tag cannot be added.")) << messages.at(0).toStdString();
        // The message must quote the name as typed, with the group in brackets, for example "My
        // Tag!" (XMP).
        EXPECT_TRUE(messages.at(0).contains(QString("\"%1\" (%2)").arg(r.name, r.group))) << messages.at(0).toStdString();
        EXPECT_TRUE(messages.at(0).contains(r.reason)) << messages.at(0).toStdString();
        EXPECT_EQ(shape(), QStringList{"+"}) << r.name;
        WindowAddData* d = WindowAddData::existing();
        ASSERT_NE(d, nullptr);
        // The typed name must still be there, so that the user can correct it instead of starting
        // again.
        EXPECT_EQ(d->ComboBoxData()->currentText(), r.name);
        // The refusal has left the dialog open; closing it gives the next round a fresh one.
        d->close();
    }
    // Nor is a value no tag can be given: a NUL would cut it there.
    messages.clear();
    // The string is put together from parts because a plain literal would end at the NUL and the
    // test would send a harmless "An".
    addTag(w, "EXIF", "Artist", QString("An") + QChar(0) + "n");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.at(0).contains("NUL")) << messages.at(0).toStdString();
    EXPECT_EQ(shape(), QStringList{"+"});
    WindowAddData::existing()->close();
    // A name with a language code is one tag.
    messages.clear();
    addTag(w, "XMP", "Title-en-US", "Hello");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    EXPECT_EQ(shape().size(), 3);
}

TEST_F(UserSetsWindows, AllowedValuesOfACell)
{
    WindowAddUserMetadata* w = openWindow();
    // The value "x" is not among the allowed ones and is still accepted. The row therefore starts
    // with a value that differs from the one picked below.
    addTag(w, "EXIF", "Interoperability Index", "x");
    ASSERT_EQ(shape().size(), 3);
    const ExifDataNodesPtr row = GlobalMethodes::MetaDataToBeAdded.at(1);
    ASSERT_EQ(row->ComboBoxContent.size(), 3);
    const QString wanted = row->ComboBoxContent.at(2);
    EXPECT_NE(row->Value, wanted);
    QStringList offered;
    // The click on the popup button does not return while the menu is open, so the menu is driven
    // by a timer. The delay leaves it time to appear.
    QTimer::singleShot(50, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        // The value is read from the action's data, which need not be the same as the text shown
        // in the menu.
        for (QAction* a : menu->actions())
            offered << a->data().toString();
        menu->setActiveAction(menu->actions().at(2));
        QTest::keyClick(menu, Qt::Key_Return);
    });
    UserMetadataListView* list = w->cocoaListbox();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->partRect(1, Part::Popup).center());
    EXPECT_EQ(offered, row->ComboBoxContent);
    EXPECT_EQ(row->Value, wanted);
}

TEST_F(UserSetsWindows, DarkAppearance)
{
    SettingsSnapshot settings;
    // The value 1 selects the dark appearance, as the checks on the cell and the palette show. It
    // is set before the window opens, so the window is built with it.
    settings.appearanceMode = 1;
    Settings::setSource([settings] { return settings; });
    WindowAddUserMetadata* w = openWindow();
    addTag(w, "EXIF", "Interoperability Index", "x");
    addTag(w, "EXIF", "Date/Time Original", "2020:01:01 00:00:00");
    EXPECT_TRUE(w->cocoaListbox()->cell()->dark());
    QTest::qWait(50);
    const QImage shot = w->cocoaListbox()->viewport()->grab().toImage();
    // Two EXIF tags share one title, so the rows are title, date, index and placeholder, which
    // puts the placeholder at row 3.
    const int placeholderY = w->cocoaListbox()->partRect(3, Part::Label).center().y();
    // The pixel is taken close to the left edge of the row, to read the background colour there.
    EXPECT_EQ(shot.pixelColor(5, placeholderY), QColor(0x4F, 0x4F, 0x4F));
    TestSupport::saveScreenshot(w, "user-metadata-window-dark");
    // The empty function takes the test's settings away again, since the fixture does not do this
    // itself.
    Settings::setSource({});
}

TEST_F(UserSetsWindows, TheAddTagDialogOfADarkWindowIsDarkOnALightDesktop)
{
    DialogAppearance::install();
    SettingsSnapshot settings;
    settings.appearanceMode = 1;
    Settings::setSource([settings] { return settings; });
    // The test means something only on a light desktop, as a dark one would make the dialog dark
    // anyway. Lightness runs from 0 to 255, so 128 divides light from dark.
    ASSERT_GE(QApplication::palette().color(QPalette::Window).lightness(), 128);
    WindowAddUserMetadata* w = openWindow();
    ASSERT_LT(w->palette().color(QPalette::Window).lightness(), 128);
    WindowAddData* d = openAddData(w);
    ASSERT_NE(d, nullptr);
    EXPECT_LT(d->palette().color(QPalette::Window).lightness(), 128);
    // The text field is checked apart from the dialog, because its background comes from a
    // different palette role.
    EXPECT_LT(d->TextFieldValue()->palette().color(QPalette::Base).lightness(), 128);
    Settings::setSource({});
}

TEST_F(UserSetsWindows, BothWindowsAreWalkedWithTabWithoutATrap)
{
    WindowAddUserMetadata* w = openWindow();
    // An empty text means no problems. The walk goes in both directions, as a widget may let the
    // focus through one way and hold it the other.
    EXPECT_EQ(TabWalk::lines(TabWalk::problemsBothWays(w->cocoaListbox(), {w->PushButton3(), w->PushButton4()})), "");
    WindowAddData* d = openAddData(w);
    ASSERT_NE(d, nullptr);
    // When the dialog comes up, the keys go to the tag's name, not to the first group.
    QApplication::setActiveWindow(d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    EXPECT_TRUE(d->ComboBoxData()->hasFocus()) << TabWalk::nameOf(QApplication::focusWidget()).toStdString();
    // What a screen reader says there: the field's purpose, not its contents or nothing.
    EXPECT_EQ(d->ComboBoxData()->lineEdit()->accessibleName(), QStringLiteral("Tag"));
    QList<QWidget*> wanted{d->ComboBoxData(), d->TextFieldValue(), d->PushButton1(), d->PushButton2()};
    // Of the group buttons only the first, the checked one, is expected. Qt treats an exclusive
    // group as a single tab stop.
    wanted << d->radioButtons().first();
    EXPECT_EQ(TabWalk::lines(TabWalk::problemsBothWays(d->ComboBoxData(), wanted)), "");
}

// BackSpace is how one corrects a value, not how one throws a row away: on a row that is not
// being edited it does nothing, whatever the row; in the value field it takes a character.
TEST_F(UserSetsWindows, BackSpaceRemovesNoRowAndDeleteDoes)
{
    WindowAddUserMetadata* w = openWindow();
    addTag(w, "EXIF", "Artist", "Ann");
    addTag(w, "XMP", "Title", "T");
    const QStringList built = {"T:EXIF", "EXIF|Artist=Ann", "T:XMP", "XMP|Title=T", "+"};
    ASSERT_EQ(shape(), built);
    UserMetadataListView* list = w->cocoaListbox();
    // Covers each kind of row: titles, tags and the placeholder. Focus and current row are set
    // again on each round, so one row cannot influence the next.
    for (int row = 0; row < built.size(); ++row) {
        SCOPED_TRACE(built.at(row).toStdString());
        list->setFocus();
        list->setCurrentIndex(list->model()->index(row, 0));
        QTest::keyClick(list, Qt::Key_Backspace);
        EXPECT_EQ(shape(), built);
        EXPECT_EQ(WindowAddData::existing(), nullptr);
        // BackSpace must not open the value for editing either, which a row might do on a key
        // press.
        EXPECT_EQ(list->viewport()->findChild<QLineEdit*>("TextFieldValue"), nullptr);
    }

    list->setCurrentIndex(list->model()->index(1, 0));
    QTest::keyClick(list, Qt::Key_Return);
    auto* field = list->viewport()->findChild<QLineEdit*>("TextFieldValue");
    ASSERT_NE(field, nullptr);
    // Moves the cursor to the end without selecting. With the whole value selected, BackSpace
    // would empty it instead of turning "Ann" into "An".
    field->end(false);
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(shape(), (QStringList{"T:EXIF", "EXIF|Artist=An", "T:XMP", "XMP|Title=T", "+"}));
    // Return ends the editing, so that the Delete key below goes to the list and not to the text
    // field.
    QTest::keyClick(field, Qt::Key_Return);

    list->setFocus();
    // Row 3 is the XMP tag. It is the only one in its group, so its title disappears with it and
    // three rows are left.
    list->setCurrentIndex(list->model()->index(3, 0));
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(shape(), (QStringList{"T:EXIF", "EXIF|Artist=An", "+"}));
}

TEST_F(UserSetsWindows, KeyboardReachesEveryRequest)
{
    WindowAddUserMetadata* w = openWindow();
    UserMetadataListView* list = w->cocoaListbox();
    list->setFocus();
    // In a new set the placeholder is row 0, and Return on it opens the dialog just as a click
    // does.
    list->setCurrentIndex(list->model()->index(0, 0));
    QTest::keyClick(list, Qt::Key_Return);
    WindowAddData* d = WindowAddData::existing();
    ASSERT_NE(d, nullptr);
    d->ComboBoxData()->setCurrentIndex(d->ComboBoxData()->findText("Artist"));
    d->TextFieldValue()->setText("Ann");
    QTest::keyClick(d->TextFieldValue(), Qt::Key_Return); // "Add" is the default button
    EXPECT_EQ(shape(), (QStringList{"T:EXIF", "EXIF|Artist=Ann", "+"}));

    list->setCurrentIndex(list->model()->index(1, 0));
    // On a tag row the same key opens the value for editing, so what Return does depends on the
    // kind of row.
    QTest::keyClick(list, Qt::Key_Return);
    auto* field = list->viewport()->findChild<QLineEdit*>("TextFieldValue");
    ASSERT_NE(field, nullptr);
    field->selectAll();
    QTest::keyClicks(field, "Bo");
    EXPECT_EQ(GlobalMethodes::MetaDataToBeAdded.at(1)->Value, "Bo");
    QTest::keyClick(field, Qt::Key_Return);
    list->setFocus();
    list->setCurrentIndex(list->model()->index(1, 0));
    // Deleting the last tag also removes its title, which brings the set back to the lone
    // placeholder it started with.
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(shape(), QStringList{"+"});
}
