#pragma once

#include <QFont>
#include <QStringList>

// The font in which every one of some texts fits a width that the layout fixes: the given font
// itself when they fit, else the same family narrowed (semi-condensed, then condensed) and, only
// when that is not enough, smaller in half points, down to a smallest size that stays readable.
// At that smallest size the narrowest font is returned even if a text still does not fit.
namespace FittingFont {

constexpr double SmallestPointSize = 6.5;

QFont fitting(const QFont& font, const QStringList& texts, int width, double smallest = SmallestPointSize);

// Whether every text fits the width in the font.
bool fits(const QFont& font, const QStringList& texts, int width);

} // namespace FittingFont
