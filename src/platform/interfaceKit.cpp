/*
 * Gives the application its look: a Fusion-based style with corrections for dark windows, a light
 * and a dark palette, and the choice between them from the desktop's colour preference. Single
 * windows can depart from that choice through an appearance of their own. Such per-window settings
 * live as dynamic properties on the widget, so there is no table to keep in step with window
 * lifetimes. installSystemAppearance() ties the parts together by reading the preference first and
 * then installing style and palette.
 */
#include "platform/interfaceKit.h"

#include "platform/PortalColorScheme.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QPainter>
#include <QPolygonF>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QVariant>
#include <QWidget>

namespace {

// Setter and getter of a setting meet only through these names; a property that was never set
// reads as an invalid variant, which each getter turns into its own default.
constexpr char StyleMaskProperty[] = "quorvelStyleMask";
constexpr char TransparentTitleProperty[] = "quorvelTitlebarTransparent";
constexpr char TitleVisibilityProperty[] = "quorvelTitleVisibility";
constexpr char AppearanceProperty[] = "quorvelAppearance";

QVariant unwrap(QVariant value)
{
    // The portal nests the value in one or two variants depending on its version.
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

// Fusion fills an unchecked check box or radio button with Base and outlines it a shade
// darker than the window; on the dark palette both nearly vanish into the window. There the
// indicator gets a lighter fill and a light outline; the light palette is drawn as Fusion
// draws it. Fusion also shows no focus on a tool button (the tool bars' items, the map type's
// segments): one reached with the keyboard gets the focus frame other controls have.
class IndicatorContrastStyle : public QProxyStyle
{
public:
    // The proxy style takes ownership of the Fusion style it wraps.
    IndicatorContrastStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        // Drawn first, so that the focus frame lands on top of the button.
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        // The second state flag limits the frame to focus that came by keyboard; a tool button
        // focused by a click stays as Fusion draws it.
        if (control != CC_ToolButton || !option || !(option->state & State_HasFocus) ||
            !(option->state & State_KeyboardFocusChange))
            return;
        QStyleOptionFocusRect focus;
        // Copies the common fields, the rectangle among them, so the inset rectangle has to be set
        // afterwards.
        focus.QStyleOption::operator=(*option);
        focus.rect = option->rect.adjusted(1, 1, -1, -1);
        focus.backgroundColor = option->palette.color(QPalette::Window);
        proxy()->drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
    }

    // Every tool bar asks for its overflow button's icon when it is made. Qt's own is a PNG read
    // by file name, and a PNG read that way has every image format plugin of the system opened
    // first (with libtiff, libwebp, libmng...) to ask whether it knows the format: some twenty
    // libraries mapped at start for a button that shows only when a tool bar overflows. The
    // chevron is drawn instead.
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override
    {
        if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton)
            return QProxyStyle::standardIcon(icon, option, widget);
        const bool vertical = icon == SP_ToolBarVerticalExtensionButton;
        // Only a horizontal bar depends on the reading direction: right to left, its hidden items
        // are on the left. A vertical bar overflows downwards either way.
        const bool mirrored = !vertical && widget && widget->layoutDirection() == Qt::RightToLeft;
        const QColor ink = (option ? option->palette : QApplication::palette()).color(QPalette::ButtonText);
        QIcon chevrons;
        // Two sizes, so that a larger or high-density button need not scale up the small picture.
        for (const int side : {16, 32})
            chevrons.addPixmap(extensionChevrons(side, vertical, mirrored, ink));
        return chevrons;
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        const bool indicator = element == PE_IndicatorCheckBox || element == PE_IndicatorRadioButton;
        // The window colour decides, not a global switch, so a dark window in a light application
        // is handled too. The palettes below fall clearly on either side of 128: the dark window
        // has a lightness of 43, the light one 236.
        if (!indicator || !option || option->palette.color(QPalette::Window).lightness() >= 128) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const QPalette palette = indicatorPalette(option->palette, element, option->state & State_Enabled);
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            // Copied as the full button option, since a plain QStyleOption would lose the button's
            // own fields and its type, which the base style may look for. The caller's option is
            // const and keeps its palette.
            QStyleOptionButton copy(*button);
            copy.palette = palette;
            QProxyStyle::drawPrimitive(element, &copy, painter, widget);
            return;
        }
        QStyleOption copy(*option);
        copy.palette = palette;
        QProxyStyle::drawPrimitive(element, &copy, painter, widget);
    }

private:
    // Two chevrons pointing where the hidden items are ("»" for a horizontal tool bar).
    static QPixmap extensionChevrons(int side, bool vertical, bool mirrored, const QColor& ink)
    {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(ink, side / 10.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // Points are laid out on a 16 by 16 grid and scaled last, because the mirroring below
        // subtracts from 16. At side 32 the unit is 2 and the pen 3.2 pixels wide.
        const qreal unit = side / 16.0;
        for (const qreal offset : {0.0, 4.0}) {
            // The first chevron runs (4,4), (8,8), (4,12) and points right. Mirrored it becomes
            // (12,4), (8,8), (12,12) and points left; with x and y swapped it becomes (4,4),
            // (8,8), (12,4) and points down. The second lies four units further along.
            QPolygonF chevron{QPointF(4 + offset, 4), QPointF(8 + offset, 8), QPointF(4 + offset, 12)};
            for (QPointF& point : chevron) {
                if (mirrored)
                    point.setX(16 - point.x());
                if (vertical)
                    point = QPointF(point.y(), point.x());
                point *= unit;
            }
            painter.drawPolyline(chevron);
        }
        return pixmap;
    }

    static QPalette indicatorPalette(QPalette palette, PrimitiveElement element, bool enabled)
    {
        const QColor fill = enabled ? QColor(0x5A, 0x5A, 0x5E) : QColor(0x3C, 0x3C, 0x3F);
        // The colour wanted on screen. It is brightened below to cancel Fusion's darkening: for an
        // enabled check box 164 times 1.27 is about 208, and 208 divided by 1.4 and multiplied by
        // 1.1 is about 164 again. For a radio button 1.5 cancels 1.5 directly.
        const QColor outline = enabled ? QColor(0xA0, 0xA0, 0xA4) : QColor(0x60, 0x60, 0x63);
        palette.setColor(QPalette::Base, fill);
        // Fusion derives the outline from the window colour: darker(140) then lighter(110) for
        // a check box, darker(150) for a radio button.
        palette.setColor(QPalette::Window, outline.lighter(element == PE_IndicatorCheckBox ? 127 : 150));
        return palette;
    }
};

} // namespace

namespace interfaceKit {

// The match is exact and case-sensitive; any other name gives nullopt, which leaves the choice to
// the caller.
std::optional<NamedAppearance> appearanceNamed(const QString& name)
{
    if (name == QLatin1String("NSAppearanceNameVibrantLight"))
        return NamedAppearance::VibrantLight;
    if (name == QLatin1String("NSAppearanceNameVibrantDark"))
        return NamedAppearance::VibrantDark;
    if (name == QLatin1String("NSAppearanceNameDarkAqua"))
        return NamedAppearance::DarkAqua;
    return std::nullopt;
}

// Tests against the one light value, so an appearance added to the enum counts as dark until it is
// named here.
bool isDark(NamedAppearance appearance)
{
    return appearance != NamedAppearance::VibrantLight;
}

void setAppearance(QWidget* window, NamedAppearance appearance)
{
    Q_ASSERT(window);
    // Kept beside the palette because the palette alone cannot tell VibrantDark from DarkAqua:
    // both get the same colours.
    window->setProperty(AppearanceProperty, static_cast<int>(appearance));
    window->setPalette(isDark(appearance) ? darkPalette() : lightPalette());
    window->update();
}

std::optional<NamedAppearance> appearance(const QWidget* window)
{
    const QVariant v = window->property(AppearanceProperty);
    // Without this test a window that has no appearance would read as the enum value 0.
    if (!v.isValid())
        return std::nullopt;
    return static_cast<NamedAppearance>(v.toInt());
}

void clearAppearance(QWidget* window)
{
    Q_ASSERT(window);
    // Setting an invalid variant removes a dynamic property, so appearance() answers nullopt
    // again.
    window->setProperty(AppearanceProperty, QVariant());
    // A default palette sets no colours of its own; the window goes back to inheriting the
    // application's.
    window->setPalette(QPalette());
    window->update();
}

qint64 styleMask(const QWidget* window)
{
    return window->property(StyleMaskProperty).toLongLong();
}

// Only records the mask on the widget; the window's flags are not touched. A window without one
// reads as 0.
void setStyleMask(QWidget* window, qint64 mask)
{
    window->setProperty(StyleMaskProperty, mask);
}

void setTitlebarAppearsTransparent(QWidget* window, bool transparent)
{
    window->setProperty(TransparentTitleProperty, transparent);
}

bool titlebarAppearsTransparent(const QWidget* window)
{
    return window->property(TransparentTitleProperty).toBool();
}

void setTitleVisibility(QWidget* window, NSWindowTitle visibility)
{
    window->setProperty(TitleVisibilityProperty, static_cast<int>(visibility));
}

// A window whose visibility was never set gives the enumerator with the value 0.
NSWindowTitle titleVisibility(const QWidget* window)
{
    return static_cast<NSWindowTitle>(window->property(TitleVisibilityProperty).toInt());
}

QPalette lightPalette()
{
    // Setting a role without a group writes it for active, inactive and disabled widgets alike.
    // The three disabled colours therefore come last; placed earlier, they would be overwritten by
    // the general ones.
    QPalette p;
    const QColor window(0xEC, 0xEC, 0xEC);
    const QColor text(0x1D, 0x1D, 0x1F);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(0xF5, 0xF5, 0xF5));
    p.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, QColor(0x8E, 0x8E, 0x93));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(0xF6, 0xF6, 0xF6));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Light, Qt::white);
    p.setColor(QPalette::Midlight, QColor(0xE3, 0xE3, 0xE3));
    p.setColor(QPalette::Mid, QColor(0xB8, 0xB8, 0xB8));
    p.setColor(QPalette::Dark, QColor(0x9F, 0x9F, 0x9F));
    p.setColor(QPalette::Shadow, QColor(0x76, 0x76, 0x76));
    p.setColor(QPalette::Highlight, QColor(0x00, 0x78, 0xFF));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(0x00, 0x66, 0xCC));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x9A, 0x9A, 0x9A));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x9A, 0x9A, 0x9A));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x9A, 0x9A, 0x9A));
    return p;
}

QPalette darkPalette()
{
    QPalette p;
    // Must stay below a lightness of 128, or IndicatorContrastStyle takes the window for a light
    // one and leaves its indicators alone.
    const QColor window(0x2A, 0x2A, 0x2C);
    const QColor text(0xEC, 0xEC, 0xEC);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, QColor(0x3A, 0x3A, 0x3C));
    p.setColor(QPalette::AlternateBase, QColor(0x32, 0x32, 0x34));
    p.setColor(QPalette::ToolTipBase, QColor(0x3A, 0x3A, 0x3C));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, QColor(0x8E, 0x8E, 0x93));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(0x4A, 0x4A, 0x4D));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, QColor(0xFF, 0x6B, 0x6B));
    p.setColor(QPalette::Light, QColor(0x4A, 0x4A, 0x4C));
    p.setColor(QPalette::Midlight, QColor(0x3F, 0x3F, 0x41));
    p.setColor(QPalette::Mid, QColor(0x30, 0x30, 0x32));
    p.setColor(QPalette::Dark, QColor(0x1A, 0x1A, 0x1A));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Highlight, QColor(0x0A, 0x84, 0xFF));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(0x4C, 0xA2, 0xFF));
    // Last for the same reason as in the light palette, and darker than the normal text so that
    // disabled labels recede into the window.
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x70, 0x70, 0x70));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x70, 0x70, 0x70));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x70, 0x70, 0x70));
    return p;
}

// Asks the desktop portal over the session bus. No bus, an error or timeout, an empty reply and a
// value that is not a number all end as nullopt, so callers have one case for "unknown".
std::optional<uint> portalColorScheme()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return std::nullopt;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("Read"));
    call << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme");
    // A missing portal must not hold up the start.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 300);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    bool ok = false;
    // The number arrives wrapped in variants and has to be unwrapped before it converts.
    const uint scheme = unwrap(reply.arguments().constFirst()).toUInt(&ok);
    if (!ok)
        return std::nullopt;
    return scheme;
}

bool systemPrefersDark()
{
    // In the portal's scheme 1 asks for dark, 2 for light and 0 states no preference. So 1 gives
    // true and 2 false, while 0 or no answer falls through to the palette.
    if (const auto scheme = PortalColorScheme::instance().scheme(); scheme && *scheme != 0)
        return *scheme == 1;
    // Reads the application's current palette, which reflects the desktop only until
    // installSystemAppearance() has put in its own.
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

void installSystemAppearance()
{
    // Asked before anything is installed, since both the style and the palette set below could
    // change what the fallback reads.
    const bool dark = systemPrefersDark();
    // The application takes ownership of the style. The palette follows it, because a new style
    // can bring a standard palette along.
    QApplication::setStyle(new IndicatorContrastStyle());
    QApplication::setPalette(dark ? darkPalette() : lightPalette());
}

} // namespace interfaceKit
