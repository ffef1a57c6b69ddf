#include "info/GPSPositionParsing.h"

#include "rules/NumberText.h"

#include <QStringList>
#include <cmath>

namespace GPSPositionParsing {

using NumberText::leadingNumber;

namespace {

constexpr qsizetype MaxAxisText = 256;

enum class Hemisphere { Unknown, Positive, Negative };

Hemisphere fromWord(const QString& reference, const QString& positive, const QString& negative)
{
    const QString word = reference.trimmed();
    if (word.compare(positive, Qt::CaseInsensitive) == 0)
        return Hemisphere::Positive;
    if (word.compare(negative, Qt::CaseInsensitive) == 0)
        return Hemisphere::Negative;
    return Hemisphere::Unknown;
}

// Until none is left: removing one mark can join its neighbours into another ("d\u00B0eg"), and
// the texts are stored back, so a second reading must find nothing more to remove.
QString withoutDegreeMarks(QString text)
{
    for (;;) {
        const qsizetype before = text.size();
        for (const QString& mark : {QStringLiteral(" deg"), QStringLiteral("deg"), QStringLiteral(" \u00B0"),
                                    QStringLiteral("\u00B0")})
            text.remove(mark, Qt::CaseInsensitive);
        if (text.size() == before)
            return text;
    }
}

struct Axis
{
    bool readable = false;
    double magnitude = 0;
    bool minusInDegrees = false;
    Hemisphere letter = Hemisphere::Unknown;
};

// One axis text, already stripped of its degree marks: "48 51' 29.18\" N".
Axis readAxis(const QString& text, const QString& positiveLetter, const QString& negativeLetter)
{
    Axis axis;
    const QStringList pieces = text.split(QLatin1Char(' '));
    if (pieces.size() < 3)
        return axis;
    const double degrees = std::trunc(leadingNumber(pieces.at(0)));
    const double minutes = std::trunc(leadingNumber(pieces.at(1)));
    const double seconds = leadingNumber(pieces.at(2));
    // Hundreds of digits overflow to infinity, and infinities of both signs add up to NaN.
    if (!std::isfinite(degrees) || !std::isfinite(minutes) || !std::isfinite(seconds))
        return axis;
    axis.readable = true;
    axis.minusInDegrees = pieces.at(0).trimmed().startsWith(QLatin1Char('-'));
    axis.magnitude = seconds / 3600.0 + (minutes / 60.0 + std::abs(degrees));
    for (qsizetype i = 3; i < pieces.size(); ++i) {
        if (pieces.at(i).isEmpty())
            continue;
        axis.letter = fromWord(pieces.at(i), positiveLetter, negativeLetter);
        break;
    }
    return axis;
}

double signedValue(const Axis& axis, Hemisphere reference)
{
    Hemisphere hemisphere = reference;
    if (hemisphere == Hemisphere::Unknown)
        hemisphere = axis.letter;
    if (hemisphere == Hemisphere::Unknown)
        hemisphere = axis.minusInDegrees ? Hemisphere::Negative : Hemisphere::Positive;
    return hemisphere == Hemisphere::Negative ? -axis.magnitude : axis.magnitude;
}

} // namespace

GPSPinPosition read(GpsTexts& texts)
{
    GPSPinPosition result;
    if (!texts.GPSPosition.isEmpty()) {
        if (!texts.GPSPosition.contains(QLatin1Char(',')))
            return result;
        const QStringList halves = texts.GPSPosition.split(QLatin1Char(','));
        texts.GPSLatitude = halves.at(0).trimmed();
        texts.GPSLongitude = halves.at(1).trimmed();
    }
    if (texts.GPSLatitude.isEmpty() || texts.GPSLongitude.isEmpty())
        return result;
    // No camera writes a coordinate this long; a text chunk that does is not a position, and the
    // mark removal below need not be fast on it.
    if (texts.GPSLatitude.size() > MaxAxisText || texts.GPSLongitude.size() > MaxAxisText)
        return result;
    const double latitudeDegrees = leadingNumber(texts.GPSLatitude);
    const double longitudeDegrees = leadingNumber(texts.GPSLongitude);
    if (std::abs(latitudeDegrees) > 90 || std::abs(longitudeDegrees) > 180)
        return result;

    texts.GPSLatitude = withoutDegreeMarks(texts.GPSLatitude);
    texts.GPSLongitude = withoutDegreeMarks(texts.GPSLongitude);
    // Once its mark is gone a degree sign between digits joins them ("9\u00B04" is 94), and the
    // texts are stored back: they are what the next reading sees.
    if (std::abs(leadingNumber(texts.GPSLatitude)) > 90 || std::abs(leadingNumber(texts.GPSLongitude)) > 180)
        return result;
    const Axis latitude = readAxis(texts.GPSLatitude, QStringLiteral("N"), QStringLiteral("S"));
    if (!latitude.readable)
        return result;
    const Axis longitude = readAxis(texts.GPSLongitude, QStringLiteral("E"), QStringLiteral("W"));
    if (!longitude.readable)
        return result;

    const double lat = signedValue(latitude, fromWord(texts.GPSLatitudeRef, QStringLiteral("North"),
                                                      QStringLiteral("South")));
    const double lon = signedValue(longitude, fromWord(texts.GPSLongitudeRef, QStringLiteral("East"),
                                                       QStringLiteral("West")));
    // 90 degrees 30 minutes passes the degree test but lies off the globe.
    const GeoCoordinate position{lat, lon};
    if (!position.isValid())
        return result;
    result.readable = true;
    result.coordinate = position;
    return result;
}

} // namespace GPSPositionParsing
