/*
 * Holds the tile sources an application can choose from and picks the layer for a map type. The
 * replaceable default lives in an optional, so until setApplicationDefault fills it,
 * applicationDefault builds a new openStreetMap() source per call.
 */
#include "platform/MapTileSource.h"

#include <optional>

namespace {
std::optional<MapTileSource>& defaultOverride()
{
    // Built on first use, so a call made during static initialisation still finds it constructed.
    static std::optional<MapTileSource> source;
    return source;
}
} // namespace

const MapTileLayer& MapTileSource::layerFor(MapType type) const
{
    switch (type) {
    case MapType::Standard:
        return standard;
    case MapType::Satellite:
        return satellite;
    case MapType::Hybrid:
        return hybrid;
    case MapType::SatelliteFlyover:
        return flyover.urlTemplate.isEmpty() ? satellite : flyover;
    }
    // Reached only by a value outside the enumerators.
    return standard;
}

MapTileSource MapTileSource::openStreetMap()
{
    MapTileSource source;
    source.standard = {QStringLiteral("https://tile.openstreetmap.org/{z}/{x}/{y}.png"),
                       QStringLiteral("\u00A9 OpenStreetMap contributors")};
    source.maxZoom = 19;
    return source;
}

MapTileSource MapTileSource::none()
{
    return {};
}

MapTileSource MapTileSource::applicationDefault()
{
    return defaultOverride().value_or(openStreetMap());
}

void MapTileSource::setApplicationDefault(const MapTileSource& source)
{
    defaultOverride() = source;
}
