/*
 * Converts between coordinates, Web Mercator world pixels and view pixels, and derives tiles,
 * scale bar and grid from them. World pixels start at the north-west corner and grow east and
 * south. The functions share no changing state; most view calculations project the centre, work in
 * pixels and project back. East-west the world repeats, so longitudes wrap, while latitudes are
 * clamped at the map's edge.
 */
#include "platform/TileMath.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

namespace TileMath {

double worldSize(int zoom)
{
    return double(TileSize) * std::ldexp(1.0, clampZoom(zoom));
}

double clampLatitude(double latitude)
{
    return std::clamp(latitude, -MaxLatitude, MaxLatitude);
}

double wrapLongitude(double longitude)
{
    // Values already in range come back bit for bit.
    if (longitude >= -180.0 && longitude < 180.0)
        return longitude;
    // fmod keeps the sign of its first argument, hence the correction below: 190 gives 10 and then
    // -170, while -190 gives -10, then 350 and finally 170.
    double wrapped = std::fmod(longitude + 180.0, 360.0);
    if (wrapped < 0)
        wrapped += 360.0;
    return wrapped - 180.0;
}

int clampZoom(int zoom)
{
    return std::clamp(zoom, MinZoom, MaxZoom);
}

QPointF project(const GeoCoordinate& coordinate, int zoom)
{
    const double size = worldSize(zoom);
    const double x = (coordinate.longitude + 180.0) / 360.0 * size;
    // Without the clamp, y would run off towards infinity near the poles. Latitude 0 makes the
    // logarithm 0 and lands at half the world size.
    const double phi = qDegreesToRadians(clampLatitude(coordinate.latitude));
    const double y = (1.0 - std::log(std::tan(phi) + 1.0 / std::cos(phi)) / M_PI) / 2.0 * size;
    return {x, y};
}

GeoCoordinate unproject(const QPointF& worldPixel, int zoom)
{
    const double size = worldSize(zoom);
    const double longitude = worldPixel.x() / size * 360.0 - 180.0;
    // Positions above or below the map stick to its edge; x is left free because it wraps.
    const double y = std::clamp(worldPixel.y(), 0.0, size);
    const double n = M_PI * (1.0 - 2.0 * y / size);
    const double latitude = qRadiansToDegrees(std::atan(std::sinh(n)));
    // Keep 180 E itself rather than turning it into 180 W.
    const double wrapped = (longitude >= -180.0 && longitude <= 180.0) ? longitude : wrapLongitude(longitude);
    return {clampLatitude(latitude), wrapped};
}

QPointF toView(const GeoCoordinate& point, const GeoCoordinate& center, int zoom, const QSize& view)
{
    const double size = worldSize(zoom);
    const QPointF p = project(point, zoom);
    const QPointF c = project(center, zoom);
    // Picks the copy of the point nearest the centre: with the centre at 179 W and the point at
    // 179 E, the difference of 358 degrees becomes 2 degrees to the left.
    double dx = std::fmod(p.x() - c.x(), size);
    if (dx >= size / 2)
        dx -= size;
    else if (dx < -size / 2)
        dx += size;
    return {view.width() / 2.0 + dx, view.height() / 2.0 + (p.y() - c.y())};
}

GeoCoordinate fromView(const QPointF& viewPixel, const GeoCoordinate& center, int zoom, const QSize& view)
{
    const QPointF c = project(center, zoom);
    return unproject(c + viewPixel - QPointF(view.width() / 2.0, view.height() / 2.0), zoom);
}

GeoCoordinate panned(const GeoCoordinate& center, int zoom, const QPointF& delta)
{
    // The delta is how far the map's content moves, so dragging it right takes the centre west.
    GeoCoordinate moved = unproject(project(center, zoom) - delta, zoom);
    // unproject may return exactly 180; wrapping makes it -180, keeping the centre in the
    // half-open range.
    moved.longitude = wrapLongitude(moved.longitude);
    return moved;
}

GeoCoordinate zoomedAbout(const GeoCoordinate& center, int fromZoom, int toZoom, const QPointF& anchor,
                          const QSize& view)
{
    // The place under the anchor must be found at the old zoom first; the new centre is then put
    // at the same pixel offset from it, so that place stays under the anchor.
    const GeoCoordinate underAnchor = fromView(anchor, center, fromZoom, view);
    const QPointF offset = anchor - QPointF(view.width() / 2.0, view.height() / 2.0);
    GeoCoordinate result = unproject(project(underAnchor, toZoom) - offset, toZoom);
    result.longitude = wrapLongitude(result.longitude);
    return result;
}

QList<PlacedTile> visibleTiles(const GeoCoordinate& center, int zoom, const QSize& view)
{
    QList<PlacedTile> tiles;
    if (view.isEmpty())
        return tiles;
    // worldSize clamps on its own, so the tile count and the keys must use the clamped zoom as
    // well.
    zoom = clampZoom(zoom);
    const int count = 1 << zoom;
    const QPointF c = project(center, zoom);
    // Whole pixels, so neighbouring tiles meet without seams.
    const qint64 left = qint64(std::floor(c.x() - view.width() / 2.0));
    const qint64 top = qint64(std::floor(c.y() - view.height() / 2.0));
    // Plain integer division rounds towards zero and would merge the tiles on both sides of the
    // origin. With b = 10, -1 and -10 give -1, and -11 gives -2.
    const auto floorDiv = [](qint64 a, qint64 b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    const qint64 firstX = floorDiv(left, TileSize);
    // The last pixel is left + width - 1, so a view ending exactly on a tile border does not fetch
    // the next column.
    const qint64 lastX = floorDiv(left + view.width() - 1, TileSize);
    // Rows do not repeat: they are cut to the map, and a view wholly above or below it leaves the
    // loop empty.
    const qint64 firstY = std::max<qint64>(0, floorDiv(top, TileSize));
    const qint64 lastY = std::min<qint64>(count - 1, floorDiv(top + view.height() - 1, TileSize));
    for (qint64 ty = firstY; ty <= lastY; ++ty) {
        for (qint64 tx = firstX; tx <= lastX; ++tx) {
            // With 4 columns, -1 becomes 3 and 5 becomes 1. The position keeps the unwrapped
            // column, so a wide view can show one tile several times.
            const int wrappedX = int(((tx % count) + count) % count);
            tiles.append({{zoom, wrappedX, int(ty)},
                          QPoint(int(tx * TileSize - left), int(ty * TileSize - top))});
        }
    }
    return tiles;
}

double metresPerPixel(double latitude, int zoom)
{
    constexpr double EquatorMetres = 40075016.685578488; // WGS 84 equator length
    // Mercator stretches by 1 / cos(latitude), so a pixel at 60 degrees covers half the ground it
    // does at the equator.
    return EquatorMetres * std::cos(qDegreesToRadians(clampLatitude(latitude))) / worldSize(zoom);
}

ScaleBar scaleBar(double metresPerPixel, int maxPixels)
{
    ScaleBar bar;
    if (metresPerPixel <= 0 || maxPixels <= 0)
        return bar;
    const double maxMetres = metresPerPixel * maxPixels;
    // Finds the longest 1, 2 or 5 times a power of ten that fits: 3 metres per pixel and 100
    // pixels allow 300 m, so the bar is 200 m and 67 pixels long.
    double magnitude = std::pow(10.0, std::floor(std::log10(maxMetres)));
    double metres = magnitude;
    for (double factor : {5.0, 2.0, 1.0}) {
        if (factor * magnitude <= maxMetres) {
            metres = factor * magnitude;
            break;
        }
    }
    bar.metres = metres;
    bar.pixels = int(std::lround(metres / metresPerPixel));
    bar.label = metres >= 1000 ? QString::number(metres / 1000, 'g', 12) + QStringLiteral(" km")
                               : QString::number(metres, 'g', 12) + QStringLiteral(" m");
    return bar;
}

double graticuleStep(double degreesAcross)
{
    static const double steps[] = {0.0001, 0.0002, 0.0005, 0.001, 0.002, 0.005, 0.01, 0.02, 0.05, 0.1,
                                   0.2,    0.5,    1,      2,     5,     10,    15,   30,   45,   90};
    for (double step : steps) {
        // Takes the finest step that gives at most 8 intervals: 50 degrees across makes 10
        // intervals at 5 degrees but 5 at 10, so the step is 10.
        if (degreesAcross / step <= 8)
            return step;
    }
    return 90;
}

QString graticuleLabel(double degrees, double step)
{
    int decimals = 0;
    // Adds decimals until the step is whole, within a tolerance for rounding noise: 0.05 needs 2,
    // 15 needs none.
    while (decimals < 4 && std::abs(step * std::pow(10.0, decimals) - std::round(step * std::pow(10.0, decimals))) > 1e-9)
        ++decimals;
    QString text = QString::number(degrees, 'f', decimals);
    // A tiny negative value can round to "-0.0"; the sign is dropped.
    if (text.startsWith(QLatin1Char('-')) && text.toDouble() == 0)
        text.remove(0, 1);
    return text + QChar(0x00B0);
}

QString tileUrl(const QString& urlTemplate, const TileKey& key)
{
    static const QString subdomains[] = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    QString url = urlTemplate;
    url.replace(QStringLiteral("{z}"), QString::number(key.z));
    url.replace(QStringLiteral("{x}"), QString::number(key.x));
    url.replace(QStringLiteral("{y}"), QString::number(key.y));
    // The choice depends on the tile alone, so a tile keeps its host across requests: x 5 and y 3
    // give "c".
    url.replace(QStringLiteral("{s}"), subdomains[(key.x + key.y) % 3]);
    return url;
}

} // namespace TileMath
