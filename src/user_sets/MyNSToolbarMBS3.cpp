/*
 * Builds toolbar items on request from one fixed table, which also supplies the default and
 * allowed identifiers, so a new row reaches all three.
 */
#include "user_sets/MyNSToolbarMBS3.h"

namespace {

struct ItemSpec
{
    const char* identifier;
    const char* label;
    const char* picture;
};

// The labels must match those in MyNSToolbarItemMBS3::commandForLabel(), or a click on the item
// yields None.
constexpr ItemSpec kItems[] = {
    {"Load", "Load Metadata", "fileIcon"},
    {"Save", "Save Metadata", "diskette"},
};

} // namespace

MyNSToolbarItemMBS3Ptr MyNSToolbarMBS3::Event_itemForItemIdentifier(const QString& identifier, bool)
{
    for (const ItemSpec& row : kItems) {
        if (identifier.compare(QLatin1String(row.identifier), Qt::CaseInsensitive) != 0)
            continue;
        auto item = std::make_shared<MyNSToolbarItemMBS3>(identifier);
        item->setLabel(QLatin1String(row.label));
        item->setMaxSize(QSize(20, 20));
        item->setMinSize(QSize(20, 20));
        item->setPictureName(QLatin1String(row.picture));
        item->setTemplateImage(true);
        // Each matching request adds another item, even for an identifier asked for before; the
        // list shares ownership with the caller.
        m_items.append(item);
        return item;
    }
    return nullptr;
}

QStringList MyNSToolbarMBS3::Event_toolbarDefaultItemIdentifiers() const
{
    QStringList ids;
    for (const ItemSpec& row : kItems)
        ids << QLatin1String(row.identifier);
    return ids;
}

QStringList MyNSToolbarMBS3::Event_toolbarAllowedItemIdentifiers() const
{
    return Event_toolbarDefaultItemIdentifiers();
}
