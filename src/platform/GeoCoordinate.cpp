/*
 * Writes coordinates as text with six fixed decimals and checks that a position lies on the globe.
 */
#include "platform/GeoCoordinate.h"

#include <cmath>

QString toDecimalDegreesText(double degrees)
{
    // Six decimals are about 0.1 m, finer than any camera's receiver.
    QString text = QString::number(degrees, 'f', 6);
    // A value such as -0.0000001 rounds to zero but keeps its sign in the text, so the minus is
    // cut off.
    if (text == QStringLiteral("-0.000000"))
        text.remove(0, 1);
    return text;
}

QString toDecimalDegreesText(const GeoCoordinate& coordinate)
{
    return toDecimalDegreesText(coordinate.latitude) + QStringLiteral(", ")
        + toDecimalDegreesText(coordinate.longitude);
}

bool GeoCoordinate::isValid() const
{
    return std::isfinite(latitude) && std::isfinite(longitude) && std::abs(latitude) <= 90.0
           && std::abs(longitude) <= 180.0;
}
