#include "platform/FittingFont.h"

#include <QFontMetricsF>

namespace FittingFont {

bool fits(const QFont& font, const QStringList& texts, int width)
{
    // Measured with fractions, as text is laid out and elided.
    const QFontMetricsF metrics(font);
    for (const QString& text : texts) {
        if (metrics.horizontalAdvance(text) > width)
            return false;
    }
    return true;
}

QFont fitting(const QFont& font, const QStringList& texts, int width, double smallest)
{
    if (fits(font, texts, width))
        return font;
    const double start = font.pointSizeF() > 0 ? font.pointSizeF() : 9.0;
    QFont tried = font;
    // A narrower face keeps the text large; only then does it shrink.
    for (double size = start; size >= smallest - 1e-9; size -= 0.5) {
        tried.setPointSizeF(size);
        for (const int stretch : {int(QFont::Unstretched), int(QFont::SemiCondensed), int(QFont::Condensed)}) {
            tried.setStretch(stretch);
            if (fits(tried, texts, width))
                return tried;
        }
    }
    tried.setPointSizeF(smallest);
    tried.setStretch(QFont::Condensed);
    return tried;
}

} // namespace FittingFont
