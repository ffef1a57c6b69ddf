#pragma once

#include <QString>

// A position on the earth in decimal degrees, north and east positive.
struct GeoCoordinate
{
    double latitude = 0.0;
    double longitude = 0.0;

    friend bool operator==(const GeoCoordinate&, const GeoCoordinate&) = default;

    // Finite and on the globe (|latitude| <= 90, |longitude| <= 180).
    bool isValid() const;
};

// "48.858106, 2.294481": signed decimal degrees, the form assistive tools read out.
QString toDecimalDegreesText(const GeoCoordinate& coordinate);
QString toDecimalDegreesText(double degrees);
