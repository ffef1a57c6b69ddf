/*
 * Checks the main menu bar: its layout, the close item, the items shared between windows and the
 * edit commands. One MainMenuBar instance installs a bar into each window and reuses the same
 * action objects for shared items, so the tests install bars into short-lived windows and compare
 * names, states and pointers. The edit commands are static and take their target widget as an
 * argument, so they can be tested on fields that are never shown or focused.
 */
#include "app/MainMenuBar.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// One expected menu entry. Separators have object names too, so their positions are checked along
// with those of the real items.
struct Row
{
    const char* menu;
    const char* name;
    const char* caption; // "-" for a separator
    const char* shortcut;
};

// Rows stand in display order, menu by menu. The help menu has no row because it must be empty.
// Preferences is the fifth row of its menu, index 4, and the test of shared items fetches it by
// that index, so a row added before it changes that test as well.
const Row Layout[] = {
    {"ApplicationMenu", "About", "About Quorvel", ""},
    {"ApplicationMenu", "UntitledSeparator0", "-", ""},
    {"ApplicationMenu", "CheckUpdate", "Check for Updates..", ""},
    {"ApplicationMenu", "UntitledSeparator", "-", ""},
    {"ApplicationMenu", "Preferences", "Preferences", "Ctrl+,"},
    {"ApplicationMenu", "ApplicationSeparatorQuit", "-", ""},
    {"ApplicationMenu", "FileQuit", "&Quit", "Ctrl+Q"},
    {"FileMenu", "FileCloseWindow", "Close Window", "Ctrl+W"},
    {"EditMenu", "EditUndo", "&Undo", "Ctrl+Z"},
    {"EditMenu", "EditSeparator1", "-", ""},
    {"EditMenu", "EditCut", "Cu&t", "Ctrl+X"},
    {"EditMenu", "EditCopy", "&Copy", "Ctrl+C"},
    {"EditMenu", "EditPaste", "&Paste", "Ctrl+V"},
    {"EditMenu", "EditClear", "&Delete", ""},
    {"EditMenu", "EditSeparator2", "-", ""},
    {"EditMenu", "EditSelectAll", "Select &All", "Ctrl+A"},
};

TEST(MainMenuBar, LayoutCaptionsAndShortcuts)
{
    QMainWindow window;
    QMenuBar* bar = MainMenuBar::instance()->install(&window, MainMenuBar::CloseWindow::Unavailable);
    QStringList titles;
    for (QAction* a : bar->actions())
        titles << a->text();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("&Quorvel"), QStringLiteral("&File"), QStringLiteral("&Edit"),
                                   QStringLiteral("&Help")}));

    QList<Row> seen;
    QStringList seenNames;
    for (QAction* top : bar->actions()) {
        QMenu* menu = top->menu();
        // The menu is dereferenced next, so a top-level entry without one has to end the test
        // here.
        ASSERT_NE(menu, nullptr);
        for (QAction* a : menu->actions()) {
            // Menu and item names are joined, so an item that moved to another menu, changed
            // places or was added shows up as a difference in the list.
            seenNames << menu->objectName() + QLatin1Char('/') + a->objectName();
            EXPECT_TRUE(a->isVisible());
        }
    }
    QStringList expectedNames;
    for (const Row& r : Layout)
        expectedNames << QString::fromLatin1(r.menu) + QLatin1Char('/') + QString::fromLatin1(r.name);
    EXPECT_EQ(seenNames, expectedNames);

    for (const Row& r : Layout) {
        auto* menu = bar->findChild<QMenu*>(QString::fromLatin1(r.menu));
        ASSERT_NE(menu, nullptr) << r.menu;
        QAction* item = nullptr;
        // Searched among the menu's actions rather than with findChild(): an action shared between
        // windows has one parent at most, so it need not be a child of this menu.
        for (QAction* a : menu->actions())
            if (a->objectName() == QLatin1String(r.name))
                item = a;
        ASSERT_NE(item, nullptr) << r.name;
        if (QLatin1String(r.caption) == QLatin1String("-")) {
            EXPECT_TRUE(item->isSeparator()) << r.name;
            // A separator has no caption or shortcut worth comparing.
            continue;
        }
        EXPECT_EQ(item->text(), QString::fromLatin1(r.caption)) << r.name;
        // An empty string makes an empty key sequence, which equals that of an action without a
        // shortcut, so rows with "" check that none is set.
        EXPECT_EQ(item->shortcut(), QKeySequence(QString::fromLatin1(r.shortcut))) << r.name;
    }
    EXPECT_TRUE(bar->findChild<QMenu*>(QStringLiteral("HelpMenu"))->actions().isEmpty());
}

TEST(MainMenuBar, CloseWindowOnlyInTheEditorWindows)
{
    struct Case
    {
        MainMenuBar::CloseWindow kind;
        bool enabled;
    };
    for (const Case c : {Case{MainMenuBar::CloseWindow::Unavailable, false}, Case{MainMenuBar::CloseWindow::ClosesWindow, true}}) {
        QMainWindow window;
        // Shown first, because the check after the trigger reads visibility and a window never
        // shown would look closed.
        window.show();
        QMenuBar* bar = MainMenuBar::instance()->install(&window, c.kind);
        // The close item is the first entry of the file menu in Layout.
        auto* close = bar->findChild<QMenu*>(QStringLiteral("FileMenu"))->actions().constFirst();
        EXPECT_EQ(close->isEnabled(), c.enabled);
        // trigger() does nothing on a disabled action, so the window stays visible in the first
        // case and is closed in the second.
        close->trigger();
        EXPECT_EQ(window.isVisible(), !c.enabled);
    }
}

TEST(MainMenuBar, SharedItemsAreTheSameInEveryWindow)
{
    QMainWindow a, b;
    QMenuBar* barA = MainMenuBar::instance()->install(&a, MainMenuBar::CloseWindow::Unavailable);
    QMenuBar* barB = MainMenuBar::instance()->install(&b, MainMenuBar::CloseWindow::ClosesWindow);
    const auto prefsOf = [](QMenuBar* bar) {
        return bar->findChild<QMenu*>(QStringLiteral("ApplicationMenu"))->actions().at(4);
    };
    // Pointers are compared: both bars must hold the very same action, not two that look alike,
    // even though the windows are of different kinds.
    EXPECT_EQ(prefsOf(barA), prefsOf(barB));
    EXPECT_EQ(prefsOf(barA), MainMenuBar::instance()->item(QStringLiteral("Preferences")));
    QSignalSpy spy(MainMenuBar::instance()->item(QStringLiteral("About")), &QAction::triggered);
    MainMenuBar::instance()->item(QStringLiteral("About"))->trigger();
    // The action sits in two bars, yet one trigger has to give one signal.
    EXPECT_EQ(spy.count(), 1);
}

TEST(MainMenuBar, EditItemsActOnTheFocusedTextField)
{
    QLineEdit line;
    line.setText(QStringLiteral("hello world"));
    // Selects the five characters of "hello", which Copy and Cut then work on. The steps up to
    // Paste build on each other and cannot be reordered.
    line.setSelection(0, 5);
    using C = MainMenuBar::EditCommand;
    EXPECT_TRUE(MainMenuBar::canPerform(&line, C::Copy));
    MainMenuBar::perform(&line, C::Copy);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("hello"));
    MainMenuBar::perform(&line, C::Cut);
    EXPECT_EQ(line.text(), QStringLiteral(" world"));
    EXPECT_TRUE(MainMenuBar::canPerform(&line, C::Undo));
    MainMenuBar::perform(&line, C::Undo);
    EXPECT_EQ(line.text(), QStringLiteral("hello world"));
    MainMenuBar::perform(&line, C::SelectAll);
    MainMenuBar::perform(&line, C::Clear);
    EXPECT_TRUE(line.text().isEmpty());
    // The clipboard still holds "hello" from Cut. Undo restored the text only, and Clear must
    // delete without copying; otherwise "hello world" would come back here.
    MainMenuBar::perform(&line, C::Paste);
    EXPECT_EQ(line.text(), QStringLiteral("hello"));

    QPlainTextEdit readOnly;
    readOnly.setPlainText(QStringLiteral("listing"));
    readOnly.setReadOnly(true);
    readOnly.selectAll();
    EXPECT_TRUE(MainMenuBar::canPerform(&readOnly, C::Copy));
    EXPECT_FALSE(MainMenuBar::canPerform(&readOnly, C::Cut));
    // The clipboard holds text at this point, so it is the read-only state that refuses the paste.
    EXPECT_FALSE(MainMenuBar::canPerform(&readOnly, C::Paste));
    // Called without asking canPerform() first, to show that perform() itself leaves a read-only
    // text alone.
    MainMenuBar::perform(&readOnly, C::Clear);
    EXPECT_EQ(readOnly.toPlainText(), QStringLiteral("listing"));

    QWidget plain;
    EXPECT_FALSE(MainMenuBar::canPerform(&plain, C::Copy));
    MainMenuBar::perform(nullptr, C::Paste); // nothing focused: nothing happens
}

} // namespace
