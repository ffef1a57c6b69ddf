/*
 * Drives a Window1 from the fixture through its controls, synthetic events and direct handler
 * calls, then compares geometry, control states and recorded calls. Outside effects such as
 * batches, messages, pickers and update checks pass through replaceable functions in
 * MainWindowServices, and the tests read what those recorded or install their own. Chosen files
 * and folders live in the globals GlobalMethodes and GlobalProperties, so a test has to set up the
 * window, the services and these globals before the action it checks. Toolbar clicks select the
 * page, and that page decides which rules a drop or press follows.
 */
#include "MainWindowFixture.h"

#include "main_window/DrawnCanvas.h"
#include "main_window/DropZoneRules.h"
#include "main_window/ModePages.h"
#include "platform/NSVisualEffectView.h"
#include "platform/KnownFolders.h"
#include "platform/interfaceKit.h"
#include "app/MainMenuBar.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

namespace {

// Window coordinates of a control, whatever it lies in.
QRect windowRect(Window1& w, QWidget* control)
{
    // mapTo needs the central widget to be an ancestor of the control. The result covers nesting:
    // a control 12 pixels below the top of the page panel, which starts at y 369, is reported at y
    // 381.
    return QRect(control->mapTo(w.centralWidget(), QPoint(0, 0)), control->size());
}

// Plays a file drag onto a zone: a drag enter, then the drop at the same point. Both are sent
// straight to the widget, so the handlers have finished by the time this returns.
void drop(QWidget* zone, const QStringList& paths)
{
    auto* data = new QMimeData();
    QList<QUrl> urls;
    for (const QString& p : paths)
        urls << QUrl::fromLocalFile(p);
    data->setUrls(urls);
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(zone, &enter);
    QDropEvent event(QPointF(50, 50), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(zone, &event);
    // Neither event owns the data, so it is freed here, after both synchronous sends. A drop
    // handler that put off reading the URLs until later would find them gone.
    delete data;
}

// Finds the action whose object name equals the identifier, letter case included, and triggers it
// as a user would. A missing item marks the test as failed but does not stop it.
void clickToolbar(Window1& w, const char* identifier)
{
    const QList<QAction*> actions = w.toolbarWidget()->actions();
    for (QAction* a : actions) {
        if (a->objectName() == QLatin1String(identifier)) {
            a->trigger();
            return;
        }
    }
    ADD_FAILURE() << "no toolbar item " << identifier;
}

// Makes a one-byte file for tests that need a path that really exists. The file goes away with the
// temporary folder, so the folder object has to outlive the use of the returned path.
QString makeFile(const QTemporaryDir& dir, const QString& name)
{
    QFile f(dir.filePath(name));
    // EXPECT and not ASSERT, since a fatal assertion returns without a value and cannot be used in
    // a function that returns one.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    return f.fileName();
}

TEST_F(MainWindowTest, ControlsLieWhereTheLayoutPutsThem)
{
    Window1& w = *window;
    EXPECT_EQ(w.centralWidget()->size(), QSize(738, 470));
    // An empty text means that no caption is compared for that control.
    struct Case { QWidget* control; QRect rect; QString text; };
    // The rectangles are relative to the central widget, not to the page a control sits on.
    // Controls of different pages may therefore share a place, as "Remove All Metadata" and "Copy
    // All Metadata" do at 20, 377. The canvas and the page panel fill the height exactly: 67 + 302
    // = 369 and 369 + 101 = 470. PushButton1 lies above the visible area at y -77.
    const Case cases[] = {
        {w.Canvas1(), {0, 67, 738, 302}, {}},
        {w.PagePanelViews(), {0, 369, 738, 101}, {}},
        {w.PushButton1(), {0, -77, 80, 20}, QStringLiteral("Button")},
        {w.Label1(), {20, 381, 89, 20}, QStringLiteral("Import Mode")},
        {w.RadioButtonOpenOneWindow(), {126, 381, 190, 20}, QStringLiteral("Open files in one window")},
        {w.RadioButtonOpenSeperateWindows(), {126, 405, 214, 20}, QStringLiteral("Open files in multiple windows")},
        {w.SwitchRemoveXMP(), {225, 403, 144, 20}, QStringLiteral("Remove XMP data")},
        {w.SwitchRemoveICCProfile(), {407, 403, 180, 20}, QStringLiteral("Remove ICC_Profile data")},
        {w.SwitchRemoveAllMetadata(), {20, 377, 166, 20}, QStringLiteral("Remove All Metadata")},
        {w.SwitchRemoveMakernotes(), {407, 430, 187, 20}, QStringLiteral("Remove Maker Notes data")},
        {w.SwitchRemoveDates(), {20, 403, 144, 20}, QStringLiteral("Remove All dates")},
        {w.SwitchCopyICCProfile(), {409, 403, 132, 20}, QStringLiteral("Copy ICC_Profile")},
        {w.SwitchCopyFileMeta(), {20, 377, 166, 20}, QStringLiteral("Copy All Metadata")},
        {w.SwitchCopyFileGPS(), {20, 403, 132, 20}, QStringLiteral("Copy GPS data")},
        {w.RadioButtonInfoOpenMultiWindow(), {126, 405, 214, 20}, QStringLiteral("Open in files multiple windows")},
        {w.PushButton2(), {20, 413, 140, 20}, QStringLiteral("Set Metadata File")},
        {w.TextFieldLoadMetadataFile(), {180, 411, 538, 22}, {}},
        {w.PushButton3(), {20, 380, 140, 20}, QStringLiteral("Create Metadata File")},
        {w.SwitchChangeDates(), {20, 377, 149, 20}, QStringLiteral("Change All Dates to")},
        {w.TextFieldChangeToDate(), {171, 376, 168, 22}, {}},
        {w.SwitchChangeGPS(), {20, 430, 176, 20}, QStringLiteral("Change All GPS data to")},
        {w.TextFieldLat(), {196, 429, 146, 22}, {}},
        {w.PopupMenuLatRef(), {347, 430, 56, 20}, {}},
        {w.TextFieldLon(), {414, 429, 146, 22}, {}},
        {w.PopupMenuLonRef(), {567, 429, 56, 20}, {}},
        {w.PushButton4(), {639, 428, 55, 22}, QStringLiteral("Set")},
        {w.PushButton5(), {347, 378, 55, 20}, QStringLiteral("Set")},
        {w.SwitchChangeDatesWithFileDate(), {20, 403, 307, 20}, QStringLiteral("Change All Dates to original created File date")},
    };
    for (const Case& c : cases) {
        // A fatal check, because the lines below use the pointer.
        ASSERT_NE(c.control, nullptr);
        EXPECT_EQ(windowRect(w, c.control), c.rect) << c.control->objectName().toStdString();
        EXPECT_FALSE(c.control->accessibleName().isEmpty()) << c.control->objectName().toStdString();
        // Buttons and labels keep their caption in different classes, so two casts are tried; a
        // control that is neither skips both checks.
        if (auto* b = qobject_cast<QAbstractButton*>(c.control); b && !c.text.isEmpty()) {
            EXPECT_EQ(b->text(), c.text);
        }
        if (auto* l = qobject_cast<QLabel*>(c.control); l && !c.text.isEmpty()) {
            EXPECT_EQ(l->text(), c.text);
        }
    }
    EXPECT_EQ(w.TextFieldLoadMetadataFile()->placeholderText(), QStringLiteral("No XML Metadata file selected"));
    EXPECT_EQ(w.TextFieldChangeToDate()->placeholderText(), QStringLiteral("YYYY:mm:dd HH:MM:SS"));
    EXPECT_EQ(w.TextFieldLat()->placeholderText(), QStringLiteral("Decimal Degrees"));
    EXPECT_TRUE(w.TextFieldLoadMetadataFile()->isReadOnly());
    // The row numbers carry meaning for the sign rules: row 2 is the negative direction, south or
    // west, and row 1 the positive one, north or east. Reordering the popups would break those
    // rules.
    EXPECT_EQ(w.PopupMenuLatRef()->itemText(2), QStringLiteral("S (south)"));
    EXPECT_EQ(w.PopupMenuLonRef()->itemText(1), QStringLiteral("E (east)"));
}

// Checks the state right after opening, before any input: page, switches, timers, folders and the
// update check.
TEST_F(MainWindowTest, OpensOnTheEditPageWithItsStartValues)
{
    Window1& w = *window;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Quorvel 1.1.2"));
    EXPECT_EQ(w.PagePanelViews()->currentIndex(), ModePages::Edit);
    EXPECT_EQ(w.selectedItemIdentifier(), QStringLiteral("Edit"));
    // The source zone is parked just left of the window: x -369 plus width 369 puts its right edge
    // at 0. The target zone takes the full 738 in the meantime.
    EXPECT_EQ(windowRect(w, w.CanvasDropSourceFile()), QRect(-369, 67, 369, 302));
    EXPECT_EQ(windowRect(w, w.CanvasDropTargetFile()), QRect(0, 67, 738, 303));
    EXPECT_TRUE(w.RadioButtonOpenOneWindow()->isChecked());
    EXPECT_TRUE(w.RadioButtonInfoOpenOneWindow()->isChecked());
    EXPECT_TRUE(w.SwitchRemoveAllMetadata()->isChecked());
    EXPECT_TRUE(w.SwitchCopyFileMeta()->isChecked());
    // One check covers three switches: if any of them were on, the joined condition would be true
    // and the test would fail.
    EXPECT_FALSE(w.SwitchRemoveExif()->isChecked() || w.SwitchCopyFileExif()->isChecked() || w.SwitchChangeGPS()->isChecked());
    EXPECT_EQ(w.PopupMenuLatRef()->currentText(), QStringLiteral("N (north)"));
    EXPECT_EQ(w.PopupMenuLonRef()->currentText(), QStringLiteral("E (east)"));
    EXPECT_TRUE(w.PushButtonInfo()->isHidden());
    EXPECT_FALSE(w.TimerLaunch()->isActive());
    EXPECT_FALSE(w.TimerRepresentationFilesCountChecker()->isActive());
    EXPECT_EQ(w.RepresentationFilesCount(), 0);
    EXPECT_TRUE(w.RepresentationFiles().isEmpty());
    EXPECT_EQ(w.Canvas1()->material(), 1);

    // Opening has to create both folders named after the bundle identifier, one under application
    // support and one under pictures, since the checks look at the disk and not just at the stored
    // paths.
    const QString id = KnownFolders::bundleIdentifier();
    EXPECT_TRUE(QFileInfo(QDir(KnownFolders::applicationSupport()).filePath(id)).isDir());
    EXPECT_EQ(GlobalMethodes::AppIDFolder, QDir(KnownFolders::pictures()).filePath(id));
    EXPECT_TRUE(QFileInfo(GlobalMethodes::AppIDFolder).isDir());
    // The pictures folder is the fallback here; the test with a stored folder below shows that a
    // loaded value is not overwritten by it.
    EXPECT_EQ(GlobalMethodes::SettargetFolder, KnownFolders::pictures());
    // Opening asks for updates exactly once. The check is fatal because the next lines read the
    // first entry.
    ASSERT_EQ(updateChecks.size(), 1);
    EXPECT_TRUE(updateChecks[0].startsWith(QStringLiteral("0 https://")));
    EXPECT_TRUE(updateChecks[0].endsWith(QStringLiteral("/Quorvel.appcast")));
    EXPECT_EQ(Window1::existingInstance(), window.get());
    // The content runs under a transparent title bar.
    EXPECT_TRUE(interfaceKit::styleMask(window.get()) & interfaceKit::FullSizeContentViewMask);
    EXPECT_TRUE(interfaceKit::titlebarAppearsTransparent(window.get()));
    // Following the system: no appearance of its own.
    EXPECT_FALSE(interfaceKit::appearance(window.get()).has_value());
}

TEST_F(MainWindowTest, MenuItemsAreFoundByName)
{
    EXPECT_EQ(window->menuItem(QStringLiteral("FileCloseWindow")), nullptr); // no menu bar yet
    // The menu bar is installed separately from the window, so lookups by name give null until
    // this call and must find the items afterwards.
    MainMenuBar::instance()->install(window.get(), MainMenuBar::CloseWindow::Unavailable);
    for (const char* name : {"FileMenu", "FileCloseWindow", "EditMenu", "EditUndo", "EditCopy", "EditSelectAll", "HelpMenu",
                             "About", "CheckUpdate", "Preferences", "FileQuit"})
        EXPECT_NE(window->menuItem(QLatin1String(name)), nullptr) << name;
    EXPECT_EQ(window->menuItem(QStringLiteral("FileOpen")), nullptr);
    // In the main window "Close Window" has nothing to close.
    EXPECT_FALSE(window->menuItem(QStringLiteral("FileCloseWindow"))->isEnabled());
}

TEST_F(MainWindowTest, AStoredTargetFolderAndDarkModeStayAsLoaded)
{
    // The fixture's window has already opened with the earlier services. It has to go first, so
    // that a fresh Event_Open runs the loadPreferences function installed below.
    window.reset();
    int loads = 0;
    QStringList shownTargets;
    // Stands in for reading the settings: it sets a target folder and a dark appearance while the
    // window is opening, and counts how often it is asked.
    MainWindowServices::current().loadPreferences = [&](Window1* w) {
        ++loads;
        EXPECT_NE(w, nullptr);
        GlobalMethodes::SettargetFolder = QStringLiteral("/stored/folder");
        settings.appearanceMode = 1;
    };
    MainWindowServices::current().showTargetFolderInSettings = [&](const QString& f) { shownTargets << f; };
    window = std::make_unique<Window1>();
    window->Event_Open();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(GlobalMethodes::SettargetFolder, QStringLiteral("/stored/folder"));
    // The settings view is not told about a folder when one was loaded, since the value did not
    // change.
    EXPECT_TRUE(shownTargets.isEmpty());
    // The canvas material follows the appearance: 1 in the start state checked above, 2 with the
    // dark mode loaded here.
    EXPECT_EQ(window->Canvas1()->material(), 2);
    // Lightness runs from 0 to 255, so a value below 128 means a dark window colour without tying
    // the test to an exact shade.
    EXPECT_LT(window->palette().color(QPalette::Window).lightness(), 128);
}

TEST_F(MainWindowTest, ToolbarChoosesPagesAndSettingsKeepsThePage)
{
    Window1& w = *window;
    clickToolbar(w, "Info");
    EXPECT_EQ(w.PagePanelViews()->currentIndex(), ModePages::Information);
    clickToolbar(w, "Change");
    EXPECT_EQ(w.PagePanelViews()->currentIndex(), ModePages::Change);
    EXPECT_EQ(w.selectedItemIdentifier(), QStringLiteral("Change"));
    // Settings is an action and not a page: it opens the preferences once, while page and toolbar
    // selection stay on Change.
    clickToolbar(w, "Settings");
    EXPECT_EQ(preferencesShown, 1);
    EXPECT_EQ(w.PagePanelViews()->currentIndex(), ModePages::Change);
    EXPECT_EQ(w.selectedItemIdentifier(), QStringLiteral("Change"));
    const QList<QAction*> actions = w.toolbarWidget()->actions();
    QStringList labels;
    for (QAction* a : actions) {
        // Actions without text are left out, so entries that merely take up space do not disturb
        // the comparison of labels.
        if (!a->text().isEmpty())
            labels << a->text();
    }
    EXPECT_EQ(labels, (QStringList{QStringLiteral("Edit"), QStringLiteral("Remove"), QStringLiteral("Copy"), QStringLiteral("Change"),
                                   QStringLiteral("Add"), QStringLiteral("Info"), QStringLiteral("Settings")}));
    // The toolbar makes a new item on every request, so a count of 7 shows that the window asked
    // for each of the seven items once and kept to those.
    EXPECT_EQ(w.t()->myItems().size(), 7);
}

TEST_F(MainWindowTest, PageChangeSlidesTheZonesAndTheLastChangeWins)
{
    Window1& w = *window;
    clickToolbar(w, "Copy");
    // The move starts from where the zones were; it does not jump.
    EXPECT_LT(windowRect(w, w.CanvasDropSourceFile()).x(), -300);
    // The wait's result is not used; if the zone never arrives within 3 seconds, the rectangle
    // checks below fail and show where it stopped.
    QTest::qWaitFor([&] { return windowRect(w, w.CanvasDropSourceFile()).x() == 0; }, 3000);
    // On the copy page the zones share the width evenly, 738 / 2 = 369, with the source on the
    // left and the target starting at x 369.
    EXPECT_EQ(windowRect(w, w.CanvasDropSourceFile()), QRect(0, 67, 369, 302));
    EXPECT_EQ(windowRect(w, w.CanvasDropTargetFile()), QRect(369, 67, 369, 303));

    // The clicks follow one another after 60 and 40 ms, so a move may still be under way when the
    // next one is asked for. Whatever was begun before, the zones have to end where Remove puts
    // them.
    clickToolbar(w, "Edit");
    QTest::qWait(60);
    clickToolbar(w, "Copy");
    QTest::qWait(40);
    clickToolbar(w, "Remove");
    QTest::qWaitFor([&] { return windowRect(w, w.CanvasDropTargetFile()).width() == 738; }, 3000);
    // The target may reach its full width while an older move is still alive. The extra 50 ms
    // gives such a leftover time to shift a zone and be caught by the checks below.
    QTest::qWait(50);
    EXPECT_EQ(windowRect(w, w.CanvasDropSourceFile()), QRect(-369, 67, 369, 302));
    EXPECT_EQ(windowRect(w, w.CanvasDropTargetFile()), QRect(0, 67, 738, 303));
}

// The switches are set from code and not clicked, so the rules have to hang on the change of
// state. "All" and the single parts exclude each other within a page.
TEST_F(MainWindowTest, ExclusionRulesRunForProgramChangesToo)
{
    Window1& w = *window;
    // "Copy All Metadata" is on at the start; turning on one part has to switch it off.
    w.SwitchCopyICCProfile()->setChecked(true);
    EXPECT_FALSE(w.SwitchCopyFileMeta()->isChecked());
    w.SwitchCopyFileGPS()->setChecked(true);
    // The other direction: "All" clears the parts set before, both ICC profile and GPS here.
    w.SwitchCopyFileMeta()->setChecked(true);
    EXPECT_FALSE(w.SwitchCopyICCProfile()->isChecked());
    EXPECT_FALSE(w.SwitchCopyFileGPS()->isChecked());
    w.SwitchCopyFileXMP()->setChecked(true);
    EXPECT_FALSE(w.SwitchCopyFileMeta()->isChecked());
    // Turning off the last part does not bring "All" back, so having nothing selected is a valid
    // state that code reading the switches has to expect.
    w.SwitchCopyFileXMP()->setChecked(false);
    for (QCheckBox* b : {w.SwitchCopyFileMeta(), w.SwitchCopyFileExif(), w.SwitchCopyFileXMP(), w.SwitchCopyFileIPTC(),
                         w.SwitchCopyICCProfile(), w.SwitchCopyFileGPS()})
        EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();

    w.SwitchRemoveMakernotes()->setChecked(true);
    w.SwitchRemoveDates()->setChecked(true);
    EXPECT_FALSE(w.SwitchRemoveAllMetadata()->isChecked());
    w.SwitchRemoveAllMetadata()->setChecked(true);
    EXPECT_FALSE(w.SwitchRemoveMakernotes()->isChecked());
    EXPECT_FALSE(w.SwitchRemoveDates()->isChecked());
    // The change page's boxes are independent and leave the other pages alone.
    w.SwitchChangeDates()->setChecked(true);
    w.SwitchChangeGPS()->setChecked(true);
    w.SwitchChangeDatesWithFileDate()->setChecked(true);
    EXPECT_TRUE(w.SwitchChangeDates()->isChecked() && w.SwitchChangeGPS()->isChecked() && w.SwitchChangeDatesWithFileDate()->isChecked());
    // Still on from the step above: three changes on the change page must not reach the remove
    // page's switches.
    EXPECT_TRUE(w.SwitchRemoveAllMetadata()->isChecked());
}

// Two rules feed each other: a text change picks the popup row by the leading minus, and a row
// change adds or removes that minus. They have to settle instead of calling each other endlessly.
TEST_F(MainWindowTest, SignRulesKeepCoordinateAndReferenceInStep)
{
    Window1& w = *window;
    QLineEdit* lon = w.TextFieldLon();
    QComboBox* lonRef = w.PopupMenuLonRef();
    QTest::keyClicks(lon, QStringLiteral("-12.5"));
    EXPECT_EQ(lonRef->currentIndex(), 2);
    // With the cursor behind the first character, Backspace removes just the minus, and losing it
    // has to move the row from west to east.
    lon->setCursorPosition(1);
    QTest::keyClick(lon, Qt::Key_Backspace);
    EXPECT_EQ(lon->text(), QStringLiteral("12.5"));
    EXPECT_EQ(lonRef->currentIndex(), 1);
    lonRef->setCurrentIndex(2);
    EXPECT_EQ(lon->text(), QStringLiteral("-12.5"));
    lonRef->setCurrentIndex(1);
    EXPECT_EQ(lon->text(), QStringLiteral("12.5"));
    // The blank row states no direction, so it leaves the number and its sign alone.
    lonRef->setCurrentIndex(0);
    EXPECT_EQ(lon->text(), QStringLiteral("12.5"));
    lon->clear();
    QTest::keyClicks(lon, QStringLiteral("7"));
    EXPECT_EQ(lonRef->currentIndex(), 1); // a digit typed over the blank row selects east
    lon->setText(QStringLiteral("--3"));
    EXPECT_EQ(lonRef->currentIndex(), 2);
    lonRef->setCurrentIndex(1);
    EXPECT_EQ(lon->text(), QStringLiteral("-3")); // only the first minus goes; the text rule selects west again
    EXPECT_EQ(lonRef->currentIndex(), 2);

    QLineEdit* lat = w.TextFieldLat();
    QComboBox* latRef = w.PopupMenuLatRef();
    // Latitude follows the same rules with north and south: row 2 turns 45 into -45, row 1 takes
    // the minus away, and typing -10 selects row 2.
    lat->setText(QStringLiteral("45"));
    latRef->setCurrentIndex(2);
    EXPECT_EQ(lat->text(), QStringLiteral("-45"));
    latRef->setCurrentIndex(1);
    EXPECT_EQ(lat->text(), QStringLiteral("45"));
    latRef->setCurrentIndex(0);
    EXPECT_EQ(lat->text(), QStringLiteral("45"));
    lat->setText(QStringLiteral("-10"));
    EXPECT_EQ(latRef->currentIndex(), 2);
}

// A delivery brings numbers without sign plus the popup rows. Setting the text first would select
// north or east, so the outcome has to be checked after both rules have run.
TEST_F(MainWindowTest, GpsDeliveryLeavesSignsForSouthAndWest)
{
    Window1& w = *window;
    struct Case { const char* lat; const char* lon; int latRow; int lonRow; const char* latText; const char* lonText; };
    const Case cases[] = {
        {"33.5", "70.25", 2, 2, "-33.5", "-70.25"},
        {"48.85", "2.35", 1, 1, "48.85", "2.35"},
        {"10", "20", 2, 1, "-10", "20"},
        {"10", "20", 2, 1, "-10", "20"}, // the same rows again
    };
    for (const Case& c : cases) {
        // In the first case 33.5 with row 2 must end as -33.5 and still stand on south. The
        // repeated last case starts from a field that already holds -10, and must end with one
        // minus, neither none nor two.
        w.deliverGpsPosition(QLatin1String(c.lat), QLatin1String(c.lon), c.latRow, c.lonRow);
        EXPECT_EQ(w.TextFieldLat()->text(), QLatin1String(c.latText));
        EXPECT_EQ(w.TextFieldLon()->text(), QLatin1String(c.lonText));
        EXPECT_EQ(w.PopupMenuLatRef()->currentIndex(), c.latRow);
        EXPECT_EQ(w.PopupMenuLonRef()->currentIndex(), c.lonRow);
    }
    // The popup was already on south while the text lost its sign: the delivery puts it back.
    w.PopupMenuLatRef()->blockSignals(true);
    w.PopupMenuLatRef()->setCurrentIndex(2);
    w.PopupMenuLatRef()->blockSignals(false);
    // With the field's signals off, the text 5 cannot move the row, and setting row 2 again on a
    // popup that is already there emits no change. Neither rule runs, so deliverGpsPosition has to
    // put the minus in itself.
    w.TextFieldLat()->blockSignals(true);
    w.deliverGpsPosition(QStringLiteral("5"), QStringLiteral("6"), 2, 1);
    w.TextFieldLat()->blockSignals(false);
    EXPECT_EQ(w.TextFieldLat()->text(), QStringLiteral("-5"));
}

// The recorded calls show the order: the window is named first, then a checked position is
// entered, then the GPS window is shown. A rejected position ends the sequence after the first
// step.
TEST_F(MainWindowTest, GpsSetNamesTheMainWindowAndPassesTheCheckedPosition)
{
    Window1& w = *window;
    w.TextFieldLat()->setText(QStringLiteral(" 45 "));
    w.TextFieldLon()->setText(QStringLiteral("-12.5"));
    w.PushButton4()->click();
    // The spaces around 45 are gone in the call, while the longitude keeps its minus and has W
    // beside it from the text rule.
    EXPECT_EQ(gpsCalls, (QStringList{QStringLiteral("WhichWindow=Main"), QStringLiteral("45|-12.5|N|W|1"), QStringLiteral("show")}));

    // Nothing typed: the window is shown, with no position to enter.
    gpsCalls.clear();
    w.TextFieldLat()->clear();
    w.TextFieldLon()->clear();
    w.PushButton4()->click();
    EXPECT_EQ(gpsCalls, (QStringList{QStringLiteral("WhichWindow=Main"), QStringLiteral("show")}));

    w.TextFieldLat()->setText(QStringLiteral(" 45 "));
    w.TextFieldLon()->setText(QStringLiteral("-12.5"));
    gpsCalls.clear();
    // Latitude ends at 90 degrees, so 90.5 is refused: no position is passed and the window stays
    // closed, although the longitude is valid.
    w.TextFieldLat()->setText(QStringLiteral("90.5"));
    w.PushButton4()->click();
    EXPECT_EQ(gpsCalls, QStringList{QStringLiteral("WhichWindow=Main")});

    gpsCalls.clear();
    w.TextFieldLat()->setText(QStringLiteral("10"));
    // The blank row is set with signals off, so no rule reacts and the position goes in without a
    // north or south reference.
    w.PopupMenuLatRef()->blockSignals(true);
    w.PopupMenuLatRef()->setCurrentIndex(0);
    w.PopupMenuLatRef()->blockSignals(false);
    // One coordinate alone is not enough. Both empty opens the window, as shown above, but 10 with
    // an empty longitude stops after the naming step.
    w.TextFieldLon()->clear();
    w.PushButton4()->click();
    EXPECT_EQ(gpsCalls, QStringList{QStringLiteral("WhichWindow=Main")});
    // Text that is not a number counts as filled in and is read as 0, so the position passes. The
    // blank latitude row shows up as the empty part between the bars in "10|0||E|1".
    w.TextFieldLon()->setText(QStringLiteral("abc"));
    w.PushButton4()->click();
    // The list was not cleared after the refused press, so the entries are counted from its end.
    EXPECT_EQ(gpsCalls.last(), QStringLiteral("show"));
    EXPECT_EQ(gpsCalls.at(gpsCalls.size() - 2), QStringLiteral("10|0||E|1"));
}

TEST_F(MainWindowTest, DateSetFillsTheFieldAndCancelLeavesIt)
{
    Window1& w = *window;
    w.TextFieldChangeToDate()->setText(QStringLiteral("2020:01:02 03:04:05"));
    // Plays a cancelled picker: the picked date is emptied and false returned. The field must go
    // by the return value, or cancelling would wipe the date typed before.
    MainWindowServices::current().showDatePicker = [] {
        GlobalMethodes::PickedDate.clear();
        return false;
    };
    w.PushButton5()->click();
    EXPECT_EQ(w.TextFieldChangeToDate()->text(), QStringLiteral("2020:01:02 03:04:05"));

    // Plays a confirmed picker. The date travels through the global PickedDate, which has to be
    // set before true is returned.
    MainWindowServices::current().showDatePicker = [] {
        GlobalMethodes::PickedDate = QStringLiteral("2024:06:30 12:00:00");
        return true;
    };
    w.PushButton5()->click();
    EXPECT_EQ(w.TextFieldChangeToDate()->text(), QStringLiteral("2024:06:30 12:00:00"));
}

TEST_F(MainWindowTest, MetadataFileIsKeptOnlyWhenItExists)
{
    Window1& w = *window;
    QTemporaryDir dir;
    const QString xml = makeFile(dir, QStringLiteral("Metadata.xml"));
    QString startFolder;
    QString answer = xml;
    // Takes the variables by reference, so changing the answer further down is enough to play
    // another choice without installing the function again.
    MainWindowServices::current().chooseMetadataFile = [&](QWidget*, const QString& start) {
        startFolder = start;
        return answer;
    };
    w.PushButton2()->click();
    EXPECT_EQ(startFolder, QDir(KnownFolders::pictures()).filePath(KnownFolders::bundleIdentifier()));
    // The field shows the bare file name, while the global keeps the full path that a batch needs.
    EXPECT_EQ(w.TextFieldLoadMetadataFile()->text(), QStringLiteral("Metadata.xml"));
    EXPECT_EQ(GlobalMethodes::metadataXMLFileForAddMetadataBatch, xml);

    // Three answers that must change nothing: an empty path as from a cancelled dialog, a file
    // that does not exist, and a folder. Field and global have to stay together on the earlier
    // file.
    for (const QString& other : {QString(), dir.filePath(QStringLiteral("gone.xml")), dir.path()}) {
        answer = other;
        w.PushButton2()->click();
        EXPECT_EQ(w.TextFieldLoadMetadataFile()->text(), QStringLiteral("Metadata.xml"));
        EXPECT_EQ(GlobalMethodes::metadataXMLFileForAddMetadataBatch, xml);
    }
    int created = 0;
    MainWindowServices::current().showUserMetadataWindow = [&] { ++created; };
    // Opening the window for creating metadata does not touch the file chosen before.
    w.PushButton3()->click();
    EXPECT_EQ(created, 1);
    EXPECT_EQ(GlobalMethodes::metadataXMLFileForAddMetadataBatch, xml);
}

TEST_F(MainWindowTest, DropOnTargetZoneHandsTheMediaFilesOnInTheModeShown)
{
    Window1& w = *window;
    QTemporaryDir dir;
    const QString a = makeFile(dir, QStringLiteral("a.JPG"));
    const QString b = makeFile(dir, QStringLiteral("b.png"));
    const QString tif = makeFile(dir, QStringLiteral("c.tif"));

    clickToolbar(w, "Remove");
    // The extension is matched without regard to case, so a.JPG passes, while the .tif is dropped
    // from the middle and the remaining files keep their order.
    drop(w.CanvasDropTargetFile(), {a, tif, b});
    ASSERT_EQ(batches.size(), 1);
    EXPECT_EQ(batches[0].items, (QStringList{a, b}));
    EXPECT_EQ(batches[0].page, ModePages::Remove);

    clickToolbar(w, "Info");
    drop(w.CanvasDropTargetFile(), {b});
    ASSERT_EQ(batches.size(), 2);
    // The batch carries the page shown at the moment of the drop, so the same zone starts
    // different work after a toolbar click.
    EXPECT_EQ(batches[1].page, ModePages::Information);

    // Nothing usable: nothing happens.
    drop(w.CanvasDropTargetFile(), {tif, dir.path()});
    EXPECT_EQ(batches.size(), 2);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(MainWindowTest, CopyAndAddPagesRefuseUntilTheirFileIsChosen)
{
    Window1& w = *window;
    QTemporaryDir dir;
    const QString a = makeFile(dir, QStringLiteral("a.jpg"));
    const QString s1 = makeFile(dir, QStringLiteral("source1.jpg"));
    const QString s2 = makeFile(dir, QStringLiteral("source2.png"));

    clickToolbar(w, "Copy");
    drop(w.CanvasDropTargetFile(), {a});
    // The drop is refused with a message and not kept: choosing a source later does not start it,
    // and the files have to be dropped again.
    EXPECT_EQ(messages, QStringList{DropZoneRules::kNoSourceMessage});
    EXPECT_TRUE(batches.isEmpty());

    // Only the first of several files becomes the source.
    drop(w.CanvasDropSourceFile(), {s1, s2});
    EXPECT_EQ(GlobalProperties::sourceFile, s1);
    // The Info button is hidden until a source exists, since it lists that source.
    EXPECT_FALSE(w.PushButtonInfo()->isHidden());
    drop(w.CanvasDropTargetFile(), {a});
    ASSERT_EQ(batches.size(), 1);
    EXPECT_EQ(batches[0].page, ModePages::Copy);

    clickToolbar(w, "Add");
    // Emptied so that the next comparison sees just the message of the add page, which has its own
    // condition: the source chosen for copying does not satisfy it.
    messages.clear();
    drop(w.CanvasDropTargetFile(), {a});
    EXPECT_EQ(messages, QStringList{DropZoneRules::kNoMetadataFileMessage});
    EXPECT_EQ(batches.size(), 1);
    // Set directly in place of the file dialog; the drop handler reads this global each time, so
    // the next drop goes through.
    GlobalMethodes::metadataXMLFileForAddMetadataBatch = makeFile(dir, QStringLiteral("set.xml"));
    drop(w.CanvasDropTargetFile(), {a});
    EXPECT_EQ(batches.size(), 2);
    EXPECT_EQ(batches[1].page, ModePages::AddUserMetadata);
}

TEST_F(MainWindowTest, DrawnButtonsFollowThePointerAndPressesAreLogged)
{
    Window1& w = *window;
    // Tests the left edge of the first button on the edit page: x 261 is inside and x 260 outside,
    // with the same y. Moving off has to clear the flag again.
    w.CanvasDropTargetFile_MouseMove(261, 253);
    EXPECT_TRUE(w.OverAddFiles);
    EXPECT_FALSE(w.OverAAddPhotoLibrary);
    w.CanvasDropTargetFile_MouseMove(260, 253);
    EXPECT_FALSE(w.OverAddFiles);
    w.CanvasDropTargetFile_MouseMove(300, 260);
    // The press starts adding files and also clears the hover flag, so the button is not left
    // highlighted once the press has been handled.
    EXPECT_FALSE(w.CanvasDropTargetFile_MouseDown(300, 260));
    EXPECT_FALSE(w.OverAddFiles);
    EXPECT_EQ(addFilesCalls, 1);
    EXPECT_EQ(logLines, QStringList{QStringLiteral("x=300  y=260")});

    // A press outside the buttons only logs.
    w.CanvasDropTargetFile_MouseMove(10, 10);
    w.CanvasDropTargetFile_MouseDown(10, 10);
    EXPECT_EQ(addFilesCalls, 1);
    EXPECT_EQ(logLines.size(), 2);

    // On the copy page without a source both buttons refuse.
    clickToolbar(w, "Copy");
    // On the copy page the buttons sit further left, at x 100 and 200 instead of 300 and 400. No
    // wait for the slide comes first, so the hit areas have to follow the chosen page at once and
    // not the zone's momentary width.
    w.CanvasDropTargetFile_MouseMove(100, 260);
    EXPECT_TRUE(w.OverAddFiles);
    w.CanvasDropTargetFile_MouseDown(100, 260);
    w.CanvasDropTargetFile_MouseMove(200, 260);
    EXPECT_TRUE(w.OverAAddPhotoLibrary);
    w.CanvasDropTargetFile_MouseDown(200, 260);
    // Each button gives its own refusal. The count of added files stays at 1 and no picker is
    // created, so the source is checked before either is started.
    EXPECT_EQ(messages, (QStringList{DropZoneRules::kNoSourceMessage, DropZoneRules::kNoSourceMessage}));
    EXPECT_EQ(addFilesCalls, 1);
    EXPECT_EQ(w.Picker(), nullptr);

    // Real pointer moves reach the same handler.
    clickToolbar(w, "Edit");
    QTest::qWaitFor([&] { return windowRect(w, w.CanvasDropTargetFile()).width() == 738; }, 3000);
    QTest::mouseMove(w.CanvasDropTargetFile(), QPoint(400, 260));
    // The event is also sent straight to the zone, so the result does not hinge on how the window
    // system passes on a moved cursor.
    QMouseEvent move(QEvent::MouseMove, QPointF(400, 260), w.CanvasDropTargetFile()->mapToGlobal(QPointF(400, 260)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.CanvasDropTargetFile(), &move);
    EXPECT_TRUE(w.OverAAddPhotoLibrary);
}

TEST_F(MainWindowTest, InfoButtonFetchesAndShowsTheSourceListing)
{
    Window1& w = *window;
    QTemporaryDir dir;
    const QString s = makeFile(dir, QStringLiteral("src.jpg"));
    // Calls the drop handler directly with the path, which skips the drag events but sets the
    // source in the same way.
    w.CanvasDropSourceFile_DropObject({s});
    w.PushButtonInfo()->click();
    // The listing is fetched on the press and not on the drop; it is stored in the global and then
    // shown, so the three checks follow its path.
    EXPECT_EQ(sourceInfoAsked, QStringList{s});
    EXPECT_EQ(GlobalProperties::sourceFileData, sourceInfoText);
    EXPECT_EQ(informationShown, QStringList{sourceInfoText});
    // A new source keeps the earlier listing until Info is pressed again.
    const QString s2 = makeFile(dir, QStringLiteral("src2.jpg"));
    w.CanvasDropSourceFile_DropObject({s2});
    EXPECT_EQ(GlobalProperties::sourceFile, s2);
    EXPECT_EQ(GlobalProperties::sourceFileData, sourceInfoText);
}

TEST_F(MainWindowTest, InfoButtonStopsWhenTheWindowWentAwayDuringTheListing)
{
    QTemporaryDir dir;
    window->CanvasDropSourceFile_DropObject({makeFile(dir, QStringLiteral("src.jpg"))});
    // Making the listing runs the tool and serves events; the window can close meanwhile.
    MainWindowServices::current().getSourceInfo = [this](const QString&) {
        window.reset();
        return sourceInfoText;
    };
    // A QPointer turns null when the button is destroyed, so the check below can tell that it is
    // gone without reading freed memory.
    QPointer<QPushButton> info = window->PushButtonInfo();
    info->click();
    EXPECT_FALSE(info);
    // The listing did arrive, but with its window gone it must not be shown.
    EXPECT_TRUE(informationShown.isEmpty());
}

TEST_F(MainWindowTest, LaunchTimerHandsTheOpenedDocumentsOnOnce)
{
    Window1& w = *window;
    const QStringList opened{QStringLiteral("/a/1.jpg"), QStringLiteral("/a/2.tif")};
    // The documents wait in this global until the timer fires. The paths need not exist, and the
    // .tif is handed on as well, unlike in a drop, where it is filtered out.
    GlobalMethodes::globalfolderItem = opened;
    w.armLaunchTimer();
    EXPECT_TRUE(w.TimerLaunch()->isActive());
    // The page is changed after the timer was armed, and the batch must carry it: the page is read
    // when the timer fires.
    clickToolbar(w, "Info");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !batches.isEmpty(); }, 5000));
    // Leaves time for a second firing, which would add another batch and fail the count below.
    QTest::qWait(100);
    ASSERT_EQ(batches.size(), 1);
    EXPECT_EQ(batches[0].items, opened);
    // The documents left the waiting list as they were handed on.
    EXPECT_TRUE(GlobalMethodes::globalfolderItem.isEmpty());
    EXPECT_EQ(batches[0].page, ModePages::Information);
    EXPECT_FALSE(w.TimerLaunch()->isActive());
}

TEST_F(MainWindowTest, HiddenButtonRevealsTheTemporaryFolderAndClosingQuits)
{
    Window1& w = *window;
    QStringList revealed;
    MainWindowServices::current().revealInFinder = [&](const QString& p) { revealed << p; };
    // The button lies outside the visible area, but click() works without a pointer and so reaches
    // its handler.
    w.PushButton1()->click();
    EXPECT_EQ(revealed, QStringList{KnownFolders::privateTemporaryPath()});
    w.show();
    // Closing the main window ends the program, and the request to quit has to come exactly once.
    w.close();
    EXPECT_EQ(quits, 1);
}

} // namespace
