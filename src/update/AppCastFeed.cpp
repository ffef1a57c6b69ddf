/*
 * Picks the five feed values out of the raw text by searching for tags, and turns the skip limit
 * into an int.
 */
#include "update/AppCastFeed.h"

#include "rules/NumberText.h"

#include <cmath>
#include <limits>

AppCastFeed AppCastFeed::parse(const QString& text)
{
    AppCastFeed feed;
    feed.version = tagValue(text, QStringLiteral("Version"));
    feed.releaseurl = tagValue(text, QStringLiteral("releaseurl"));
    feed.file = tagValue(text, QStringLiteral("file"));
    feed.chck = tagValue(text, QStringLiteral("Chck"));
    feed.skipupdateMax = tagValue(text, QStringLiteral("SkipupdateMax"));
    return feed;
}

QString AppCastFeed::tagValue(const QString& text, const QString& tag)
{
    const QString opening = QLatin1Char('<') + tag + QLatin1Char('>');
    const QString closing = QStringLiteral("</") + tag + QLatin1Char('>');
    const qsizetype open = text.indexOf(opening);
    // The search respects letter case, so the tag must be spelled exactly as parse passes it.
    if (open < 0)
        return QString();
    const qsizetype start = open + opening.size();
    qsizetype end = text.size();
    const qsizetype close = text.indexOf(closing, start);
    if (close >= 0)
        end = close;
    const qsizetype reopen = text.indexOf(opening, start);
    if (reopen >= 0 && reopen < end)
        end = reopen;
    return text.mid(start, end - start);
}

int AppCastFeed::skipMaximum() const
{
    // Truncation goes towards zero, so "2.9 times" gives 2. The range checks come before the cast
    // because converting an out-of-range double to int is undefined.
    const double value = std::trunc(NumberText::leadingNumber(skipupdateMax.trimmed()));
    if (!std::isfinite(value))
        return 0;
    if (value >= std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value <= std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
