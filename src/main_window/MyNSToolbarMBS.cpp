/*
 * Makes toolbar items and lists their identifiers from one table, kItems, so a new entry there
 * reaches both. The table's order is the order of the lists.
 */
#include "main_window/MyNSToolbarMBS.h"

namespace {

struct ItemSpec
{
    const char* identifier;
    const char* picture;
    int side;
};

// The shown order; "Change" is the one item drawn larger.
constexpr ItemSpec kItems[] = {
    {"Edit", "edit", 20},   {"Remove", "eraser", 20}, {"Copy", "copy", 20},
    {"Change", "change", 24}, {"Add", "add", 20},     {"Info", "info", 20},
    {"Settings", "settings", 20},
};

} // namespace

MyNSToolbarMBS::MyNSToolbarMBS() : m_identifier(QStringLiteral("MyToolbar")) {}

MyNSToolbarItemMBSPtr MyNSToolbarMBS::Event_itemForItemIdentifier(const QString& identifier, bool)
{
    for (const ItemSpec& entry : kItems) {
        const QString name = QLatin1String(entry.identifier);
        if (identifier.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // The caller's spelling is kept: "EDIT" finds the "Edit" entry and becomes the label
        // "EDIT", which commandForLabel still matches.
        auto item = std::make_shared<MyNSToolbarItemMBS>(identifier);
        item->setLabel(identifier);
        // Equal maximum and minimum fix the size, 24 by 24 for "Change".
        item->setMaxSize(QSize(entry.side, entry.side));
        item->setMinSize(QSize(entry.side, entry.side));
        item->setPictureName(QLatin1String(entry.picture));
        item->setTemplateImage(true);
        // Asking twice for one identifier makes and keeps two items; earlier ones are not reused.
        m_items.append(item);
        return item;
    }
    return nullptr;
}

QStringList MyNSToolbarMBS::Event_toolbarDefaultItemIdentifiers() const
{
    QStringList ids;
    for (const ItemSpec& entry : kItems)
        ids << QLatin1String(entry.identifier);
    return ids;
}

QStringList MyNSToolbarMBS::Event_toolbarAllowedItemIdentifiers() const
{
    return Event_toolbarDefaultItemIdentifiers();
}

QStringList MyNSToolbarMBS::Event_toolbarSelectableItemIdentifiers() const
{
    QStringList ids = Event_toolbarDefaultItemIdentifiers();
    // Relies on "Settings" being the last entry of kItems; with another entry after it, that one
    // would be dropped instead.
    ids.removeLast(); // "Settings" is never the selected item
    return ids;
}
