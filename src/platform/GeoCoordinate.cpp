#include "platform/GeoCoordinate.h"

QString toDecimalDegreesText(double degrees)
{
    // Six decimals are about 0.1 m, finer than any camera's receiver.
    QString text = QString::number(degrees, 'f', 6);
    if (text == QStringLiteral("-0.000000"))
        text.remove(0, 1);
    return text;
}

QString toDecimalDegreesText(const GeoCoordinate& coordinate)
{
    return toDecimalDegreesText(coordinate.latitude) + QStringLiteral(", ")
        + toDecimalDegreesText(coordinate.longitude);
}
