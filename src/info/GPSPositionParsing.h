#pragma once

#include "info/GpsTexts.h"
#include "platform/GeoCoordinate.h"

#include <QString>

struct GPSPinPosition
{
    bool readable = false;
    GeoCoordinate coordinate;
};

namespace GPSPositionParsing {

// Reads the map position of a file from its GPS texts. Like the map pane it feeds, it rewrites
// GPSLatitude and GPSLongitude on the way: a "GPS Position" text is split into them, and each is
// stored back without its degree marks, so a second reading gives the same position.
//
// Degrees and minutes count whole (48.9 degrees reads as 48), seconds with their fraction; the
// value is sign * (|degrees| + minutes / 60 + seconds / 3600). The hemisphere is taken from the
// reference word ("North"/"South", "East"/"West", any letter case) when there is one, else from
// a hemisphere letter after the seconds (N, S, E, W), else from a "-" in the degrees.
// Unreadable: a position without ",", an empty latitude or longitude, fewer than three pieces
// after the marks are removed (a plain decimal, say), a number too long to be finite, a text of
// more than 256 characters, or a value off the globe.
GPSPinPosition read(GpsTexts& texts);

} // namespace GPSPositionParsing
