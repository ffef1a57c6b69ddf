/*
 * Converts between ExifTool's date text and a date with a time. Parsing clamps each number to its
 * range, so a text with three date pieces yields a valid date.
 */
#include "pickers/DateText.h"

#include "rules/CoordinateText.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

int wholeNumberOf(const QString& piece)
{
    const double value = std::trunc(CoordinateText::numberOf(piece));
    // Clamped while still a double, as converting one beyond the range of int is undefined.
    return int(std::clamp(value, -1e6, 1e6));
}

} // namespace

QString DateText::text() const
{
    return QStringLiteral("%1:%2:%3 %4:%5:%6")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(time.hour(), 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.second(), 2, 10, QLatin1Char('0'));
}

std::optional<DateText> DateText::parse(const QString& text)
{
    // Parts after the second are ignored, and two blanks in a row make the time part empty, which
    // means midnight.
    const QStringList parts = text.split(QLatin1Char(' '));
    const QStringList datePieces = parts.value(0).split(QLatin1Char(':'));
    const QString timePart = parts.value(1);
    const QStringList timePieces = timePart.isEmpty() ? QStringList() : timePart.split(QLatin1Char(':'));
    if (datePieces.size() < 3)
        return std::nullopt;

    const int year = std::clamp(wholeNumberOf(datePieces[0]), 1, 9999);
    const int month = std::clamp(wholeNumberOf(datePieces[1]), 1, 12);
    // Needs the year and month already clamped: day 31 in February 2023 becomes 28.
    const int day = std::clamp(wholeNumberOf(datePieces[2]), 1, QDate(year, month, 1).daysInMonth());
    int hour = 0, minute = 0, second = 0;
    if (timePieces.size() >= 3) {
        hour = std::clamp(wholeNumberOf(timePieces[0]), 0, 23);
        minute = std::clamp(wholeNumberOf(timePieces[1]), 0, 59);
        second = std::clamp(wholeNumberOf(timePieces[2]), 0, 59);
    }
    return DateText{QDate(year, month, day), QTime(hour, minute, second)};
}

DateText DateText::now()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QTime t = now.time();
    // Dropping the milliseconds lets the value equal the one parsed back from its text.
    return DateText{now.date(), QTime(t.hour(), t.minute(), t.second())};
}
