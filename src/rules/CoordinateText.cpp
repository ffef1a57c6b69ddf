/*
 * Converts coordinate texts to numbers and back. Reading comes in two grades: numberOf accepts
 * whatever number a text starts with and falls back to 0, while wholeNumber refuses anything that
 * is not a complete number, and typedPosition relies on the strict one. Writing goes through
 * numberText, which dmsText and the hemisphere functions use too, so a value that prints as 0 also
 * counts as 0 when its hemisphere is chosen.
 */
#include "rules/CoordinateText.h"

#include "rules/NumberText.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace CoordinateText {

namespace {

const QString kNumber = QStringLiteral("[+-]?(?:\\d+(?:\\.\\d*)?|\\.\\d+)");

// Seconds carry fewer places than degrees: a thousandth of a millimetre is far below any
// receiver, and the rounding hides the noise of the two multiplications by 60.
constexpr int SecondsDecimals = 8;

} // namespace

double numberOf(const QString& text)
{
    // Whatever is typed into a field reads as a number the window can write back.
    const double value = NumberText::leadingNumber(text);
    // Keeps an infinity out of the sums in dmsValue, which reads its pieces through here.
    return std::isfinite(value) ? value : 0.0;
}

std::optional<double> wholeNumber(const QString& text)
{
    static const QRegularExpression whole(QRegularExpression::anchoredPattern(kNumber));
    const QString trimmed = text.trimmed();
    if (!whole.match(trimmed).hasMatch())
        return std::nullopt;
    const double value = trimmed.toDouble();
    // Several hundred digits match the pattern yet overflow to infinity, so the match alone does
    // not make the value usable.
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

QString numberText(double value, int decimals)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    QString text = QString::number(value, 'f', decimals);
    // Zeros are trimmed only behind a point; without this test "100" written with 0 decimals would
    // shrink to "1".
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    // A tiny negative such as -0.00000000001 rounds to "-0.0000000000" at 10 decimals and is
    // trimmed to "-0".
    if (text == QLatin1String("-0"))
        return QStringLiteral("0");
    return text;
}

QString dmsText(double value)
{
    const double v = std::isfinite(value) ? std::fabs(value) : 0.0;
    double degrees = std::trunc(v);
    const double m = (v - degrees) * 60.0;
    double minutes = std::trunc(m);
    double seconds = (m - minutes) * 60.0;
    // A value a hair below a whole minute must not be written as 60 seconds.
    if (numberText(seconds, SecondsDecimals) == QLatin1String("60")) {
        seconds = 0;
        minutes += 1;
        // The carry can run on into the degrees: 10.9999999999999 splits into 10, 59 and
        // 59.9999999996, which rounds to 60 and so is written as 11 degrees, 0 minutes, 0 seconds.
        if (minutes >= 60) {
            minutes = 0;
            degrees += 1;
        }
    }
    return numberText(degrees, 0) + QStringLiteral("\u00B0 ") + numberText(minutes, 0) + QStringLiteral("' ")
        + numberText(seconds, SecondsDecimals) + QLatin1Char('"');
}

double dmsValue(const QString& text)
{
    QString rest = text;
    // The blank after the degree mark stays and separates degrees from minutes. The minute and
    // second marks need no removal, because numberOf stops reading at them.
    for (const QString& mark : {QStringLiteral(" deg"), QStringLiteral("deg"), QStringLiteral(" \u00B0"), QStringLiteral("\u00B0")})
        rest.remove(mark, Qt::CaseInsensitive);
    rest = rest.trimmed();
    // The sign is set aside and applied to the finished sum, since "-0 30'" has no negative number
    // to carry it and would otherwise read as +0.5.
    const bool negative = rest.startsWith(QLatin1Char('-'));
    if (negative)
        rest.remove(0, 1);
    const QStringList pieces = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Only numbers count as pieces, so a reference letter after the seconds is ignored.
    static const QRegularExpression startsNumeric(QStringLiteral("^[+-]?[\\d.]"));
    QList<double> numbers;
    for (const QString& piece : pieces) {
        if (numbers.size() == 3 || !startsNumeric.match(piece).hasMatch())
            break;
        numbers.append(std::fabs(numberOf(piece)));
    }
    double value = 0;
    const double scale[] = {1.0, 60.0, 3600.0};
    for (int i = 0; i < numbers.size(); ++i) {
        const bool last = i == numbers.size() - 1;
        // "47 deg 22' 11.52"" adds up as 47 + 22/60 + 11.52/3600, about 47.369867. The loop above
        // stops at three numbers, which keeps i inside scale.
        value += (last ? numbers[i] : std::trunc(numbers[i])) / scale[i];
    }
    return negative ? -value : value;
}

int referenceSign(const QString& reference, Axis axis)
{
    const QString r = reference.trimmed();
    const QLatin1String positive = axis == Axis::Latitude ? QLatin1String("North") : QLatin1String("East");
    const QLatin1String negative = axis == Axis::Latitude ? QLatin1String("South") : QLatin1String("West");
    // Only the full word of the given axis matches: "N", or "East" for a latitude, ends in 0.
    if (r.compare(positive, Qt::CaseInsensitive) == 0)
        return 1;
    if (r.compare(negative, Qt::CaseInsensitive) == 0)
        return -1;
    return 0;
}

double applyReference(double value, const QString& reference, Axis axis)
{
    const int sign = referenceSign(reference, axis);
    if (sign == 0)
        return value;
    // Taking the magnitude first makes this repeatable: -33.9 with "South" stays -33.9 instead of
    // turning positive.
    return sign * std::fabs(value);
}

namespace {
// A value written as "0" is no hemisphere's; it counts as north or east.
bool isSouthOrWest(double value)
{
    // The test uses numberText's default of 10 decimals, so -0.00000000004 counts as north or
    // east.
    return value < 0 && numberText(value) != QLatin1String("0");
}
} // namespace

QString referenceWord(double value, Axis axis)
{
    if (axis == Axis::Latitude)
        return isSouthOrWest(value) ? QStringLiteral("South") : QStringLiteral("North");
    return isSouthOrWest(value) ? QStringLiteral("West") : QStringLiteral("East");
}

int referenceRow(double value)
{
    return isSouthOrWest(value) ? 2 : 1;
}

bool inRange(double value, Axis axis)
{
    const double limit = axis == Axis::Latitude ? 90.0 : 180.0;
    return std::isfinite(value) && value >= -limit && value <= limit;
}

std::optional<Position> typedPosition(const QString& latitude, const QString& longitude)
{
    const std::optional<double> lat = wholeNumber(latitude);
    const std::optional<double> lon = wholeNumber(longitude);
    // The two presence checks come first, so an empty optional is not dereferenced; one bad half
    // rejects the pair.
    if (!lat || !lon || !inRange(*lat, Axis::Latitude) || !inRange(*lon, Axis::Longitude))
        return std::nullopt;
    return Position{*lat, *lon};
}

} // namespace CoordinateText
