/*
 * Measures the numeric prefix by hand, then lets Qt convert just that part.
 */
#include "rules/NumberText.h"

namespace NumberText {

double leadingNumber(const QString& text)
{
    qsizetype end = 0;
    if (end < text.size() && (text.at(end) == QLatin1Char('-') || text.at(end) == QLatin1Char('+')))
        ++end;
    bool digits = false;
    // isDigit also accepts digits of other scripts, so the bound keeps to ASCII.
    while (end < text.size() && text.at(end).isDigit() && text.at(end).unicode() < 128) {
        ++end;
        digits = true;
    }
    if (end < text.size() && text.at(end) == QLatin1Char('.')) {
        ++end;
        while (end < text.size() && text.at(end).isDigit() && text.at(end).unicode() < 128) {
            ++end;
            digits = true;
        }
    }
    // A lone sign or point, as in "-.", holds no digit.
    if (!digits)
        return 0;
    return text.left(end).toDouble();
}

} // namespace NumberText
