/*
 * Makes toolbar items and maps a label to the command for a click. The label is looked up at each
 * click, so relabelling an item changes what it does.
 */
#include "main_window/MyNSToolbarItemMBS.h"

#include <array>

MyNSToolbarItemMBS::MyNSToolbarItemMBS(const QString& identifier)
    : ToolbarItem(identifier)
{
    setLabel(identifier);
}

ToolbarCommand MyNSToolbarItemMBS::commandForLabel(const QString& label)
{
    // The page numbers follow the pages of the option panel, not the toolbar's order.
    struct Entry { const char* label; int page; };
    // These literals must stay equal to the ModePages constants; "Info", for example, is
    // ModePages::Information, 3.
    static constexpr std::array<Entry, 6> pages{{
        {"Edit", 0}, {"Remove", 1}, {"Copy", 2}, {"Info", 3}, {"Add", 4}, {"Change", 5}}};
    for (const Entry& e : pages) {
        if (label.compare(QLatin1String(e.label), Qt::CaseInsensitive) == 0)
            return {ToolbarCommand::Kind::ShowPage, e.page};
    }
    if (label.compare(QLatin1String("Settings"), Qt::CaseInsensitive) == 0)
        return {ToolbarCommand::Kind::ShowSettings, -1};
    return {};
}
