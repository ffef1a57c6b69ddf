#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

// A date as ExifTool writes it, "YYYY:MM:DD HH:MM:SS": a naive local wall-clock time, with no
// zone and no fraction of a second. Years run from 0001 to 9999, always with four digits.
struct DateText
{
    QDate date;
    QTime time;

    QString text() const;

    // Reads a date text loosely: the text is split at blanks into a date part and a time part,
    // each split at ":"; every piece counts by the whole number it starts with ("07.88" and
    // "07+02" are 7). A date part of fewer than three pieces gives nothing; a time part of fewer
    // than three pieces is midnight. Values beyond their range are brought to the nearest valid
    // one (month 13 is December, day 31 in April the 30th, year 0 the year 1).
    static std::optional<DateText> parse(const QString& text);

    // Now, to the second, as the wall clock shows it.
    static DateText now();

    friend bool operator==(const DateText&, const DateText&) = default;
};
