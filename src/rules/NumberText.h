#pragma once

#include <QString>

namespace NumberText {

// The decimal number a text begins with: an optional sign, ASCII digits, a point and more digits
// ("46'" gives 46, "-12.5abc" gives -12.5, ".5" gives 0.5, "1e5" gives 1); 0 when none, and
// blanks before it count as none. Hundreds of digits read as an infinity of their sign, which
// each reader turns into its own refusal.
double leadingNumber(const QString& text);

} // namespace NumberText
