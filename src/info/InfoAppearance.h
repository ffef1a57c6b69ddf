#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

// The appearance a viewer window takes from the settings when it opens: 0 light, 1 dark,
// 2 follow the desktop (the window keeps the application's palette).
namespace InfoAppearance {

QPalette lightPalette();
QPalette darkPalette();
void apply(QWidget* window, int appearanceMode);

// Whether the window shows dark now: the dark setting, or a dark palette of its own.
bool showsDark(const QWidget* window, int appearanceMode);

// The right column's background of the per-file information window.
constexpr QColor ColumnDark(32, 28, 34);
constexpr QColor ColumnLight(255, 255, 255);

} // namespace InfoAppearance
