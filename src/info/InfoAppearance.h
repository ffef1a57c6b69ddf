#pragma once

#include <QColor>

class QWidget;

// How the per-file information window takes the appearance setting (0 light, 1 dark,
// 2 follow the desktop).
namespace InfoAppearance {

// When the window opens: the named light or dark appearance, or none (follow the desktop);
// the content reaches under a transparent title bar where the desktop allows it.
void applyWhenOpened(QWidget* window, int appearanceMode);

// Whether the window shows dark now: the dark setting, else the appearance the window was
// given, else the desktop's preference.
bool showsDark(const QWidget* window, int appearanceMode);

// The right column's background.
constexpr QColor ColumnDark(32, 28, 34);
constexpr QColor ColumnLight(255, 255, 255);

} // namespace InfoAppearance
