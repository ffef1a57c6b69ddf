// Plain literals keep the case tables readable; the source is UTF-8, as QString reads them.
#undef QT_NO_CAST_FROM_ASCII

// Both editors used from the keyboard alone: the Tab order of each window (no trap, nothing
// hidden, every control reached), the first focus, the tool bar's items and shortcuts, the
// date button from its row, and the dialogs taking the window's appearance.
#include "BothEditorsFixture.h"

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
#include "editor/single_view/EditorSingleViewServices.h"
#include "editor/single_view/WindowEditorSingleView.h"
#include "info/GPSMapPane.h"
#include "pickers/WindowDatePicker.h"
#include "platform/DialogAppearance.h"
#include "platform/KnownFolders.h"
#include "platform/ThumbnailBrowser.h"
#include "platform/ToolLocator.h"
#include "support/AccessibleNames.h"
#include "support/TabWalk.h"
#include "support/TestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

using namespace TestSupport;

namespace {

// Adds two photos to the fixture, one without a position and one with, since the single view's map
// is hidden or shown accordingly. Both carry an Artist, the row many tests move to.
class EditorKeyboardTest : public BothEditorsTest
{
protected:
    void SetUp() override
    {
        BothEditorsTest::SetUp();
        // A skip or a failed ASSERT in the base SetUp ends just that function, so without this
        // check the photos would be written with no ExifTool at hand.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The plain photo gives the tests an EXIF text, an XMP text for the group and search
        // cases, and one full date for the date picker. exiftoolWrite has to return 0, or the
        // tests would look for rows that are not there.
        withoutGps = makeImage(dir.filePath("plain.jpg"), QSize(120, 80));
        ASSERT_EQ(exiftoolWrite(withoutGps, {"-EXIF:Artist=Kara", "-XMP:Title=Lake",
                                             "-EXIF:DateTimeOriginal=2021:05:01 09:05:00"}),
                  0);
        withGps = makeImage(dir.filePath("placed.jpg"), QSize(120, 80));
        ASSERT_EQ(exiftoolWrite(withGps, {"-EXIF:Artist=Kara", "-GPSLatitude=48.8566", "-GPSLatitudeRef=N",
                                          "-GPSLongitude=2.3522", "-GPSLongitudeRef=E"}),
                  0);
    }

    // Returns null for an unknown identifier and for an action that has no widget on the bar, so a
    // missing item shows up as a failed check in the test.
    static QWidget* toolbarButton(EditorToolbar* bar, const QString& identifier)
    {
        QAction* action = bar->action(identifier);
        return action ? bar->widgetForAction(action) : nullptr;
    }
    static QList<QWidget*> toolbarControls(EditorToolbar* bar)
    {
        return {toolbarButton(bar, "Add"), toolbarButton(bar, "RemoveItems"), toolbarButton(bar, "Save"),
                bar->popupButton(), bar->searchField()};
    }

    QString withoutGps;
    QString withGps;
};

} // namespace

// Each round starts at the list and has TabWalk check the walk both ways against the wanted
// controls. The problems are joined into one text and compared with an empty one, so a failure
// prints what was wrong.
TEST_F(EditorKeyboardTest, SingleViewTabOrderHasNoTrapAndReachesEveryControl)
{
    // Without a position the map is hidden: the pane must not hold the focus.
    for (const QString& photo : {withoutGps, withGps}) {
        QPointer<WindowEditorSingleView> w = openSingleView({photo});
        ASSERT_TRUE(w);
        QList<QWidget*> wanted = toolbarControls(w->toolbarWidget());
        wanted << w->IKImageBrowserViewControlMBS1() << w->Slider1() << w->cocoaListboxSingle() << w->PushButton1();
        EXPECT_EQ(TabWalk::lines(TabWalk::problemsBothWays(w->cocoaListboxSingle(), wanted)), "") << photo.toStdString();
        // openSingleView takes the existing instance, so the window of the first photo has to be
        // gone before the second is opened. Otherwise the second round would not start from a
        // fresh window.
        delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Here the windows may pile up: openPerFile takes the last entry of InformationWindow, and
// TearDown deletes all of them.
TEST_F(EditorKeyboardTest, PerFileTabOrderHasNoTrapAndReachesEveryControl)
{
    for (const QString& photo : {withoutGps, withGps}) {
        QPointer<WindowEditorMulti> w = openPerFile(photo);
        ASSERT_TRUE(w);
        QList<QWidget*> wanted = toolbarControls(w->toolbarWidget());
        wanted << w->cocoaListbox() << w->PushButton1();
        EXPECT_EQ(TabWalk::lines(TabWalk::problemsBothWays(w->cocoaListbox(), wanted)), "") << photo.toStdString();
    }
}

TEST_F(EditorKeyboardTest, BothEditorsOpenWithTheFocusOnTheListsFirstRow)
{
    QPointer<WindowEditorSingleView> single = openSingleView({withoutGps});
    ASSERT_TRUE(single);
    // QApplication::focusWidget() answers for the active window, so the window is made active and
    // waited for before the focus is read. The same is done for the per-file window below.
    QApplication::setActiveWindow(single);
    ASSERT_TRUE(QTest::qWaitForWindowActive(single));
    // Names are compared instead of pointers so that a failure says which control had the focus.
    EXPECT_EQ(TabWalk::nameOf(QApplication::focusWidget()), TabWalk::nameOf(single->cocoaListboxSingle()));
    EXPECT_EQ(single->cocoaListboxSingle()->currentIndex().row(), 0);

    QPointer<WindowEditorMulti> perFile = openPerFile(withoutGps);
    ASSERT_TRUE(perFile);
    QApplication::setActiveWindow(perFile);
    ASSERT_TRUE(QTest::qWaitForWindowActive(perFile));
    EXPECT_EQ(TabWalk::nameOf(QApplication::focusWidget()), TabWalk::nameOf(perFile->cocoaListbox()));
    EXPECT_EQ(perFile->cocoaListbox()->currentIndex().row(), 0);
}

TEST_F(EditorKeyboardTest, ToolbarItemsAreUsedFromTheKeyboard)
{
    QPointer<WindowEditorSingleView> w = openSingleView({withoutGps});
    ASSERT_TRUE(w);
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EditorToolbar* bar = w->toolbarWidget();
    // Presses Tab on whatever has the focus until the target has it. The limit of 30 presses turns
    // a Tab trap or an unreachable control into a false result instead of an endless loop.
    auto tabTo = [](QWidget* target) {
        for (int i = 0; i < 30 && QApplication::focusWidget() != target; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return QApplication::focusWidget() == target;
    };

    // Remove Mode: Tab to it, Space switches it on and off.
    ASSERT_TRUE(tabTo(toolbarButton(bar, "RemoveItems")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(w->rows().showDeleteCheckBox);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_FALSE(w->rows().showDeleteCheckBox);

    // Add: Space asks for a set of rows.
    int asked = 0;
    EditorCommands::setUserRowsRequest([&](QWidget*) {
        ++asked;
        return NodeList();
    });
    ASSERT_TRUE(tabTo(toolbarButton(bar, "Add")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(asked, 1);

    // Ctrl+F from the list puts the focus in the search field; what is typed searches.
    w->cocoaListboxSingle()->setFocus();
    QTest::keyClick(w->cocoaListboxSingle(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), bar->searchField());
    EXPECT_TRUE(bar->searchField()->toolTip().contains("Ctrl+F")) << bar->searchField()->toolTip().toStdString();
    QTest::keyClicks(QApplication::focusWidget(), "Artist");
    EXPECT_EQ(w->searchText(), "Artist");
    // Starts as false when nothing is displayed, so an empty search result cannot pass. Title rows
    // are let through because they head a group and are no tags themselves.
    bool artistOnly = !w->rows().NodesDisplayed.isEmpty();
    for (const ExifDataNodesPtr& row : w->rows().NodesDisplayed)
        artistOnly = artistOnly && (row->isTitle || row->Data == "Artist");
    EXPECT_TRUE(artistOnly);

    // The View pull-down: Space opens it, the arrows and Enter choose a group.
    ASSERT_TRUE(tabTo(bar->popupButton()));
    // The timer is armed before Space is pressed, so the keys reach the menu even if the key press
    // does not return until the menu closes. A failed ASSERT in here leaves the lambda only; the
    // title check below then fails too.
    QTimer::singleShot(100, [] {
        QWidget* menu = QApplication::activePopupWidget();
        ASSERT_NE(menu, nullptr);
        QTest::keyClick(menu, Qt::Key_Down); // All
        QTest::keyClick(menu, Qt::Key_Down); // EXIF
        QTest::keyClick(menu, Qt::Key_Down); // XMP
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    // The choice is made in the timer's callback, so the title is waited for. Once it reads "XMP"
    // the row filter must agree with it, and the earlier search for "Artist" must be gone from the
    // field.
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->popupButton()->title() == "XMP"; }, 2000));
    EXPECT_EQ(w->rows().FilterMetdata, "XMP");
    EXPECT_TRUE(bar->searchField()->text().isEmpty());

    // Save Changes names its key where assistive tools read it.
    EXPECT_TRUE(toolbarButton(bar, "Save")->toolTip().contains("Ctrl+S"));
}

TEST_F(EditorKeyboardTest, AnAssistiveToolsToggleOfRemoveModeSwitchesTheModeInBothEditors)
{
    // A screen reader's Toggle checks the button without a click: the mode must follow the
    // button, or the button shows remove mode over rows that cannot be marked.
    QPointer<WindowEditorSingleView> single = openSingleView({withoutGps});
    ASSERT_TRUE(single);
    QPointer<WindowEditorMulti> perFile = openPerFile(withGps);
    ASSERT_TRUE(perFile);
    // Pairs each tool bar with a function that reads the mode from that editor's rows, so the
    // check compares the button with what the list really does.
    const std::vector<std::pair<EditorToolbar*, std::function<bool()>>> editors = {
        {single->toolbarWidget(), [&] { return single->rows().showDeleteCheckBox; }},
        {perFile->toolbarWidget(), [&] { return perFile->rows().showDeleteCheckBox; }},
    };
    for (const auto& [bar, removeMode] : editors) {
        QWidget* button = toolbarButton(bar, "RemoveItems");
        ASSERT_NE(button, nullptr);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(accessible, nullptr);
        ASSERT_NE(accessible->actionInterface(), nullptr);
        // The mode, the action and the accessible state must agree after every toggle. The odd
        // number of toggles leaves the mode on, which is what lets the mouse click after the loop
        // show that it switches the mode off.
        for (const bool wanted : {true, false, true}) {
            accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            EXPECT_EQ(removeMode(), wanted);
            EXPECT_EQ(bar->action("RemoveItems")->isChecked(), wanted);
            EXPECT_EQ(accessible->state().checked, wanted);
        }
        // The mouse goes on working after the toggles: a click leaves the mode.
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_FALSE(removeMode());
        EXPECT_FALSE(bar->action("RemoveItems")->isChecked());
    }
}

TEST_F(EditorKeyboardTest, TheRowMenuKeyOpensTheDatePickerOfADateRowInBothEditors)
{
    QStringList asked;
    // Takes the place of the date picker for both editors: it records the text it was given and
    // answers at once with a fixed date, so no window opens.
    EditorSingleViewServices::current().pickDate = [&](QWidget*, const QString& text) {
        asked << text;
        return EditorSingleViewServices::DatePick{"2022:02:02 10:00:00", false};
    };
    struct Key
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Key keys[] = {{Qt::Key_Menu, Qt::NoModifier}, {Qt::Key_F10, Qt::ShiftModifier}};
    // Gives the place of the date row in the displayed list, or -1. It is asked again after the
    // pick, because a changed value may rebuild the list and move the row.
    auto dateRow = [](const EditorRows& rows) {
        for (int i = 0; i < rows.NodesDisplayed.size(); ++i)
            if (rows.NodesDisplayed.at(i)->Data == "Date/Time Original")
                return i;
        return -1;
    };
    QPointer<WindowEditorSingleView> single = openSingleView({withoutGps});
    QPointer<WindowEditorMulti> perFile = openPerFile(withoutGps);
    ASSERT_TRUE(single && perFile);
    for (EditorListView* list : {single->cocoaListboxSingle(), perFile->cocoaListbox()}) {
        // This refers to the model's own rows and is no copy, so values changed by the key press
        // are seen through it.
        const EditorRows& rows = *static_cast<EditorRowModel*>(list->model())->editorRows();
        for (const Key& k : keys) {
            asked.clear();
            const int row = dateRow(rows);
            ASSERT_GE(row, 0);
            list->setCurrentIndex(list->model()->index(row, 0));
            // The value is copied before the key changes it. In the Shift+F10 round it is already
            // "2022:02:02 10:00:00", left by the Menu round, so the picker must be given the
            // current value and not the one read from the file.
            const QString before = rows.shownRow(row).node->Value;
            QTest::keyClick(list, k.key, k.modifiers);
            // Joining the list checks the number of calls as well: no call gives an empty text,
            // and two calls give the value twice with "|" between.
            EXPECT_EQ(asked.join('|'), before) << list->objectName().toStdString();
            EXPECT_EQ(rows.shownRow(dateRow(rows)).node->Value, "2022:02:02 10:00:00");
            // A row that is no date opens nothing.
            asked.clear();
            for (int i = 0; i < rows.NodesDisplayed.size(); ++i)
                if (rows.NodesDisplayed.at(i)->Data == "Artist")
                    list->setCurrentIndex(list->model()->index(i, 0));
            QTest::keyClick(list, k.key, k.modifiers);
            EXPECT_TRUE(asked.isEmpty());
        }
    }
}

TEST_F(EditorKeyboardTest, DialogsAndMenusOfADarkEditorAreDarkOnALightDesktop)
{
    DialogAppearance::install();
    // Set before the window opens, since the fixture's settings source hands out this member
    // whenever it is asked.
    settings.appearanceMode = 1;
    QPointer<WindowEditorSingleView> w = openSingleView({withoutGps});
    ASSERT_TRUE(w);
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    // Lightness runs from 0 to 255, so dark means the lower half. A null widget counts as not
    // dark, so a dialog that did not open fails the check. With the application's palette light, a
    // dark dialog must have its colours from the editor.
    auto dark = [](const QWidget* widget) { return widget && widget->palette().color(QPalette::Window).lightness() < 128; };
    ASSERT_TRUE(dark(w));
    // The desktop itself is light here.
    ASSERT_GE(QApplication::palette().color(QPalette::Window).lightness(), 128);

    // The question before unsaved edits go.
    UnsavedChangesPrompt::setAskerForTesting({});
    bool questionDark = false;
    // With the fixture's asker removed, ask() shows the real question and waits for an answer, so
    // the click has to be scheduled first. Cancel closes the box; without it the test would hang.
    QTimer::singleShot(50, [&] {
        QWidget* box = QApplication::activeModalWidget();
        questionDark = dark(box);
        for (QPushButton* b : box ? box->findChildren<QPushButton*>() : QList<QPushButton*>())
            if (b->text() == "Cancel")
                b->click();
    });
    UnsavedChangesPrompt::ask(w);
    EXPECT_TRUE(questionDark);

    // The date picker, opened from a date row with the keyboard.
    bool pickerDark = false;
    // Again scheduled before the key that opens the picker. The result is checked right after the
    // key press with no wait, which relies on the press not returning until PushButton1 has closed
    // the picker.
    QTimer::singleShot(50, [&] {
        WindowDatePicker* picker = WindowDatePicker::existingInstance();
        pickerDark = dark(picker);
        if (picker)
            picker->PushButton1()->click();
    });
    EditorListView* list = w->cocoaListboxSingle();
    for (int i = 0; i < w->rows().NodesDisplayed.size(); ++i)
        if (w->rows().NodesDisplayed.at(i)->Data == "Date/Time Original")
            list->setCurrentIndex(list->model()->index(i, 0));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Menu);
    EXPECT_TRUE(pickerDark);

    // The View pull-down's menu.
    bool menuDark = false;
    // Escape closes the menu without choosing a group, so the list is left as it was. The colour
    // is read first, while the menu is still up.
    QTimer::singleShot(50, [&] {
        QWidget* menu = QApplication::activePopupWidget();
        menuDark = dark(menu);
        if (menu)
            QTest::keyClick(menu, Qt::Key_Escape);
    });
    w->toolbarWidget()->popupButton()->setFocus();
    QTest::keyClick(w->toolbarWidget()->popupButton(), Qt::Key_Space);
    EXPECT_TRUE(menuDark);
}

// Draws the button once for each of its choices and looks for the arrow in the pixels. For a title
// 30 pixels wide, titleEnd is 30 + 16 + 4 + 4 = 54: the arrow must begin between columns 55 and
// 62, and its last column may be at most 12 further on.
TEST(EditorViewPullDown, ItsArrowFollowsTheTitleOfEveryGroupInsideItsWidth)
{
    myPopupButton pullDown({});
    pullDown.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pullDown));
    ASSERT_EQ(pullDown.width(), 140);
    for (const QString& title : pullDown.choices()) {
        pullDown.Event_Action(title);
        const QImage face = pullDown.grab().toImage();
        const int titleEnd = pullDown.fontMetrics().horizontalAdvance(title) + 16 + 4 + 4; // picture, gaps, title
        // The background colour is taken near the right edge at half height, so this spot has to
        // stay free of the arrow for every title.
        const QColor ground = face.pixelColor(face.width() - 2, face.height() / 2);
        // A column has ink when one of its pixels differs from the background by more than 60 in
        // lightness, which lets soft shading pass. The two outer rows at the top and bottom are
        // left out, so the frame is not taken for the arrow.
        auto ink = [&](int x) {
            for (int y = 2; y < face.height() - 2; ++y) {
                const QColor c = face.pixelColor(x, y);
                if (std::abs(c.lightness() - ground.lightness()) > 60)
                    return true;
            }
            return false;
        };
        int arrowFrom = -1;
        int lastInk = -1;
        // Scans from just behind the title to the edge. The first column with ink is where the
        // arrow starts and the last is where it ends, so anything else drawn farther right would
        // break the limit of 12 below.
        for (int x = titleEnd + 1; x < face.width() - 1; ++x) {
            if (ink(x)) {
                lastInk = x;
                if (arrowFrom < 0)
                    arrowFrom = x;
            }
        }
        ASSERT_GE(arrowFrom, 0) << title.toStdString() << ": no arrow";
        EXPECT_LE(arrowFrom - titleEnd, 8) << title.toStdString() << ": the arrow stands apart from the title";
        EXPECT_LE(lastInk - arrowFrom, 12) << title.toStdString();
    }
}

namespace {

// The text "(none)" stands for a list without a current row, so loops can compare names without
// testing the index and a failure prints something readable.
std::string currentName(EditorListView* list)
{
    return list->currentIndex().isValid() ? list->currentIndex().data().toString().toStdString() : "(none)";
}

// F2 on the current row, the text replaced by `value`, Enter: as a keyboard user edits.
void typeIntoCurrentRow(EditorListView* list, const QString& value)
{
    list->setFocus();
    QTest::keyClick(list, Qt::Key_F2);
    QLineEdit* editor = nullptr;
    // A closed cell editor can remain as a hidden child until its deferred deletion, so the
    // visible line edit is the one that F2 has just opened.
    for (QLineEdit* e : list->findChildren<QLineEdit*>())
        if (e->isVisible())
            editor = e;
    // This ASSERT leaves the helper but not the test that called it. The test then goes on with
    // the value unchanged and fails where it reads the file.
    ASSERT_NE(editor, nullptr) << "F2 opened no editor on " << currentName(list);
    editor->selectAll();
    QTest::keyClicks(editor, value);
    QTest::keyClick(editor, Qt::Key_Return);
}

} // namespace

TEST_F(EditorKeyboardTest, TwoValuesEditedInARowWithASaveBetweenThemAreBothWritten)
{
    QPointer<WindowEditorSingleView> w = openSingleView({withoutGps});
    ASSERT_TRUE(w);
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EditorListView* list = w->cocoaListboxSingle();
    list->setFocus();
    // Down from the first row to Artist.
    for (int i = 0; i < 40 && currentName(list) != "Artist"; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(currentName(list), "Artist");
    typeIntoCurrentRow(list, "Nora");
    // The key press is passed in as the action that starts the save, and saveAndWait runs it and
    // waits. The value is then read back from the file with ExifTool, not from the list.
    saveAndWait(w, [&] { QTest::keyClick(list, Qt::Key_S, Qt::ControlModifier); });
    EXPECT_EQ(tagOf(withoutGps, "-EXIF:Artist").toStdString(), "Nora");
    // The save rebuilt the list; the user is still on Artist, and the next row is one key away.
    EXPECT_EQ(currentName(list), "Artist");
    QTest::keyClick(list, Qt::Key_Down);
    const std::string next = currentName(list);
    ASSERT_NE(next, "(none)");
    ASSERT_NE(next, "EXIF") << "the current row went back to the top";
    if (next == "Y Cb Cr Positioning") {
        // A value-list row: the second value goes into the row after it.
        QTest::keyClick(list, Qt::Key_Down);
    }
    // SetUp writes no Exif Version: ExifTool adds such required tags itself when it creates an
    // EXIF block. The Y Cb Cr Positioning row may come before it, hence the extra Down above.
    ASSERT_EQ(currentName(list), "Exif Version");
    typeIntoCurrentRow(list, "0231");
    saveAndWait(w, [&] { QTest::keyClick(list, Qt::Key_S, Qt::ControlModifier); });
    EXPECT_EQ(tagOf(withoutGps, "-EXIF:ExifVersion").toStdString(), "0231");
    // Artist is read again because the second save must not put back the value the photo had
    // before the first one.
    EXPECT_EQ(tagOf(withoutGps, "-EXIF:Artist").toStdString(), "Nora");
    EXPECT_EQ(currentName(list), "Exif Version");
}

TEST_F(EditorKeyboardTest, EveryRebuildOfTheListKeepsTheRowTheUserWasOn)
{
    QPointer<WindowEditorSingleView> w = openSingleView({withoutGps});
    ASSERT_TRUE(w);
    EditorListView* list = w->cocoaListboxSingle();
    // Makes the row with this name current through the model, without keys. The result is false
    // when the list has no such row, since the current row then keeps its old name.
    auto goTo = [&](const QString& name) {
        for (int i = 0; i < list->model()->rowCount(); ++i)
            if (list->model()->index(i, 0).data().toString() == name)
                list->setCurrentIndex(list->model()->index(i, 0));
        return currentName(list) == name.toStdString();
    };
    struct Rebuild
    {
        const char* what;
        std::function<void()> run;
    };
    // The steps run in this order on one window, each from the state the one before left: a mode,
    // search or group is set and then taken back. Title stays listed throughout, as it contains
    // "Ti" and belongs to XMP, so it must stay current after every step.
    const Rebuild rebuilds[] = {
        {"remove mode on", [&] { w->setRemoveMode(true); }},
        {"remove mode off", [&] { w->setRemoveMode(false); }},
        {"search typed", [&] { w->setSearchText("Ti"); }},
        {"search emptied", [&] { w->setSearchText(""); }},
        {"group chosen", [&] { w->myPopupButton_Event_Action("XMP"); }},
        {"all groups again", [&] { w->myPopupButton_Event_Action("All"); }},
        {"GPS added", [&] { w->AddGPSMetadata("10 deg 0' 0.00\"", "20 deg 0' 0.00\"", "North", "East"); }},
    };
    ASSERT_TRUE(goTo("Title"));
    for (const Rebuild& r : rebuilds) {
        r.run();
        EXPECT_EQ(currentName(list), "Title") << r.what;
    }
    // A rebuild that leaves the row out keeps the user at the same place in the list.
    ASSERT_TRUE(goTo("Artist"));
    const int at = list->currentIndex().row();
    w->setSearchText("Ti");
    EXPECT_TRUE(list->currentIndex().isValid());
    // Filtering can shorten the list, so the current row may move up, but it must be valid and not
    // lie below the old place.
    EXPECT_LE(list->currentIndex().row(), at);
}

TEST_F(EditorKeyboardTest, AnotherFileShownStartsAtItsFirstRow)
{
    QPointer<WindowEditorSingleView> w = openSingleView({withoutGps, withGps});
    ASSERT_TRUE(w);
    EditorListView* list = w->cocoaListboxSingle();
    for (int i = 0; i < list->model()->rowCount(); ++i)
        if (list->model()->index(i, 0).data().toString() == "Artist")
            list->setCurrentIndex(list->model()->index(i, 0));
    ASSERT_EQ(currentName(list), "Artist");
    // Index 1 is the second path given to openSingleView. The wait below looks at the file path of
    // the rows as well, because the rows of the first photo could still be there when nothing is
    // being read.
    w->IKImageBrowserViewControlMBS1_selectionDidChange(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->isProcessing() && !w->rows().Nodes.isEmpty() &&
                                              w->rows().Nodes.first()->FilePath == withGps; },
                                15000));
    // Both photos have an Artist row, so keeping the row by its name would land on Artist again.
    // Row 0 shows that the place is kept within one file and not carried to the next.
    EXPECT_EQ(list->currentIndex().row(), 0);
}

TEST_F(EditorKeyboardTest, NeitherEditorAnnouncesTheCodesOwnNames)
{
    for (const QString& photo : {withoutGps, withGps}) {
        QPointer<WindowEditorSingleView> single = openSingleView({photo});
        ASSERT_TRUE(single);
        // The names found are joined and compared with an empty text, so a failure lists them. The
        // single view is deleted afterwards so that the second photo gets a new window.
        EXPECT_EQ(AccessibleNames::internal(single).join(", ").toStdString(), "") << photo.toStdString();
        delete single.data();
        QPointer<WindowEditorMulti> perFile = openPerFile(photo);
        ASSERT_TRUE(perFile);
        EXPECT_EQ(AccessibleNames::internal(perFile).join(", ").toStdString(), "") << photo.toStdString();
    }
}

// While a save's message is up the list behind it is one the view was told of: the row the user
// was on is the one marked, also when a search narrowed the list before the save.
TEST_F(EditorKeyboardTest, TheListBehindASavesMessageMarksTheRowTheUserWasOn)
{
    QPointer<WindowEditorSingleView> w = openSingleView({withoutGps});
    ASSERT_TRUE(w);
    EditorListView* list = w->cocoaListboxSingle();
    w->setSearchText("Artist");
    for (int i = 0; i < list->model()->rowCount(); ++i)
        if (list->model()->index(i, 0).data().toString() == "Artist")
            list->setCurrentIndex(list->model()->index(i, 0));
    ASSERT_EQ(currentName(list), "Artist");
    // The edit goes straight through the model, so no cell editor is open when the save starts.
    ASSERT_TRUE(list->model()->setData(list->currentIndex(), "Nora"));
    // This start value tells a save that showed no message from one whose message came while
    // another row was marked.
    std::string markedDuringTheMessage = "(no message)";
    // Replaces the fixture's recorder for this test. It runs in the middle of the save, the one
    // moment when the list behind the message can be looked at.
    WriterHooks::current().showMessage = [&](const QString&, const QString&) {
        markedDuringTheMessage = currentName(list);
    };
    ASSERT_TRUE(saveAndWait(w));
    EXPECT_EQ(markedDuringTheMessage, "Artist");
    EXPECT_EQ(currentName(list), "Artist");
    EXPECT_EQ(tagOf(withoutGps, "-EXIF:Artist").toStdString(), "Nora");
}

TEST_F(EditorKeyboardTest, AnEditorWindowDestroyedWhileAValueIsTypedEndsTheTypingWhileItsRowsLive)
{
    // The window goes away with a cell editor open (the app deleting a window it still shows):
    // the typing must end before the rows it asks for are gone. Memory checkers see the fault
    // every time; a plain build at times as a corrupted heap.
    for (int editor = 0; editor < 2; ++editor) {
        // A QPointer to the common base class lets both windows share the steps below, the single
        // view in round 0 and the per-file window in round 1.
        QPointer<QWidget> window;
        EditorListView* list = nullptr;
        if (editor == 0) {
            QPointer<WindowEditorSingleView> w = openSingleView({withoutGps});
            ASSERT_TRUE(w);
            window = w.data();
            list = w->cocoaListboxSingle();
        } else {
            QPointer<WindowEditorMulti> w = openPerFile(withoutGps);
            ASSERT_TRUE(w);
            window = w.data();
            list = w->cocoaListbox();
        }
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        list->setFocus();
        for (int i = 0; i < 40 && currentName(list) != "Artist"; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        ASSERT_EQ(currentName(list), "Artist");
        QTest::keyClick(list, Qt::Key_F2);
        // F2 gives the focus to the cell editor. If it did not open, the cast yields null and the
        // test stops before typing into something else.
        auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(field, nullptr);
        // The text is left uncommitted, so the editor still has a value to hand over when the
        // window is destroyed.
        QTest::keyClicks(field, "x");
        QPointer<QLineEdit> gone = field;
        // The window is deleted outright, not closed. The field may be removed through
        // deleteLater, so the deferred deletions are carried out before its QPointer is expected
        // to be null.
        delete window.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(gone.isNull());
    }
}
