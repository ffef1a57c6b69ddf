#include "editor/myPopupButton.h"

#include "app/NamedPictures.h"
#include "editor/MyNSToolbarMBS1.h"

#include <QMenu>

myPopupButton::myPopupButton(Chosen chosen, QWidget* parent)
    : QToolButton(parent)
    , m_chosen(std::move(chosen))
{
    setObjectName(QStringLiteral("PopupButton1"));
    setAccessibleName(QStringLiteral("Metadata group"));
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setFixedSize(140, 24);
    setIconSize(QSize(16, 16));
    setIcon(NamedPictures::templateIcon(NamedPictures::named(QStringLiteral("filter")), palette()));
    auto* menu = new QMenu(this);
    menu->setAccessibleName(QStringLiteral("Metadata group"));
    const QStringList titles = MyNSToolbarMBS1::pullDownTitles();
    // The first title stands for the button itself in a pull-down; the menu offers the rest.
    for (qsizetype i = 1; i < titles.size(); ++i) {
        QAction* action = menu->addAction(titles.at(i));
        const QString title = titles.at(i);
        connect(action, &QAction::triggered, this, [this, title] { Event_Action(title); });
    }
    setMenu(menu);
    setText(QStringLiteral("All"));
}

QStringList myPopupButton::choices() const
{
    QStringList titles;
    for (const QAction* action : menu()->actions())
        titles << action->text();
    return titles;
}

bool myPopupButton::choose(const QString& title)
{
    for (QAction* action : menu()->actions()) {
        if (action->text() == title) {
            action->trigger();
            return true;
        }
    }
    return false;
}

void myPopupButton::Event_Action(const QString& title)
{
    setText(title);
    if (m_chosen)
        m_chosen(title);
}
