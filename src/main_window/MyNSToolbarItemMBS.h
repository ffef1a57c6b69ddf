#pragma once

#include "platform/ToolbarItem.h"

#include <memory>

// What a click on a toolbar item asks the main window to do.
struct ToolbarCommand
{
    enum class Kind { None, ShowPage, ShowSettings };
    Kind kind = Kind::None;
    int page = -1; // for ShowPage
};

// One item of the main window's mode toolbar; its identifier is also its label, and the item
// itself decides what a click means.
class MyNSToolbarItemMBS : public ToolbarItem
{
public:
    explicit MyNSToolbarItemMBS(const QString& identifier);

    // A click: the command for the item's label, letter case ignored.
    ToolbarCommand Event_Action() const { return commandForLabel(label()); }

    static ToolbarCommand commandForLabel(const QString& label);
};

using MyNSToolbarItemMBSPtr = std::shared_ptr<MyNSToolbarItemMBS>;
