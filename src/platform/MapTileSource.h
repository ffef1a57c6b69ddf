#pragma once

#include "platform/MapTypes.h"

#include <QString>

// One raster layer: where its tiles come from and the credit line its provider requires.
struct MapTileLayer
{
    QString urlTemplate; // with {z}, {x}, {y} (and optionally {s}); empty = no tiles
    QString attribution;
};

// Where a map view takes its tiles from, one layer per map type. Any may be empty; the view
// then draws its offline view for that type. Flyover shows the satellite layer unless it has
// one of its own.
struct MapTileSource
{
    MapTileLayer standard;
    MapTileLayer satellite;
    MapTileLayer hybrid;
    MapTileLayer flyover;
    int maxZoom = 19;

    const MapTileLayer& layerFor(MapType type) const;

    // OpenStreetMap's standard tile server for the standard type; no imagery.
    static MapTileSource openStreetMap();
    // A source without any tiles: the view always draws its offline view.
    static MapTileSource none();

    // What a map view takes when its creator names no source: openStreetMap() unless replaced
    // (the tests replace it so that no test reaches for the internet).
    static MapTileSource applicationDefault();
    static void setApplicationDefault(const MapTileSource& source);
};
