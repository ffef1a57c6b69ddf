#pragma once

#include "platform/ToolbarItem.h"

#include <memory>

// One item of the user-metadata window's toolbar. A click names the window operation by the
// item's label; both items stay enabled whatever the list holds.
class MyNSToolbarItemMBS3 : public ToolbarItem
{
public:
    enum class Command { None, LoadMetadata, SaveMetadata };

    using ToolbarItem::ToolbarItem;

    Command Event_Action() const { return commandForLabel(label()); }

    static Command commandForLabel(const QString& label);
};

using MyNSToolbarItemMBS3Ptr = std::shared_ptr<MyNSToolbarItemMBS3>;
