#pragma once

#include "platform/GeoCoordinate.h"

#include <QString>

// Numbered like the platform map's types, so a segment index maps straight onto them.
enum class MapType { Standard = 0, Satellite = 1, Hybrid = 2, SatelliteFlyover = 3 };

// A marker on the map with the title shown beside it.
struct MapPin
{
    GeoCoordinate coordinate;
    QString title;

    friend bool operator==(const MapPin&, const MapPin&) = default;
};

// The viewpoint values a caller may set for the tilted flyover look. The view keeps them for
// whoever reads them back; the flat tile renderer itself draws straight down and north up.
struct MapCamera
{
    double pitch = 0.0;      // degrees from straight down
    double altitude = 0.0;   // metres above ground; 0 = chosen by the zoom
    double heading = 0.0;    // degrees clockwise from north
};
