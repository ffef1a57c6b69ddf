/*
 * Checks the map's arithmetic without a window or a server: coordinates to world pixels and back,
 * the tiles that cover a view, panning and zooming, the scale bar, the graticule and tile URLs.
 * World pixels start at the north-west corner, and the world is 256 pixels wide at zoom 0 and
 * doubles with each level. Many expected values are worked out from that, while others are tiles
 * of known places. Results that go through the projection are compared with a small tolerance,
 * tile keys and labels exactly.
 */
#include "platform/TileMath.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using TileMath::TileKey;

namespace {

// Whole-number division of world pixels by the tile size. Paris at zoom 10 has x of about 132742,
// and 132742 / 256 gives column 518. The cast cuts towards zero, so this holds only for pixels
// that are not negative.
TileKey tileOf(const GeoCoordinate& coordinate, int zoom)
{
    const QPointF p = TileMath::project(coordinate, zoom);
    return {zoom, int(p.x()) / TileMath::TileSize, int(p.y()) / TileMath::TileSize};
}

// Besides cities, the table holds the corners: at zoom 3 columns and rows run from 0 to 7, and the
// origin, on the border of four tiles, belongs to the one south-east of it.
TEST(TileMath, TilesOfKnownPlaces)
{
    // Reference tiles of the slippy-map scheme.
    const struct
    {
        GeoCoordinate place;
        int zoom;
        TileKey tile;
    } table[] = {
        {{48.858106, 2.294481}, 10, {10, 518, 352}},     // Paris
        {{52.52, 13.41}, 10, {10, 550, 335}},            // Berlin
        {{-22.9068, -43.1729}, 12, {12, 1556, 2315}},    // Rio de Janeiro
        {{0, 0}, 1, {1, 1, 1}},                          // just south-east of the origin
        {{85.0, -180.0}, 3, {3, 0, 0}},
        {{-85.0, 179.999}, 3, {3, 7, 7}},
    };
    for (const auto& row : table) {
        const TileKey tile = tileOf(row.place, row.zoom);
        EXPECT_EQ(tile, row.tile) << row.place.latitude << "," << row.place.longitude;
    }
}

TEST(TileMath, ProjectionRoundTrips)
{
    // The latitudes stay within the Mercator square, which ends near 85.05 degrees; beyond that
    // the way back could not return the same value.
    for (const GeoCoordinate c : {GeoCoordinate{0, 0}, GeoCoordinate{48.858106, 2.294481},
                                  GeoCoordinate{-33.8688, 151.2093}, GeoCoordinate{84.9, -179.9},
                                  GeoCoordinate{-84.9, 179.9}}) {
        for (int zoom : {0, 5, 17, 19}) {
            const GeoCoordinate back = TileMath::unproject(TileMath::project(c, zoom), zoom);
            EXPECT_NEAR(back.latitude, c.latitude, 1e-9);
            EXPECT_NEAR(back.longitude, c.longitude, 1e-9);
        }
    }
    // Beyond the Mercator square the latitude is held at its edge.
    EXPECT_NEAR(TileMath::project({89.9, 0}, 0).y(), 0.0, 1e-9);
    // 300 pixels west of the world's left edge is -180 - 421.875 = -601.875 degrees; two turns of
    // 360 bring it back into range at 118.125.
    EXPECT_NEAR(TileMath::unproject({-300, 128}, 0).longitude, 0.0 - 180 - 300.0 / 256 * 360 + 360 * 2, 1e-9);
}

TEST(TileMath, VisibleTilesCoverTheView)
{
    // A 512 x 512 view of the whole zoom-1 world: its four tiles in reading order.
    const QList<TileMath::PlacedTile> world = TileMath::visibleTiles({0, 0}, 1, QSize(512, 512));
    ASSERT_EQ(world.size(), 4);
    EXPECT_EQ(world[0].key, (TileKey{1, 0, 0}));
    EXPECT_EQ(world[0].topLeft, QPoint(0, 0));
    EXPECT_EQ(world[1].key, (TileKey{1, 1, 0}));
    EXPECT_EQ(world[1].topLeft, QPoint(256, 0));
    EXPECT_EQ(world[3].key, (TileKey{1, 1, 1}));
    EXPECT_EQ(world[3].topLeft, QPoint(256, 256));

    // Across the antimeridian the columns wrap: the last column, then the first.
    const QList<TileMath::PlacedTile> dateLine = TileMath::visibleTiles({0, 180}, 2, QSize(512, 256));
    ASSERT_EQ(dateLine.size(), 4);
    // The view spans x from 768 to 1280 in a 1024-pixel world. That is column 3 and then column 4,
    // which wraps to 0. Its top is at y = 384, 128 pixels into row 1, hence the offset of -128.
    EXPECT_EQ(dateLine[0].key, (TileKey{2, 3, 1}));
    EXPECT_EQ(dateLine[1].key, (TileKey{2, 0, 1}));
    EXPECT_EQ(dateLine[0].topLeft, QPoint(0, -128));
    EXPECT_EQ(dateLine[1].topLeft, QPoint(256, -128));
    EXPECT_EQ(dateLine[2].key, (TileKey{2, 3, 2}));

    // Nothing is asked for above the top of the world.
    const QList<TileMath::PlacedTile> north = TileMath::visibleTiles({85, 0}, 0, QSize(200, 200));
    // The centre is close to the world's top edge, so the upper part of the view lies above it.
    // Rows do not wrap as columns do, so no row -1 may appear.
    for (const TileMath::PlacedTile& tile : north)
        EXPECT_EQ(tile.key.y, 0);

    // A small view on a tile's middle needs that tile only.
    const QPointF middle((518 + 0.5) * 256, (352 + 0.5) * 256);
    const QList<TileMath::PlacedTile> one = TileMath::visibleTiles(TileMath::unproject(middle, 10), 10, QSize(100, 100));
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one[0].key, (TileKey{10, 518, 352}));
    // The view begins 50 pixels before the tile's middle and the tile 128 before it: 50 - 128 =
    // -78. One pixel is allowed for rounding.
    EXPECT_NEAR(one[0].topLeft.x(), -78, 1);
    EXPECT_NEAR(one[0].topLeft.y(), -78, 1);

    EXPECT_TRUE(TileMath::visibleTiles({0, 0}, 3, QSize(0, 10)).isEmpty());
}

TEST(TileMath, ViewPixelsAndPanning)
{
    const QSize view(256, 256);
    const GeoCoordinate centre{10, 20};
    EXPECT_EQ(TileMath::toView(centre, centre, 5, view), QPointF(128, 128));
    // A point just across the antimeridian is drawn beside the centre, not a world away.
    const QPointF across = TileMath::toView({0, -179}, {0, 179}, 2, view);
    // Two degrees are about 5.7 pixels in this world. Without the wrap the point would be 358
    // degrees to the left, some 1018 pixels away.
    EXPECT_NEAR(across.x(), 128 + 2.0 / 360 * 1024, 1e-6);

    // Dragging the content 64 pixels to the right at zoom 1 (512-pixel world) shows 45 degrees further west.
    const GeoCoordinate west = TileMath::panned({0, 0}, 1, QPointF(64, 0));
    EXPECT_NEAR(west.longitude, -45, 1e-9);
    EXPECT_NEAR(west.latitude, 0, 1e-9);
    // 32 pixels to the left is 22.5 degrees further east: 170 + 22.5 = 192.5, which wraps to
    // -167.5.
    EXPECT_NEAR(TileMath::panned({0, 170}, 1, QPointF(-32, 0)).longitude, -167.5, 1e-9);

    // Zooming about a point keeps that point under the mouse.
    const QPointF anchor(40, 200);
    const GeoCoordinate before = TileMath::fromView(anchor, centre, 6, view);
    const GeoCoordinate zoomed = TileMath::zoomedAbout(centre, 6, 8, anchor, view);
    // Looks through the new centre at the new zoom; two levels at once make the scale four times
    // larger.
    const GeoCoordinate after = TileMath::fromView(anchor, zoomed, 8, view);
    EXPECT_NEAR(after.latitude, before.latitude, 1e-9);
    EXPECT_NEAR(after.longitude, before.longitude, 1e-9);
}

TEST(TileMath, ScaleBarTakesTheLongestRoundLength)
{
    const struct
    {
        double metresPerPixel;
        int maxPixels;
        double metres;
        int pixels;
        const char* label;
    } table[] = {
        {10, 120, 1000, 100, "1 km"},   {3, 100, 200, 67, "200 m"},     {0.7, 100, 50, 71, "50 m"},
        {60, 100, 5000, 83, "5 km"},    {1000, 100, 100000, 100, "100 km"}, {0.01, 80, 0.5, 50, "0.5 m"},
    };
    // The lengths start with 1, 2 or 5. At 3 metres a pixel, 100 pixels are 300 m, so 200 m is the
    // longest that fits, and 200 / 3 rounds to 67 pixels.
    for (const auto& row : table) {
        const TileMath::ScaleBar bar = TileMath::scaleBar(row.metresPerPixel, row.maxPixels);
        EXPECT_DOUBLE_EQ(bar.metres, row.metres) << row.label;
        EXPECT_EQ(bar.pixels, row.pixels) << row.label;
        EXPECT_EQ(bar.label, QString::fromUtf8(row.label));
    }
    // A scale of zero gives an empty bar instead of a division by zero.
    EXPECT_EQ(TileMath::scaleBar(0, 100).pixels, 0);
}

TEST(TileMath, GroundScale)
{
    // The equator's length spread over 256 pixels. The scale shrinks with the cosine of the
    // latitude, which is one half at 60 degrees, and halves with each zoom level.
    EXPECT_NEAR(TileMath::metresPerPixel(0, 0), 156543.03, 0.01);
    EXPECT_NEAR(TileMath::metresPerPixel(60, 0), 156543.03 / 2, 0.01);
    EXPECT_NEAR(TileMath::metresPerPixel(0, 17), 1.1943, 0.0001);
}

TEST(TileMath, GraticuleSpacingAndLabels)
{
    EXPECT_EQ(TileMath::graticuleStep(360), 45);
    EXPECT_EQ(TileMath::graticuleStep(46), 10);
    EXPECT_EQ(TileMath::graticuleStep(1.2), 0.2);
    // The step decides the decimals: none for 10, one for 0.2 and 0.5. A tiny negative value left
    // over from adding steps is shown as zero without a minus sign.
    EXPECT_EQ(TileMath::graticuleLabel(-10, 10), u"-10\u00B0"_s);
    EXPECT_EQ(TileMath::graticuleLabel(48.2, 0.2), u"48.2\u00B0"_s);
    EXPECT_EQ(TileMath::graticuleLabel(-0.00000001, 0.5), u"0.0\u00B0"_s);
}

TEST(TileMath, TileUrlFromTemplate)
{
    // The key is zoom, column, row. Different numbers for column and row would show up a swap of
    // the two.
    EXPECT_EQ(TileMath::tileUrl(u"https://tile.example.org/{z}/{x}/{y}.png"_s, {3, 4, 2}),
              u"https://tile.example.org/3/4/2.png"_s);
    // Placeholders are found by name, so their order in the template is free; {s} becomes a
    // letter, here c.
    EXPECT_EQ(TileMath::tileUrl(u"http://{s}.h/{z}-{y}-{x}"_s, {5, 1, 1}), u"http://c.h/5-1-1"_s);
}

} // namespace
