// The landed windows used without a mouse: modes chosen by keyboard and by an assistive tool's
// toggle, what a screen reader would announce, focus on the settings switches, titles, the
// application's shortcuts in every window, the live system appearance and the photos picker.
#include "MainWindowFixture.h"

#include "app/App.h"
#include "app/MainMenuBar.h"
#include "app/MainWindowHooks.h"
#include "app/SystemAppearance.h"
#include "app/WindowAbout.h"
#include "app/WindowInformation.h"
#include "app/WindowPreferences.h"
#include "main_window/ModePages.h"
#include "platform/PhotosPicker.h"
#include "platform/PhotosPickerWindow.h"
#include "platform/PortalColorScheme.h"
#include "platform/KnownFolders.h"
#include "platform/SwitchControl.h"
#include "platform/ThumbnailBrowser.h"
#include "platform/interfaceKit.h"
#include "support/AccessibleNames.h"
#include "support/TestSupport.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDBusVariant>
#include <QFile>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

// Finds the button through its action: the action's object name is the identifier, and the toolbar
// knows which widget it made for it. Gives null when no action has that name or its widget is not
// a QToolButton, so callers assert on the result first.
QToolButton* toolbarButton(Window1& w, const QString& identifier)
{
    const QList<QAction*> actions = w.toolbarWidget()->actions();
    for (QAction* a : actions) {
        if (a->objectName() == identifier)
            return qobject_cast<QToolButton*>(w.toolbarWidget()->widgetForAction(a));
    }
    return nullptr;
}

// Presses the widget the way an assistive tool does, through its accessible interface and without
// mouse or key events. False means the action is not offered. True means only that it was
// requested, so callers check the resulting state themselves.
bool doAccessibleAction(QWidget* widget, const QString& action)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    if (!iface || !iface->actionInterface() || !iface->actionInterface()->actionNames().contains(action))
        return false;
    iface->actionInterface()->doAction(action);
    return true;
}

// Lists the names in the window that a screen reader would read out although they are the code's
// own. An empty list is the passing result.
QStringList internalNames(QWidget* window)
{
    return AccessibleNames::internal(window);
}

// Adds nothing to the fixture but a suite name of its own; the main window and the recorded
// batches used below come from the base.
class KeyboardAndAssistiveTest : public MainWindowTest
{
};

} // namespace

TEST_F(KeyboardAndAssistiveTest, AModeToggledByAnAssistiveToolOrTheKeyboardSwitchesThePage)
{
    Window1& w = *window;
    QToolButton* remove = toolbarButton(w, QStringLiteral("Remove"));
    ASSERT_NE(remove, nullptr);
    ASSERT_TRUE(doAccessibleAction(remove, QAccessibleActionInterface::toggleAction()));
    // Selection and page are checked separately, since a toggle could light the toolbar button and
    // leave the old page showing.
    EXPECT_EQ(w.selectedItemIdentifier(), QStringLiteral("Remove"));
    EXPECT_EQ(w.PagePanelViews()->currentIndex(), ModePages::Remove);

    // A file handed over now goes to the page the toolbar shows.
    const QTemporaryDir dir;
    const QString photo = TestSupport::makeImage(dir.filePath(QStringLiteral("p.jpg")));
    w.CanvasDropTargetFile_DropObject({photo});
    // Must stop the test on failure, because the next line reads the first batch.
    ASSERT_EQ(batches.size(), 1);
    EXPECT_EQ(batches.at(0).page, ModePages::Remove);

    // Space on a focused item, as a keyboard user chooses.
    QToolButton* info = toolbarButton(w, QStringLiteral("Info"));
    ASSERT_NE(info, nullptr);
    info->setFocus();
    QTest::keyClick(info, Qt::Key_Space);
    EXPECT_EQ(w.selectedItemIdentifier(), QStringLiteral("Info"));
    EXPECT_EQ(w.PagePanelViews()->currentIndex(), ModePages::Information);

    // And the program's own choice keeps the two in step too.
    w.setSelectedItemIdentifier(QStringLiteral("Copy"));
    EXPECT_EQ(w.PagePanelViews()->currentIndex(), ModePages::Copy);
}

TEST_F(KeyboardAndAssistiveTest, NoWindowAnnouncesTheCodesOwnNames)
{
    EXPECT_EQ(internalNames(window.get()), QStringList());
    EXPECT_EQ(window->PagePanelViews()->accessibleName(), QStringLiteral("Mode pages"));

    WindowPreferences* preferences = WindowPreferences::instance();
    EXPECT_EQ(internalNames(preferences), QStringList());
    WindowAbout* about = WindowAbout::instance();
    EXPECT_EQ(internalNames(about), QStringList());
    about->close();
    WindowInformation* information = WindowInformation::instance();
    EXPECT_EQ(internalNames(information), QStringList());
    information->close();

    // Built on the stack without a parent, so it is gone when the test ends.
    PhotosPickerWindow picker(nullptr, false, pickerNameFilters());
    EXPECT_EQ(internalNames(&picker), QStringList());
}

TEST_F(KeyboardAndAssistiveTest, SettingsSwitchesAreReachedWithTabAndToggledWithSpace)
{
    WindowPreferences* preferences = WindowPreferences::instance();
    QList<bool> vibrancy;
    // The lambda writes to a local list, so the hook has to be reset before this test returns.
    MainWindowHooks::setVibrancyVisible = [&](bool v) { vibrancy << v; };
    const QList<SwitchControl*> switches = preferences->findChildren<SwitchControl*>();
    // Pins the number of switches; a new one in the settings window needs this count raised.
    ASSERT_EQ(switches.size(), 8);
    // The focus policy is a set of bits, so a switch that also takes focus by click passes as
    // well.
    for (SwitchControl* s : switches)
        EXPECT_TRUE(s->focusPolicy() & Qt::TabFocus) << s->objectName().toStdString();

    SwitchControl* dotted = preferences->findChild<SwitchControl*>(QStringLiteral("showHorizontalDottedLines"));
    ASSERT_NE(dotted, nullptr);
    const bool before = dotted->isChecked();
    dotted->setFocus();
    QTest::keyClick(dotted, Qt::Key_Space);
    EXPECT_NE(dotted->isChecked(), before);

    // The vibrancy switch acts on its state, however it changed.
    SwitchControl* disable = preferences->DisableVibrancy();
    const bool was = disable->isChecked();
    ASSERT_TRUE(doAccessibleAction(disable, QAccessibleActionInterface::toggleAction()));
    EXPECT_EQ(disable->isChecked(), !was);
    disable->setFocus();
    QTest::keyClick(disable, Qt::Key_Space);
    // The hook is told whether vibrancy shows, the opposite of the switch that disables it. If the
    // switch starts off (was = false), the accessible toggle turns it on and reports false, then
    // Space turns it off and reports true. Two entries also show that each change is reported
    // once.
    EXPECT_EQ(vibrancy, (QList<bool>{was, !was}));
    MainWindowHooks::reset();
}

TEST_F(KeyboardAndAssistiveTest, TitlesAreTheWindowsOwnWithoutTheApplicationName)
{
    // A display name set by the program is what the desktop appends to every title.
    App::applyIdentity();
    const QString name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("Probe"));
    // Qt falls back to the application name while no display name is set. Seeing "Probe" here
    // therefore proves that applyIdentity() left the display name unset.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Probe"));
    // The name is global to the process, so it is put back for the tests that follow.
    QCoreApplication::setApplicationName(name);

    EXPECT_EQ(WindowPreferences::instance()->windowTitle(), QStringLiteral("Preferences"));
    EXPECT_EQ(WindowAbout::instance()->windowTitle(), QStringLiteral("About"));
    WindowAbout::instance()->close();
}

TEST_F(KeyboardAndAssistiveTest, TheApplicationsShortcutsWorkFromAWindowWithoutAMenuBar)
{
    int quits = 0;
    QAction* quit = MainMenuBar::instance()->item(QStringLiteral("FileQuit"));
    // The connection is kept so that it can be cut at the end: the lambda counts into a local
    // variable, while the action belongs to the shared menu bar.
    const QMetaObject::Connection c = QObject::connect(quit, &QAction::triggered, [&] { ++quits; });
    EXPECT_EQ(quit->shortcutContext(), Qt::ApplicationShortcut);
    EXPECT_EQ(MainMenuBar::instance()->item(QStringLiteral("Preferences"))->shortcutContext(), Qt::ApplicationShortcut);

    // The main window carries the application's menu bar; the settings window has none.
    MainMenuBar::instance()->install(window.get(), MainMenuBar::CloseWindow::Unavailable);
    window->show();
    WindowPreferences* preferences = WindowPreferences::instance();
    // With a menu bar of its own the settings window could answer the shortcut itself, and the
    // test would prove nothing.
    ASSERT_EQ(preferences->findChild<QMenuBar*>(), nullptr);
    preferences->show();
    preferences->activateWindow();
    QApplication::setActiveWindow(preferences);
    // Qt matches shortcuts against the active window, so the key must wait until the settings
    // window really is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(preferences));
    QTest::keyClick(preferences, Qt::Key_Q, Qt::ControlModifier);
    // Exactly one: a second action with the same key would make the shortcut ambiguous, and Qt
    // would then not trigger this one.
    EXPECT_EQ(quits, 1);
    QObject::disconnect(c);
    preferences->hide();
}

TEST_F(KeyboardAndAssistiveTest, FollowingTheSystemTakesTheDesktopsNewSchemeAtOnce)
{
    PortalColorScheme& portal = PortalColorScheme::instance();
    // Replaces the question to the desktop with a fixed answer, 2 for light, so the result does
    // not depend on the machine's own setting.
    portal.setQueryForTesting([]() -> std::optional<uint> { return 2u; });
    QApplication::setPalette(interfaceKit::lightPalette());
    SystemAppearance::follow();

    // Mode 2 follows the desktop. The change is then handed straight to the portal object, as if
    // its signal had arrived: 1 asks for dark, 2 for light.
    settings.appearanceMode = 2;
    portal.settingChanged(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), QDBusVariant(1u));
    // Lightness runs from 0 to 255, so 128 separates a dark window colour from a light one.
    EXPECT_LT(QApplication::palette().color(QPalette::Window).lightness(), 128);
    portal.settingChanged(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), QDBusVariant(2u));
    EXPECT_GT(QApplication::palette().color(QPalette::Window).lightness(), 128);

    // A chosen appearance is the user's and stays.
    settings.appearanceMode = 0;
    portal.settingChanged(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), QDBusVariant(1u));
    // The palette was light before the desktop asked for dark, so still being light shows that the
    // change was ignored.
    EXPECT_GT(QApplication::palette().color(QPalette::Window).lightness(), 128);

    // The portal object and the palette are shared by the whole process, so the real query and the
    // light palette are restored.
    portal.setQueryForTesting(&interfaceKit::portalColorScheme);
    QApplication::setPalette(interfaceKit::lightPalette());
}

TEST_F(KeyboardAndAssistiveTest, ThePhotosPickerIsAThumbnailGridBesideAWorkingMainWindow)
{
    QTemporaryDir dir;
    const QString a = TestSupport::makeImage(dir.filePath(QStringLiteral("a.jpg")));
    const QString b = TestSupport::makeImage(dir.filePath(QStringLiteral("b.png")));
    // A file that is no picture, there to show that the grid leaves it out.
    QFile notes(dir.filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("not a picture");
    notes.close();
    // canonicalPath() is empty for a folder that does not exist, so the comparison below needs the
    // pictures folder to be there.
    QDir().mkpath(KnownFolders::pictures());

    std::unique_ptr<PhotosPicker> picker = PhotosPicker::create();
    PhotosPickerResults results;
    int finished = 0;
    // Returns while the picker is still open; the choice comes later through the callback, which
    // writes to the locals above.
    picker->present(window.get(), PhotosPickerConfiguration{}, [&](const PhotosPickerResults& r) {
        results = r;
        ++finished;
    });
    PhotosPickerWindow* grid = window->findChild<PhotosPickerWindow*>();
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->isVisible());
    EXPECT_EQ(grid->windowModality(), Qt::NonModal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(QDir(grid->folder()).canonicalPath(), QDir(KnownFolders::pictures()).canonicalPath());

    // The main window still takes a mode and a drop while the picker is open.
    window->setSelectedItemIdentifier(QStringLiteral("Info"));
    EXPECT_EQ(window->PagePanelViews()->currentIndex(), ModePages::Information);

    grid->setFolder(dir.path());
    // The text file is missing and the pictures come in name order; the model is counted too, so
    // the grid shows what files() reports.
    EXPECT_EQ(grid->files(), (QStringList{a, b}));
    EXPECT_EQ(grid->browser()->model()->rowCount(), 2);
    EXPECT_FALSE(grid->addButton()->isEnabled());
    grid->selectFiles({a, b});
    EXPECT_TRUE(grid->addButton()->isEnabled());
    grid->addButton()->click();
    // Adding must report once. A further report as the window goes away would look like a cancel
    // and wipe the chosen files.
    EXPECT_EQ(finished, 1);
    ASSERT_EQ(results.size(), 2);

    // Closing the window is a cancel.
    picker->present(window.get(), PhotosPickerConfiguration{}, [&](const PhotosPickerResults& r) {
        results = r;
        ++finished;
    });
    grid = nullptr;
    // The first picker's window may still be a child of the main window, hidden, so the one just
    // presented is found by being visible.
    for (PhotosPickerWindow* p : window->findChildren<PhotosPickerWindow*>()) {
        if (p->isVisible())
            grid = p;
    }
    ASSERT_NE(grid, nullptr);
    grid->close();
    EXPECT_EQ(finished, 2);
    // results still held the two pictures from the first round, so being empty now shows that the
    // cancel delivered an empty list.
    EXPECT_TRUE(results.isEmpty());
}
