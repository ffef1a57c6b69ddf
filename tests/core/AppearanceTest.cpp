/*
 * Tests the window appearance functions, the portal colour scheme and the visual effect view on
 * live widgets. An appearance is set on a window and its effect is read back from palettes or from
 * grabbed pixels, which the two contrast helpers turn into a ratio, so no reference images are
 * needed. The portal scheme is one shared instance holding a cached answer and a replaceable
 * query, so the test that replaces the query has to put the real one back before it returns.
 */
#include "platform/NSVisualEffectView.h"
#include "platform/PortalColorScheme.h"
#include "platform/interfaceKit.h"

#include <QApplication>
#include <QCheckBox>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Relative luminance as WCAG defines it. Each channel is first made linear, with a straight
// segment for very dark values and a power curve above it, and then weighted. The weights add up
// to 1, so black gives 0 and white gives 1. Alpha plays no part.
double luminance(QColor c)
{
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The lighter colour goes on top, so the order of the arguments does not matter and the result is
// at least 1. Black on white gives (1 + 0.05) / (0 + 0.05) = 21; the 0.05 also keeps the divisor
// above zero.
double contrast(QColor a, QColor b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The strongest contrast between any pixel of the rectangle and the window colour.
double strongestContrast(const QImage& image, QRect rect, QColor window)
{
    // 1.0 is the contrast of a colour with itself, the lowest possible, so an empty rectangle
    // gives 1.0 as well.
    double best = 1.0;
    // QRect's bottom() and right() name the last row and column inside the rectangle, hence <= in
    // both loops. The rectangle must lie within the image.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            best = std::max(best, contrast(image.pixelColor(x, y), window));
    return best;
}

TEST(Appearance, NamedAppearances)
{
    using interfaceKit::NamedAppearance;
    struct Case
    {
        const char* name;
        std::optional<NamedAppearance> appearance;
    };
    // The plain Aqua name has no entry of its own: it gives nullopt, the same value a window
    // reports while it follows the system.
    const Case cases[] = {
        {"NSAppearanceNameVibrantLight", NamedAppearance::VibrantLight},
        {"NSAppearanceNameVibrantDark", NamedAppearance::VibrantDark},
        {"NSAppearanceNameDarkAqua", NamedAppearance::DarkAqua},
        {"NSAppearanceNameAqua", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(interfaceKit::appearanceNamed(QString::fromLatin1(c.name)), c.appearance) << c.name;
}

TEST(Appearance, AWindowTakesThePaletteOfItsAppearance)
{
    QWidget window;
    // The child never gets a palette of its own, so its colours show that the window's palette is
    // passed down.
    QLabel child(QStringLiteral("text"), &window);
    EXPECT_FALSE(interfaceKit::appearance(&window).has_value()); // follows the system
    interfaceKit::setAppearance(&window, *interfaceKit::appearanceNamed(QStringLiteral("NSAppearanceNameVibrantDark")));
    // Lightness runs from 0 to 255. The bounds 100 and 180 leave the exact shades free while
    // keeping dark and light well apart.
    EXPECT_LT(child.palette().color(QPalette::Window).lightness(), 100);
    EXPECT_GT(child.palette().color(QPalette::WindowText).lightness(), 180);
    interfaceKit::setAppearance(&window, interfaceKit::NamedAppearance::VibrantLight);
    EXPECT_GT(child.palette().color(QPalette::Window).lightness(), 180);
    EXPECT_EQ(interfaceKit::appearance(&window), interfaceKit::NamedAppearance::VibrantLight);
}

TEST(Appearance, TitleBarAndStyleMaskAreKeptOnTheWindow)
{
    QWidget window;
    EXPECT_EQ(interfaceKit::styleMask(&window), 0);
    // The setter takes the whole mask, so flags already set are kept by reading it first. Here 0 |
    // FullSizeContentViewMask has to give 0x8000.
    interfaceKit::setStyleMask(&window, interfaceKit::styleMask(&window) | interfaceKit::FullSizeContentViewMask);
    EXPECT_EQ(interfaceKit::styleMask(&window), 0x8000);
    interfaceKit::setTitlebarAppearsTransparent(&window, true);
    EXPECT_TRUE(interfaceKit::titlebarAppearsTransparent(&window));
    interfaceKit::setTitleVisibility(&window, interfaceKit::Hidden);
    EXPECT_EQ(interfaceKit::titleVisibility(&window), interfaceKit::Hidden);
}

TEST(Appearance, SystemPreferenceFallsBackWithoutAPortal)
{
    // Without a session bus the palette decides; either way there is an answer at once.
    const bool dark = interfaceKit::systemPrefersDark();
    // The palette is compared only when the portal has no answer; otherwise the result may rightly
    // differ from it. 128 is the middle of the lightness range.
    if (!interfaceKit::portalColorScheme()) {
        EXPECT_EQ(dark, QGuiApplication::palette().color(QPalette::Window).lightness() < 128);
    }
}

TEST(Appearance, ThePortalIsAskedOnceAndFollowedThroughItsChangeSignal)
{
    int queries = 0;
    // Exactly one query is expected below, so replacing the query must also drop an answer cached
    // by an earlier test; otherwise the count would stay at 0.
    PortalColorScheme::instance().setQueryForTesting([&]() -> std::optional<uint> {
        ++queries;
        return 2u; // prefer light
    });
    for (int i = 0; i < 50; ++i)
        EXPECT_FALSE(interfaceKit::systemPrefersDark());
    EXPECT_EQ(queries, 1) << "windows ask while painting; the blocking query must not repeat";

    // The slot is called directly, as the bus signal would call it. The value 1 means prefer dark
    // and must replace the cached 2 without a new query.
    PortalColorScheme::instance().settingChanged(QStringLiteral("org.freedesktop.appearance"),
                                                 QStringLiteral("color-scheme"), QDBusVariant(1u));
    EXPECT_TRUE(interfaceKit::systemPrefersDark());
    // The value 2 would mean light if the key were ignored, so a handler that checks only the
    // namespace fails here.
    PortalColorScheme::instance().settingChanged(QStringLiteral("org.freedesktop.appearance"),
                                                 QStringLiteral("accent-color"), QDBusVariant(2u));
    EXPECT_TRUE(interfaceKit::systemPrefersDark()) << "other portal settings leave the scheme alone";
    EXPECT_EQ(queries, 1);

    // The test's query holds a reference to the local counter, so it must not stay in the shared
    // instance after this function returns.
    PortalColorScheme::instance().setQueryForTesting(&interfaceKit::portalColorScheme);
}

TEST(VisualEffectView, KeepsItsValuesAndAppliesThemWhenItOpens)
{
    QWidget window;
    window.resize(300, 200);
    NSVisualEffectView view(&window);
    view.setGeometry(0, 67, 300, 100);
    view.setMaterial(2);
    view.setBlending(1);
    view.setState(1);
    // blending() reports what is in effect and material() what was stored, so before opening they
    // differ although both were set.
    EXPECT_EQ(view.blending(), 0); // no backdrop yet, whatever was stored
    EXPECT_EQ(view.material(), 2);
    EXPECT_TRUE(NSVisualEffectView::available());

    // The checks follow show() with no event loop in between, so the view has to open, and apply
    // the stored blending of 1, during that call.
    window.show();
    EXPECT_TRUE(view.isOpen());
    EXPECT_EQ(view.blending(), 1);
    view.setBlending(0);
    EXPECT_EQ(view.blending(), 0);

    // The backdrop is plain, light or dark by material.
    const QImage dark = view.grab().toImage();
    // The centre of the 300 x 100 view, in the view's own coordinates.
    EXPECT_EQ(dark.pixelColor(150, 50), NSVisualEffectView::backdropColour(2));
    view.setMaterial(1);
    const QImage light = view.grab().toImage();
    EXPECT_EQ(light.pixelColor(150, 50), NSVisualEffectView::backdropColour(1));

    view.fillWindow();
    EXPECT_EQ(view.geometry(), QRect(0, 0, 300, 200));
    // No second fillWindow() call is made: after the first one the view has to follow the window's
    // size by itself.
    window.resize(400, 250);
    EXPECT_EQ(view.geometry(), QRect(0, 0, 400, 250));
}

TEST(Appearance, UncheckedBoxesAndRadioButtonsStandOutOnTheDarkPalette)
{
    interfaceKit::installSystemAppearance();
    QWidget window;
    interfaceKit::setAppearance(&window, interfaceKit::NamedAppearance::VibrantDark);
    window.resize(260, 90);
    QCheckBox box(QStringLiteral("Remove Exif data"), &window);
    box.setGeometry(10, 10, 200, 20);
    QRadioButton radio(QStringLiteral("Open files in one window"), &window);
    radio.setGeometry(10, 50, 200, 20);
    const QColor background = window.palette().color(QPalette::Window);

    struct Case
    {
        const char* name;
        QWidget* control;
        QStyle::SubElement indicator;
    };
    const Case cases[] = {
        {"check box", &box, QStyle::SE_CheckBoxIndicator},
        {"radio button", &radio, QStyle::SE_RadioButtonIndicator},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStyleOptionButton option;
        option.initFrom(c.control);
        // The style gives the indicator in the control's coordinates, while the grab is of the
        // window, so the rectangle is moved by the control's position. Cutting it to the window
        // keeps the pixel reads inside the image.
        const QRect indicator = c.control->style()->subElementRect(c.indicator, &option, c.control)
                                    .translated(c.control->pos()) & window.rect();
        ASSERT_FALSE(indicator.isEmpty());
        // Grabbed before setChecked(), so it holds the unchecked state for both comparisons. In
        // the second round the check box is already checked, which does not matter because only
        // the radio button's rectangle is read.
        const QImage shot = window.grab().toImage();
        // Three to one, the least contrast a control's outline needs to be seen.
        EXPECT_GE(strongestContrast(shot, indicator, background), 3.0);
        // Checked still differs from unchecked.
        qobject_cast<QAbstractButton*>(c.control)->setChecked(true);
        EXPECT_NE(window.grab().toImage().copy(indicator), shot.copy(indicator));
    }
}

} // namespace
