#include "editor/EditorToolbar.h"

#include "app/NamedPictures.h"
#include "editor/myPopupButton.h"
#include "editor/mySearchField.h"

#include <QAction>
#include <QSignalBlocker>
#include <QToolButton>

EditorToolbar::EditorToolbar(MyNSToolbarMBS1& model, QAction* saveAction, Handlers handlers, QWidget* parent)
    : QToolBar(parent)
    , m_model(model)
{
    setObjectName(model.identifier());
    setAccessibleName(QStringLiteral("Editor tools"));
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setContextMenuPolicy(Qt::PreventContextMenu);
    const QPalette tint = parent ? parent->palette() : palette();
    const QStringList selectable = model.Event_toolbarSelectableItemIdentifiers();
    for (const QString& identifier : model.Event_toolbarDefaultItemIdentifiers()) {
        const MyNSToolbarItemMBS1Ptr item = model.Event_itemForItemIdentifier(identifier, true);
        if (!item)
            continue;
        QAction* action = nullptr;
        switch (item->content()) {
        case MyNSToolbarItemMBS1::Content::Picture: {
            const QIcon icon = item->isTemplateImage() ? NamedPictures::templateIconNamed(item->pictureName(), tint)
                                                       : QIcon(NamedPictures::named(item->pictureName()));
            const bool save = MyNSToolbarItemMBS1::commandForLabel(item->label()) == MyNSToolbarItemMBS1::Command::Save;
            if (save && saveAction) {
                action = saveAction;
                action->setIcon(icon);
                addAction(action);
            } else {
                action = addAction(icon, item->label());
            }
            if (auto* button = qobject_cast<QToolButton*>(widgetForAction(action))) {
                button->setIconSize(item->maxSize().boundedTo(QSize(28, 28)));
                button->setAccessibleName(item->label());
                button->setObjectName(QStringLiteral("toolbarItem") + item->identifier());
                // A tool bar takes its buttons out of the Tab order; here each is a stop.
                button->setFocusPolicy(Qt::TabFocus);
                m_tabStops << button;
            }
            // The item's key in its tool tip, which assistive tools read as its description.
            if (!action->shortcut().isEmpty())
                action->setToolTip(QStringLiteral("%1 (%2)").arg(
                    item->label(), action->shortcut().toString(QKeySequence::NativeText)));
            const auto act = [itemAction = handlers.itemAction, label = item->label()] {
                if (itemAction)
                    itemAction(label);
            };
            if (selectable.contains(item->identifier())) {
                // A mode item acts on its state however it changed (mouse, keyboard, an assistive
                // tool's toggle, which checks the button without triggering it); showing the mode
                // sets the state with the signals blocked, so only the user's change comes here.
                connect(action, &QAction::toggled, this, act);
            } else if (!(save && saveAction)) {
                connect(action, &QAction::triggered, this, act);
            }
            break;
        }
        case MyNSToolbarItemMBS1::Content::PullDown:
            m_popup = new myPopupButton(handlers.groupChosen, this);
            m_popup->setMinimumWidth(item->minSize().width());
            action = addWidget(m_popup);
            m_tabStops << m_popup;
            break;
        case MyNSToolbarItemMBS1::Content::SearchField:
            m_searchField = new mySearchField(
                [this, searchEdited = handlers.searchEdited] {
                    if (searchEdited)
                        searchEdited(m_searchField->text());
                },
                this);
            action = addWidget(m_searchField);
            m_tabStops << m_searchField;
            // The desktop's Find key goes to the search field, its text selected to be typed over.
            auto* find = new QAction(QStringLiteral("Find"), m_searchField);
            find->setObjectName(QStringLiteral("Find"));
            find->setShortcut(QKeySequence::Find);
            find->setShortcutContext(Qt::WindowShortcut);
            m_searchField->addAction(find);
            connect(find, &QAction::triggered, this, [this] {
                m_searchField->setFocus(Qt::ShortcutFocusReason);
                m_searchField->selectAll();
            });
            // Assistive tools read the tool tip as the field's description.
            m_searchField->setToolTip(
                QStringLiteral("Search (%1)").arg(find->shortcut().toString(QKeySequence::NativeText)));
            break;
        }
        action->setObjectName(item->identifier());
        action->setEnabled(item->Event_validate());
        if (selectable.contains(item->identifier()))
            action->setCheckable(true);
        m_actions.insert(item->identifier(), action);
    }
}

QList<QWidget*> EditorToolbar::tabStops() const
{
    return m_tabStops;
}

void EditorToolbar::showRemoveMode(bool on)
{
    m_model.setSelectedItemIdentifier(on ? QStringLiteral("RemoveItems") : QString());
    if (QAction* remove = action(QStringLiteral("RemoveItems"))) {
        const QSignalBlocker quiet(remove);
        remove->setChecked(on);
    }
}
