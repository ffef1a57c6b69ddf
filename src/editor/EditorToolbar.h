#pragma once

#include "editor/MyNSToolbarMBS1.h"

#include <QHash>
#include <QToolBar>

#include <functional>

class QAction;
class myPopupButton;
class mySearchField;

// An editor window's tool bar, made from its toolbar model's items in their default order:
// Add, Remove Mode (checkable), Save Changes (the window's own action, so Ctrl+S and the item
// are one), the View pull-down and the Search field. Everything goes to the one window that owns
// the tool bar, through the handlers it hands in; items act on triggered, so the keyboard and
// assistive tools work them as a click does.
class EditorToolbar : public QToolBar
{
    Q_OBJECT
public:
    struct Handlers
    {
        std::function<void(const QString& label)> itemAction; // "Remove Mode", "Add"
        std::function<void(const QString& title)> groupChosen;
        std::function<void(const QString& text)> searchEdited;
    };

    // Pictures are tinted for the window's palette, so make it once the appearance is set.
    EditorToolbar(MyNSToolbarMBS1& model, QAction* saveAction, Handlers handlers, QWidget* parent);

    QAction* action(const QString& identifier) const { return m_actions.value(identifier); }
    mySearchField* searchField() const { return m_searchField; }
    // The items' controls from left to right, as Tab meets them.
    QList<QWidget*> tabStops() const;
    myPopupButton* popupButton() const { return m_popup; }
    // Remove Mode shows selected exactly while remove mode is on, however it was switched.
    void showRemoveMode(bool on);

private:
    MyNSToolbarMBS1& m_model;
    QHash<QString, QAction*> m_actions;
    mySearchField* m_searchField = nullptr;
    myPopupButton* m_popup = nullptr;
    QList<QWidget*> m_tabStops;
};
