#pragma once

#include "user_sets/MyNSToolbarItemMBS3.h"

#include <QList>
#include <QStringList>

// The user-metadata window's toolbar as the toolbar itself sees it: "Load" and "Save", none of
// them selectable. It owns every item it has made.
class MyNSToolbarMBS3
{
public:
    MyNSToolbarMBS3() = default;

    QString identifier() const { return QStringLiteral("MyToolbar"); }
    const QList<MyNSToolbarItemMBS3Ptr>& myItems() const { return m_items; }

    // A new item for "Load" or "Save" (letter case ignored), or none.
    MyNSToolbarItemMBS3Ptr Event_itemForItemIdentifier(const QString& identifier, bool willBeInserted);
    QStringList Event_toolbarDefaultItemIdentifiers() const;
    QStringList Event_toolbarAllowedItemIdentifiers() const;
    QStringList Event_toolbarSelectableItemIdentifiers() const { return {}; }
    void Event_toolbarWillAddItem(const MyNSToolbarItemMBS3Ptr&) {}
    void Event_toolbarDidRemoveItem(const MyNSToolbarItemMBS3Ptr&) {}

private:
    QList<MyNSToolbarItemMBS3Ptr> m_items;
};
