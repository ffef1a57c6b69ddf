#pragma once

#include "main_window/MyNSToolbarItemMBS.h"

#include <QList>
#include <QStringList>

// The main window's mode toolbar as the toolbar itself sees it: which items exist, which are
// shown and selectable, and how an item is made. It owns every item it has made.
class MyNSToolbarMBS
{
public:
    MyNSToolbarMBS(); // identifier "MyToolbar", no items yet

    QString identifier() const { return m_identifier; }
    const QList<MyNSToolbarItemMBSPtr>& myItems() const { return m_items; }

    // A new item for one of the seven identifiers (letter case ignored), or none.
    MyNSToolbarItemMBSPtr Event_itemForItemIdentifier(const QString& identifier, bool willBeInserted);
    QStringList Event_toolbarDefaultItemIdentifiers() const;
    QStringList Event_toolbarAllowedItemIdentifiers() const;
    QStringList Event_toolbarSelectableItemIdentifiers() const;
    void Event_toolbarWillAddItem(const MyNSToolbarItemMBSPtr&) {}
    void Event_toolbarDidRemoveItem(const MyNSToolbarItemMBSPtr&) {}

private:
    QString m_identifier;
    QList<MyNSToolbarItemMBSPtr> m_items;
};
