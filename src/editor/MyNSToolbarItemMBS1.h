#pragma once

#include "platform/ToolbarItem.h"

#include <memory>

// One item of an editor's toolbar: a picture or the control it carries. A click
// names the editor operation by the item's label.
class MyNSToolbarItemMBS1 : public ToolbarItem
{
public:
    enum class Command { None, Save, RemoveMode, Add };
    enum class Content { Picture, PullDown, SearchField };

    using ToolbarItem::ToolbarItem;

    Content content() const { return m_content; }
    void setContent(Content content) { m_content = content; }

    Command Event_Action() const { return commandForLabel(label()); }

    // "Save Changes", "Remove Mode", "Add" (letter case ignored); anything else does nothing.
    static Command commandForLabel(const QString& label);

private:
    Content m_content = Content::Picture;
};

using MyNSToolbarItemMBS1Ptr = std::shared_ptr<MyNSToolbarItemMBS1>;
