/*
 * Drives a MapView as a user and a window would, with mouse and wheel events, centring, pins and
 * map types, and checks its state, its pixels and its accessible description. Tests about tiles
 * put a MapTileLoader between the view and a LoopbackTileServer: a paint asks the loader for
 * tiles, the loader asks the server, and the server's list of paths shows what was wanted. The
 * other tests use a source without layers and need no network. Loading and gliding go on in the
 * event loop, so the tests wait for a condition before they look at the result.
 */
#include "LoopbackTileServer.h"
#include "platform/MapTileLoader.h"
#include "platform/MapView.h"
#include "platform/TileMath.h"

#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {

// Upper limit in milliseconds for a wait; qWaitFor() returns earlier once its condition is true.
constexpr int Patience = 10000;

// Delivers the event directly, so the view has dealt with it when this returns. A release reports
// no button as held, because Qt leaves the released button out of the held ones. The event stays
// on the stack, as sendEvent() takes no ownership.
void sendMouse(QWidget& widget, QEvent::Type type, QPoint at)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(widget.mapToGlobal(at)), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

// The angle is in eighths of a degree, so 120 is one notch of a common mouse wheel; positive zooms
// in. The pixel delta is left empty, so the angle is all the view has to go by.
void sendWheel(QWidget& widget, QPoint at, int angle)
{
    QWheelEvent event(QPointF(at), QPointF(widget.mapToGlobal(at)), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&widget, &event);
}

// Compares channel by channel and leaves alpha out. With the default tolerance, 250/5/250 passes
// for 255/0/255, while 248/0/255 does not, being 7 away in red.
bool sameColour(QRgb pixel, const QColor& colour, int tolerance = 6)
{
    return std::abs(qRed(pixel) - colour.red()) <= tolerance && std::abs(qGreen(pixel) - colour.green()) <= tolerance
        && std::abs(qBlue(pixel) - colour.blue()) <= tolerance;
}

// Looks at top-level widgets of the whole application, so a message box opened by code other than
// the view counts as well.
bool anyDialogShown()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(),
                       [](QWidget* w) { return w->isVisible() && qobject_cast<QDialog*>(w); });
}

// The middle of tile 518/352 at zoom 10, which lies on Paris.
GeoCoordinate middleOfParisTile()
{
    // Column 518 covers the world pixels 132608 to 132864, with its middle at 132736. A 100-pixel
    // view centred there reaches 50 pixels to each side and stays inside the one tile.
    return TileMath::unproject(QPointF(518.5 * 256, 352.5 * 256), 10);
}

// Call it after listen(), since the template holds the server's port. Only the standard layer is
// filled in.
MapTileSource loopbackSource(const LoopbackTileServer& server)
{
    MapTileSource source;
    source.standard = {server.urlTemplate(), u"Test tiles"_s};
    return source;
}

// For comparing requests whose order is not fixed. Repeats vanish in a set, so a test that cares
// about them must check the list's size too.
QSet<QByteArray> asSet(const QList<QByteArray>& list)
{
    return {list.begin(), list.end()};
}

TEST(MapView, AsksForTheRightTilesWithItsUserAgentAndTakesThemFromTheCacheNextTime)
{
    QTemporaryDir cache;
    LoopbackTileServer server;
    ASSERT_TRUE(server.listen());
    const MapTileSource source = loopbackSource(server);
    // Built with the same function and template as the view's tiles, since the loader knows a tile
    // by its full URL.
    const QString parisTile = TileMath::tileUrl(source.standard.urlTemplate, {10, 518, 352});

    {
        // The block ends the first view and loader before a second loader opens the same cache
        // directory.
        MapTileLoader loader(cache.path());
        MapView view(nullptr, source, &loader);
        view.resize(100, 100);
        view.setCenterAtZoom(middleOfParisTile(), 10, false);
        view.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return loader.state(parisTile) == MapTileLoader::State::Ready; }, Patience));
        ASSERT_EQ(server.paths(), QList<QByteArray>{"/10/518/352.png"});
        // The text is written out here, so a change to the User-Agent the loader sends must be
        // made here too.
        EXPECT_EQ(server.requests().first().userAgent, QByteArray("Quorvel/1.1.2"));
        EXPECT_TRUE(sameColour(view.grab().toImage().pixel(50, 50), server.colour()));
        EXPECT_FALSE(view.isOffline());

        // One notch of the wheel over the middle: the zoom-11 tiles meeting at that point.
        sendWheel(view, QPoint(50, 50), 120);
        // The middle of tile 518/352 is a corner at the next zoom: 518.5 * 2 = 1037 and 352.5 * 2
        // = 705, so columns 1036 and 1037 meet rows 704 and 705 there.
        EXPECT_EQ(view.zoom(), 11);
        view.repaint();
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 5 && loader.pendingCount() == 0; }, Patience));
        // Leaves out the zoom-10 tile, which was the first request.
        const QList<QByteArray> zoomed = server.paths().mid(1);
        EXPECT_EQ(asSet(zoomed), (QSet<QByteArray>{"/11/1036/704.png", "/11/1037/704.png", "/11/1036/705.png",
                                                    "/11/1037/705.png"}));
        for (const LoopbackTileServer::Request& request : server.requests())
            EXPECT_EQ(request.userAgent, QByteArray("Quorvel/1.1.2"));
    }

    // A new loader on the same disk cache (as after a restart) asks the server for nothing.
    MapTileLoader fresh(cache.path());
    MapView view(nullptr, source, &fresh);
    view.resize(100, 100);
    view.setCenterAtZoom(middleOfParisTile(), 10, false);
    view.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fresh.state(parisTile) == MapTileLoader::State::Ready; }, Patience));
    // Still the one request at zoom 10 and the four at zoom 11, so this tile came from the disk.
    // That rests on the server marking its tiles as cacheable.
    EXPECT_EQ(server.requests().size(), 5);
    EXPECT_TRUE(sameColour(view.grab().toImage().pixel(50, 50), server.colour()));
}

TEST(MapView, AsksForTwoTilesAtATime)
{
    QTemporaryDir cache;
    LoopbackTileServer server;
    ASSERT_TRUE(server.listen());
    // Unanswered requests stay open, which makes the limit visible: with quick answers the next
    // ones would follow before they could be counted.
    server.hold(true);
    MapTileLoader loader(cache.path());
    MapView view(nullptr, loopbackSource(server), &loader);
    view.resize(512, 512);
    // The zoom-2 world is 1024 pixels wide, so this view shows pixels 256 to 768 both ways:
    // columns 1 and 2 and rows 1 and 2, with no part of a fifth tile.
    view.setCenterAtZoom({0, 0}, 2, false);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.repaint();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 2; }, Patience));
    // Reaching two requests does not show that it stops there; this gives a third one time to
    // arrive.
    QTest::qWait(300);
    EXPECT_EQ(server.requests().size(), 2);

    server.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return loader.pendingCount() == 0; }, Patience));
    // All four tiles of the middle of the zoom-2 world, each once.
    EXPECT_EQ(asSet(server.paths()), (QSet<QByteArray>{"/2/1/1.png", "/2/2/1.png", "/2/1/2.png", "/2/2/2.png"}));
    // The set above would hide a tile asked for twice, so the number is checked as well.
    EXPECT_EQ(server.requests().size(), 4);
}

TEST(MapView, WithoutAServerDrawsTheOfflineViewWithGraticuleAndPins)
{
    QTemporaryDir cache;
    MapTileSource source;
    // A port without a listener refuses the connection, so the tiles fail without waiting for a
    // timeout. arg() replaces %1 and leaves the braces for the tile numbers.
    source.standard = {u"http://127.0.0.1:%1/{z}/{x}/{y}.png"_s.arg(LoopbackTileServer::closedPort()), u"Test tiles"_s};
    MapTileLoader loader(cache.path());
    MapView view(nullptr, source, &loader);
    view.resize(260, 267);
    view.setCenterAtZoom({0, 0}, 3, false);
    view.addPin({{10, 20}, u"place"_s});
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.isOffline() && loader.pendingCount() == 0; }, Patience));

    const QImage shot = view.grab().toImage();
    EXPECT_FALSE(anyDialogShown());
    // The prime meridian runs down the middle of the view.
    const auto brightness = [&](int x, int y) {
        // The sum of the three channels, from 0 for black to 765 for white.
        const QRgb p = shot.pixel(x, y);
        return qRed(p) + qGreen(p) + qBlue(p);
    };
    // The view is 260 wide, so longitude 0 is at x = 130. At zoom 3 ten degrees are about 57
    // pixels, which puts x = 110 and x = 100 on open ground between two meridians if the lines are
    // ten degrees apart.
    EXPECT_LT(brightness(130, 60), brightness(110, 60) - 60) << "no meridian line at the centre";
    EXPECT_EQ(shot.pixel(110, 60), shot.pixel(100, 100)) << "the ground between lines should be plain";
    // The pin's red head stands 20 pixels above its point.
    const QPointF tip = TileMath::toView({10, 20}, {0, 0}, 3, view.size());
    // The pin's point is at about (244, 76), so this reads close to (246, 58), which is inside the
    // head and clear of the point itself.
    const QRgb head = shot.pixel(int(tip.x()) + 2, int(tip.y()) - 20 + 2);
    EXPECT_GT(qRed(head), 180);
    EXPECT_LT(qGreen(head), 90);
    EXPECT_LT(qBlue(head), 90);

    const QString description = view.accessibleDescription();
    EXPECT_TRUE(description.contains(u"latitude 0.000000, longitude 0.000000"_s)) << description.toStdString();
    EXPECT_TRUE(description.contains(u"\"place\" at latitude 10.000000, longitude 20.000000"_s))
        << description.toStdString();
}

TEST(MapView, MapTypesTakeTheirOwnLayerAndFlyoverTakesTheSatelliteOne)
{
    QTemporaryDir cache;
    LoopbackTileServer server;
    ASSERT_TRUE(server.listen());
    MapTileSource source;
    // The standard layer stays empty on purpose, and the prefix shows in the path which layer a
    // request came from.
    source.satellite = {server.urlTemplate(u"sat/"_s), u"Imagery"_s};
    MapTileLoader loader(cache.path());
    MapView view(nullptr, source, &loader);
    view.resize(100, 100);
    view.setCenterAtZoom(middleOfParisTile(), 10, false);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    // The standard type has no layer here: offline view, nothing asked for.
    view.repaint();
    EXPECT_TRUE(view.isOffline());
    EXPECT_EQ(loader.pendingCount(), 0);

    view.setMapType(MapType::SatelliteFlyover);
    // camera() hands out the view's own camera to write to, so the test asks for a repaint itself
    // afterwards.
    view.camera().pitch = 45;
    view.camera().altitude = 500;
    view.camera().heading = 45;
    view.repaint();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests().isEmpty() && loader.pendingCount() == 0; }, Patience));
    // The same single tile as in a flat view: pitch and heading do not change which tiles are
    // asked for.
    EXPECT_EQ(server.paths(), QList<QByteArray>{"/sat/10/518/352.png"});
    EXPECT_FALSE(view.isOffline());

    // Back to standard: only the type changes, the camera keeps what it was given.
    view.setMapType(MapType::Standard);
    EXPECT_EQ(view.mapType(), MapType::Standard);
    EXPECT_EQ(view.camera().pitch, 45);
    EXPECT_EQ(view.camera().altitude, 500);
    EXPECT_EQ(view.camera().heading, 45);
}

// Uses a 256-pixel view, which the zoom-0 world just fills, so that the wheel can go down to zoom
// 0 at the end.
TEST(MapView, MousePansAndTheWheelZoomsAboutThePointer)
{
    MapView view(nullptr, MapTileSource::none());
    view.resize(256, 256);
    view.setCenterAtZoom({0, 0}, 1, false);
    view.show();

    // Dragging 64 pixels to the right in a 512-pixel world shows 45 degrees further west.
    sendMouse(view, QEvent::MouseButtonPress, {128, 128});
    // Two moves of 32 pixels make up the 64. A view that measured the second move from the press
    // again would end up 96 pixels away, at -67.5 degrees.
    sendMouse(view, QEvent::MouseMove, {160, 128});
    sendMouse(view, QEvent::MouseMove, {192, 128});
    sendMouse(view, QEvent::MouseButtonRelease, {192, 128});
    EXPECT_NEAR(view.center().longitude, -45, 1e-9);
    EXPECT_NEAR(view.center().latitude, 0, 1e-9);
    EXPECT_TRUE(view.accessibleDescription().contains(u"longitude -45.000000"_s));

    const QPoint pointer(40, 200);
    // Taken before the wheel turns, and well away from the middle, where zooming about the view's
    // centre would pass unnoticed.
    const GeoCoordinate under = TileMath::fromView(pointer, view.center(), view.zoom(), view.size());
    sendWheel(view, pointer, 120);
    EXPECT_EQ(view.zoom(), 2);
    const GeoCoordinate still = TileMath::fromView(pointer, view.center(), view.zoom(), view.size());
    EXPECT_NEAR(still.latitude, under.latitude, 1e-9);
    EXPECT_NEAR(still.longitude, under.longitude, 1e-9);

    // Half notches add up; turning back zooms out.
    sendWheel(view, pointer, 60);
    EXPECT_EQ(view.zoom(), 2);
    sendWheel(view, pointer, 60);
    EXPECT_EQ(view.zoom(), 3);
    // Two notches back: from 3 to 1.
    sendWheel(view, pointer, -240);
    EXPECT_EQ(view.zoom(), 1);
    // Two more would lead to -1; the zoom stops at 0.
    sendWheel(view, pointer, -240);
    EXPECT_EQ(view.zoom(), 0);
}

TEST(MapView, CentresWithAndWithoutAnimationKeepingTheZoom)
{
    MapView view(nullptr, MapTileSource::none());
    view.resize(260, 267);
    view.setCenterAtZoom({0, 0}, 5, false);
    view.show();
    // A glide needs a window that is shown; without one the view would jump and the animated half
    // of the test would fail.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    const GeoCoordinate paris{48.858106, 2.294481};
    view.setCenter(paris, false);
    EXPECT_FALSE(view.isAnimating());
    EXPECT_EQ(view.center(), paris);
    EXPECT_EQ(view.zoom(), 5);

    const GeoCoordinate sydney{-33.8688, 151.2093};
    QList<GeoCoordinate> passed;
    // The lambda writes to a local list, and the connection is cut after this glide so that later
    // moves do not add to it.
    const auto watch = QObject::connect(&view, &MapView::centerChanged,
                                        [&](const GeoCoordinate& c) { passed.append(c); });
    view.setCenter(sydney, true);
    EXPECT_TRUE(view.isAnimating());
    // Starting the glide moves nothing yet; the centre changes only once the event loop runs.
    EXPECT_EQ(view.center(), paris);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.isAnimating(); }, Patience));
    QObject::disconnect(watch);
    // The map went through places between the two.
    EXPECT_TRUE(std::any_of(passed.begin(), passed.end(),
                            [&](const GeoCoordinate& c) { return !(c == paris) && !(c == sydney); }));
    EXPECT_EQ(view.center(), sydney);
    EXPECT_EQ(view.zoom(), 5);
    EXPECT_TRUE(view.accessibleDescription().contains(u"latitude -33.868800, longitude 151.209300, zoom level 5"_s));

    // Centring at a zoom ends at that zoom, animated or not.
    view.setCenterAtZoom(paris, 17, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.isAnimating(); }, Patience));
    EXPECT_EQ(view.center(), paris);
    EXPECT_EQ(view.zoom(), 17);
    view.setCenterAtZoom(sydney, 4, false);
    EXPECT_EQ(view.center(), sydney);
    EXPECT_EQ(view.zoom(), 4);

    // A press during the glide stops it where it got to.
    view.setCenter(paris, true);
    // Waits until the glide has left its start, so that the press falls in the middle of it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !(view.center() == sydney); }, Patience));
    ASSERT_TRUE(view.isAnimating());
    // Press and release at one point, so no drag shifts the centre.
    sendMouse(view, QEvent::MouseButtonPress, {10, 10});
    sendMouse(view, QEvent::MouseButtonRelease, {10, 10});
    EXPECT_FALSE(view.isAnimating());
    const GeoCoordinate stopped = view.center();
    // As long as a whole glide, so one that was still running would have moved the centre by now.
    QTest::qWait(MapView::AnimationMilliseconds);
    EXPECT_EQ(view.center(), stopped);
    EXPECT_FALSE(stopped == paris);
}

TEST(MapView, NeverShowsMoreThanTheWorld)
{
    MapView view(nullptr, MapTileSource::none());
    view.resize(256, 600);
    // A 600-pixel-high view needs the 1024-pixel world of zoom 2 at least.
    view.setZoom(0);
    EXPECT_EQ(view.zoom(), 2);
    // The wheel is held to the same lower limit as setZoom().
    sendWheel(view, {128, 300}, -120);
    EXPECT_EQ(view.zoom(), 2);

    // Centred near the pole, the view stops with the world's top edge at its own.
    view.setCenterAtZoom({85, 10}, 3, false);
    // Half the view's height is 300, so the centre's world y minus 300 is the view's top edge. At
    // the bottom the centre is held at 2048 - 300 = 1748.
    const QPointF top = TileMath::project(view.center(), 3) - QPointF(0, 300);
    EXPECT_NEAR(top.y(), 0, 1e-6);
    EXPECT_DOUBLE_EQ(view.center().longitude, 10);
    view.setCenterAtZoom({-85, 10}, 3, false);
    EXPECT_NEAR(TileMath::project(view.center(), 3).y() + 300, TileMath::worldSize(3), 1e-6);
}

// Whatever a caller hands in, no NaN or infinity reaches the tile maths or the scale text.
TEST(MapView, RefusesCoordinatesThatAreNotNumbersOrOffTheGlobe)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    MapView view(nullptr, MapTileSource::none());
    view.resize(300, 200);
    view.setCenterAtZoom({10, 20}, 5, false);
    // One bad value at a time, in latitude and in longitude, so that a check of one of them alone
    // is not enough.
    for (const GeoCoordinate& bad : {GeoCoordinate{nan, 0}, GeoCoordinate{0, nan}, GeoCoordinate{inf, 0},
                                     GeoCoordinate{0, -inf}}) {
        view.setCenterAtZoom(bad, 5, false);
        view.setCenter(bad, true);
        view.addPin({bad, u"bad"_s});
    }
    // A finite number, so this pin is refused for its range and not for being no number.
    view.addPin({{91, 0}, u"off the globe"_s});
    EXPECT_EQ(view.center(), (GeoCoordinate{10, 20}));
    EXPECT_TRUE(view.pins().isEmpty());
    // Grabbing makes the view paint, so the drawing code runs after the refused calls too.
    EXPECT_FALSE(view.grab().isNull());
    EXPECT_FALSE(view.accessibleDescription().contains(u"nan"_s, Qt::CaseInsensitive));
}

// The view is never shown, so the description has to follow the pins without a paint. Pins keep
// the order in which they were added.
TEST(MapView, PinsAreListedAndRemoved)
{
    MapView view(nullptr, MapTileSource::none());
    view.addPin({{1, 2}, u"one"_s});
    view.addPin({{-3, -4}, u"two"_s});
    ASSERT_EQ(view.pins().size(), 2);
    EXPECT_EQ(view.pins().at(1), (MapPin{{-3, -4}, u"two"_s}));
    EXPECT_TRUE(view.accessibleDescription().contains(
        u"2 pins: \"one\" at latitude 1.000000, longitude 2.000000; \"two\" at latitude -3.000000, longitude -4.000000."_s))
        << view.accessibleDescription().toStdString();
    view.removeAllPins();
    EXPECT_TRUE(view.pins().isEmpty());
    EXPECT_TRUE(view.accessibleDescription().endsWith(u"No pins."_s));
}

} // namespace
