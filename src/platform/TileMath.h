#pragma once

#include "platform/GeoCoordinate.h"

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QtGlobal>

// Web Mercator arithmetic of square raster tiles (the scheme of OpenStreetMap and most tile
// servers): world pixels at a zoom level, the tiles a view needs, and the scale of a pixel.
namespace TileMath {

constexpr int TileSize = 256;
constexpr int MinZoom = 0;
constexpr int MaxZoom = 19;
// Where the square Mercator world ends; the poles themselves lie at infinity.
constexpr double MaxLatitude = 85.0511287798066;

struct TileKey
{
    int z = 0;
    int x = 0;
    int y = 0;
    friend bool operator==(const TileKey&, const TileKey&) = default;
};

// A tile and where its top-left corner falls in the view, in view pixels.
struct PlacedTile
{
    TileKey key;
    QPoint topLeft;
};

struct ScaleBar
{
    double metres = 0.0;
    int pixels = 0;
    QString label; // "200 m", "5 km"
};

double worldSize(int zoom); // pixels across the whole world at this zoom
double clampLatitude(double latitude);
double wrapLongitude(double longitude); // into [-180, 180)
int clampZoom(int zoom);

// World pixels (origin at 180 W, 85.05 N) of a coordinate; latitude is clamped to the square world.
QPointF project(const GeoCoordinate& coordinate, int zoom);
// The coordinate of world pixels; x may lie outside the world and wraps.
GeoCoordinate unproject(const QPointF& worldPixel, int zoom);

// View pixels of a coordinate in a view of the given size centred on `center`; horizontally the
// copy of the point nearest to the centre is taken.
QPointF toView(const GeoCoordinate& point, const GeoCoordinate& center, int zoom, const QSize& view);
GeoCoordinate fromView(const QPointF& viewPixel, const GeoCoordinate& center, int zoom, const QSize& view);
// The centre after the content under the mouse moved by `delta` view pixels.
GeoCoordinate panned(const GeoCoordinate& center, int zoom, const QPointF& delta);
// The centre that keeps `anchor` (view pixels) on the same coordinate while the zoom changes.
GeoCoordinate zoomedAbout(const GeoCoordinate& center, int fromZoom, int toZoom, const QPointF& anchor,
                          const QSize& view);

// The tiles that cover a view, rows top to bottom, each row left to right; x wraps around the
// antimeridian, rows beyond the poles are left out.
QList<PlacedTile> visibleTiles(const GeoCoordinate& center, int zoom, const QSize& view);

// Ground metres per pixel at a latitude.
double metresPerPixel(double latitude, int zoom);
// The longest 1-2-5 length that fits into maxPixels.
ScaleBar scaleBar(double metresPerPixel, int maxPixels);

// Spacing of graticule lines, in degrees, so that a span shows about four to eight lines.
double graticuleStep(double degreesAcross);
QString graticuleLabel(double degrees, double step);

// A tile address from a template with {z}, {x}, {y} and optionally {s} (a, b or c).
QString tileUrl(const QString& urlTemplate, const TileKey& key);

} // namespace TileMath

inline size_t qHash(const TileMath::TileKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.z, key.x, key.y);
}
