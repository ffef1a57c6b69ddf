/*
 * Builds a fixed-size pull-down button and paints its face by hand. Menu clicks and choose() both
 * end in Event_Action(), which changes the title and then calls the callback. The three rect
 * methods form a chain, each starting where the one before ends, and paintEvent() draws into them,
 * so a new title moves the arrow.
 */
#include "editor/myPopupButton.h"

#include "app/NamedPictures.h"
#include "editor/MyNSToolbarMBS1.h"

#include <QMenu>
#include <QStyleOptionToolButton>
#include <QStylePainter>

#include <algorithm>

namespace {

constexpr int Padding = 4;
constexpr int Gap = 4;
constexpr int ArrowSize = 9;

} // namespace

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
    // Set directly, not through Event_Action(), so building the button does not run the callback.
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
            // Triggering the action takes the same path as a click, callback included.
            action->trigger();
            return true;
        }
    }
    return false;
}

void myPopupButton::Event_Action(const QString& title)
{
    // The title changes first, so a callback that reads title() already gets the new one.
    setText(title);
    if (m_chosen)
        m_chosen(title);
}

QRect myPopupButton::iconRect() const
{
    return QRect(Padding, (height() - iconSize().height()) / 2, iconSize().width(), iconSize().height());
}

QRect myPopupButton::titleRect() const
{
    // QRect::right() is the last pixel inside, hence the + 1: the picture spans 4 to 19, so the
    // title starts at 20 + 4 = 24.
    const int left = iconRect().right() + 1 + Gap;
    return QRect(left, 0, fontMetrics().horizontalAdvance(text()) + 1, height());
}

QRect myPopupButton::arrowRect() const
{
    // A title 50 pixels wide puts the arrow at 79; a long one cannot push it beyond 140 - 4 - 9 =
    // 127, which keeps it inside the button.
    const int left = std::min(titleRect().right() + 1 + Gap, width() - Padding - ArrowSize);
    return QRect(left, (height() - ArrowSize) / 2 + 1, ArrowSize, ArrowSize);
}

void myPopupButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // The style draws the face (hover, press, focus); picture, title and arrow are placed here,
    // the arrow right after the title instead of in the far corner.
    option.features &= ~QStyleOptionToolButton::HasMenu;
    // Text and icon are emptied so that the style does not draw them a second time in its own
    // places.
    option.text.clear();
    option.icon = QIcon();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    icon().paint(&painter, iconRect(), Qt::AlignCenter, mode);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(titleRect(), Qt::AlignLeft | Qt::AlignVCenter, text());
    QStyleOption arrow;
    // initFrom() takes over the widget's state and palette, so the arrow follows the enabled
    // state. It also sets the rect to the whole widget, so the arrow's own must come after it.
    arrow.initFrom(this);
    arrow.rect = arrowRect();
    painter.drawPrimitive(QStyle::PE_IndicatorArrowDown, arrow);
}
