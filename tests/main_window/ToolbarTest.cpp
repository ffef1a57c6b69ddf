/*
 * Pins down what the mode toolbar offers and what its items do, working on toolbar and item
 * objects directly with no window involved. A toolbar hands out identifier lists and builds an
 * item when asked for one by identifier. The item's label then decides the command a click gives:
 * a page number, the settings, or nothing. Identifier, label and page number are thus tied
 * together, and renaming one item affects these tables at once.
 */
#include "main_window/MyNSToolbarMBS.h"

#include <gtest/gtest.h>

namespace {

TEST(ModeToolbar, ShowsSevenItemsAndOnlyTheSixModesAreSelectable)
{
    MyNSToolbarMBS toolbar;
    EXPECT_EQ(toolbar.identifier(), QStringLiteral("MyToolbar"));
    const QStringList all{QStringLiteral("Edit"), QStringLiteral("Remove"), QStringLiteral("Copy"), QStringLiteral("Change"),
                          QStringLiteral("Add"), QStringLiteral("Info"), QStringLiteral("Settings")};
    EXPECT_EQ(toolbar.Event_toolbarDefaultItemIdentifiers(), all);
    EXPECT_EQ(toolbar.Event_toolbarAllowedItemIdentifiers(), all);
    QStringList modes = all;
    // Settings is last in the list, so dropping it leaves the six items that stand for a page.
    modes.removeLast();
    EXPECT_EQ(toolbar.Event_toolbarSelectableItemIdentifiers(), modes);
    // Asking for the identifier lists builds nothing; items are made when one is requested.
    EXPECT_TRUE(toolbar.myItems().isEmpty());
}

TEST(ModeToolbar, MakesANewItemOnEveryRequestAndNoneForUnknownIdentifiers)
{
    MyNSToolbarMBS toolbar;
    const MyNSToolbarItemMBSPtr first = toolbar.Event_itemForItemIdentifier(QStringLiteral("Copy"), true);
    const MyNSToolbarItemMBSPtr again = toolbar.Event_itemForItemIdentifier(QStringLiteral("Copy"), false);
    ASSERT_TRUE(first && again);
    // The toolbar must not hand out a cached item, whatever the second argument is.
    EXPECT_NE(first.get(), again.get());
    EXPECT_EQ(toolbar.myItems().size(), 2);

    EXPECT_EQ(toolbar.Event_itemForItemIdentifier(QStringLiteral("Separator"), true), nullptr);
    EXPECT_EQ(toolbar.Event_itemForItemIdentifier(QString(), true), nullptr);
    // Refused requests leave no null entry behind, so the count stays at 2.
    EXPECT_EQ(toolbar.myItems().size(), 2);

    // Letter case does not matter; the item keeps the identifier it was asked for.
    const MyNSToolbarItemMBSPtr lower = toolbar.Event_itemForItemIdentifier(QStringLiteral("info"), true);
    ASSERT_TRUE(lower);
    EXPECT_EQ(lower->label(), QStringLiteral("info"));
    EXPECT_EQ(lower->pictureName(), QStringLiteral("info"));
}

TEST(ModeToolbar, ItemsCarryTheirPictureAndSquare)
{
    struct Case { const char* id; const char* picture; int side; };
    // Two rows break the pattern: Remove's picture is named eraser, and Change is 24 wide and high
    // instead of 20.
    const Case cases[] = {{"Edit", "edit", 20}, {"Remove", "eraser", 20}, {"Copy", "copy", 20},
                          {"Change", "change", 24}, {"Add", "add", 20}, {"Info", "info", 20},
                          {"Settings", "settings", 20}};
    MyNSToolbarMBS toolbar;
    for (const Case& c : cases) {
        const MyNSToolbarItemMBSPtr item = toolbar.Event_itemForItemIdentifier(QLatin1String(c.id), true);
        ASSERT_TRUE(item) << c.id;
        EXPECT_EQ(item->label(), QLatin1String(c.id));
        EXPECT_EQ(item->pictureName(), QLatin1String(c.picture)) << c.id;
        // Equal minimum and maximum sizes keep the toolbar from stretching or shrinking the item.
        EXPECT_EQ(item->minSize(), QSize(c.side, c.side)) << c.id;
        EXPECT_EQ(item->maxSize(), QSize(c.side, c.side)) << c.id;
        EXPECT_TRUE(item->isTemplateImage());
        EXPECT_TRUE(item->Event_validate());
    }
}

TEST(ModeToolbar, ClickChoosesThePageByLabelNotByToolbarOrder)
{
    struct Case { const char* label; ToolbarCommand::Kind kind; int page; };
    // Page numbers differ from toolbar positions: Info is sixth in the toolbar but page 3, Change
    // is fourth but page 5. "Edits" shows that the whole label has to match, and a label without a
    // page gives -1.
    const Case cases[] = {
        {"Edit", ToolbarCommand::Kind::ShowPage, 0},   {"Remove", ToolbarCommand::Kind::ShowPage, 1},
        {"Copy", ToolbarCommand::Kind::ShowPage, 2},   {"Info", ToolbarCommand::Kind::ShowPage, 3},
        {"Add", ToolbarCommand::Kind::ShowPage, 4},    {"Change", ToolbarCommand::Kind::ShowPage, 5},
        {"CHANGE", ToolbarCommand::Kind::ShowPage, 5}, {"settings", ToolbarCommand::Kind::ShowSettings, -1},
        {"Edits", ToolbarCommand::Kind::None, -1},     {"", ToolbarCommand::Kind::None, -1},
    };
    for (const Case& c : cases) {
        const ToolbarCommand command = MyNSToolbarItemMBS::commandForLabel(QLatin1String(c.label));
        EXPECT_EQ(command.kind, c.kind) << c.label;
        EXPECT_EQ(command.page, c.page) << c.label;
    }
    // A click goes through the item's own label, so an item made as "Info" answers with page 3.
    MyNSToolbarItemMBS item(QStringLiteral("Info"));
    EXPECT_EQ(item.Event_Action().page, 3);
}

} // namespace
