#pragma once

#include "editor/MyNSToolbarItemMBS1.h"

#include <QList>
#include <QStringList>

// An editor's toolbar as the toolbar itself sees it: Add, Remove Mode (the one selectable
// item), Save Changes, the View pull-down and the Search field. It owns every item it has made;
// EditorToolbar turns them into a tool bar. Both editors have the same items; the per-file
// editor's View pull-down may shrink to 100 points.
class MyNSToolbarMBS1
{
public:
    explicit MyNSToolbarMBS1(int viewMinimumWidth = 140) : m_viewMinimumWidth(viewMinimumWidth) {}

    QString identifier() const { return QStringLiteral("MyToolbar"); }
    const QList<MyNSToolbarItemMBS1Ptr>& myItems() const { return m_items; }

    // A new item for one of the five identifiers (letter case ignored), or none.
    MyNSToolbarItemMBS1Ptr Event_itemForItemIdentifier(const QString& identifier, bool willBeInserted);
    QStringList Event_toolbarDefaultItemIdentifiers() const;
    QStringList Event_toolbarAllowedItemIdentifiers() const;
    QStringList Event_toolbarSelectableItemIdentifiers() const;

    // The View pull-down's titles: the title item " " first, then the twelve choices.
    static QStringList pullDownTitles();

    // The identifier shown selected ("RemoveItems" while remove mode is on, else "").
    QString selectedItemIdentifier() const { return m_selected; }
    void setSelectedItemIdentifier(const QString& identifier) { m_selected = identifier; }

private:
    QList<MyNSToolbarItemMBS1Ptr> m_items;
    QString m_selected;
    int m_viewMinimumWidth = 140;
};
