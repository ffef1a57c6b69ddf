#pragma once

#include <QPalette>
#include <QString>
#include <QtGlobal>

#include <optional>

class QWidget;

// Window title-bar and appearance settings. The desktop here has no per-window named appearance,
// no full-size content view and no transparent title bar, so the calls keep what they were given
// as properties of the window (the rest of the program reads them back) and a named appearance
// becomes a Fusion palette on that window.
namespace interfaceKit {

enum NSWindowTitle : int { Visible = 0, Hidden = 1 };

constexpr qint64 FullSizeContentViewMask = 0x8000;

// The appearances the windows ask for by name.
enum class NamedAppearance { VibrantLight, VibrantDark, DarkAqua };

// "NSAppearanceNameVibrantLight", "NSAppearanceNameVibrantDark", "NSAppearanceNameDarkAqua";
// any other name gives none.
std::optional<NamedAppearance> appearanceNamed(const QString& name);
bool isDark(NamedAppearance appearance);

// Gives the window (and everything in it) the light or dark palette of the appearance.
void setAppearance(QWidget* window, NamedAppearance appearance);
// The appearance last set on the window; none when it follows the system.
std::optional<NamedAppearance> appearance(const QWidget* window);
// The window follows the system again, with the application's palette.
void clearAppearance(QWidget* window);

qint64 styleMask(const QWidget* window);
void setStyleMask(QWidget* window, qint64 mask);
void setTitlebarAppearsTransparent(QWidget* window, bool transparent);
bool titlebarAppearsTransparent(const QWidget* window);
void setTitleVisibility(QWidget* window, NSWindowTitle visibility);
NSWindowTitle titleVisibility(const QWidget* window);

// The two palettes every window chooses between.
QPalette lightPalette();
QPalette darkPalette();

// Whether the desktop currently prefers dark: the portal's colour-scheme setting when a portal
// answers (asked once, then followed through its change signal), else the lightness of the
// application palette. Cheap enough to call while painting.
bool systemPrefersDark();
// The answer of the portal alone: 1 prefer dark, 2 prefer light, 0 no preference; none when no
// portal answered.
std::optional<uint> portalColorScheme();

// Makes windows that follow the system start with the palette the desktop prefers: Fusion
// style, and the dark palette as the application palette when the desktop prefers dark.
void installSystemAppearance();

} // namespace interfaceKit
