/*
 * Checks how often maps paint and how often they stroke text, rather than only what they show.
 * CountingMap adds one to a counter per paint event, and the tests take that count before a step
 * and compare it after the step has had time to work. The loader tests run several maps on one
 * MapTileLoader against a LoopbackTileServer in the same process, so requests and paints can be
 * counted together. The order in each is the same: show, wait for loading to end, let late paints
 * through, take the counts, then act.
 */
#include "LoopbackTileServer.h"
#include "platform/HaloText.h"
#include "platform/MapTileLoader.h"
#include "platform/MapView.h"
#include "platform/TileMath.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Milliseconds given to qWaitFor(), which returns as soon as its condition holds, so a passing
// test does not spend this time.
constexpr int Patience = 10000;

// A map that counts its paints.
class CountingMap : public MapView
{
public:
    using MapView::MapView;
    int paints = 0;

protected:
    // Counts before handing on, so an event is counted whatever the base class then draws.
    void paintEvent(QPaintEvent* event) override
    {
        ++paints;
        MapView::paintEvent(event);
    }
};

// What the maps drew before the pictures were kept: the outlined path, stroked and filled.
QImage strokedText(QSize size, const QPointF& baseline, const QFont& font, const QString& text, QColor ink, QColor halo)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    QPainterPath path;
    path.addText(baseline, font, text);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is centred on the outline, so half its width falls inside the glyphs. The halo must
    // therefore go first, for the ink to cover that inner half.
    painter.setPen(QPen(halo, HaloText::HaloWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    // Without a pen the fill keeps the glyphs' own width; the halo's pen would otherwise stroke
    // over the ring again.
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawPath(path);
    return image;
}

// Draws on the same white ground as strokedText(), so the two images can be compared pixel by
// pixel. The font reaches draw() through the painter and must be set before it. The caller owns
// the HaloText, so its picture count runs on from one call to the next.
QImage keptText(HaloText& halo, QSize size, const QPointF& baseline, const QFont& font, const QString& text, QColor ink,
                QColor haloColour)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    halo.draw(painter, baseline, text, ink, haloColour);
    return image;
}

// The largest gap in one colour channel at one pixel, with alpha left out. It walks the size of a,
// so b must be at least as large. Pixels of 200 and 170 in red with equal green and blue give 30.
int largestDifference(const QImage& a, const QImage& b)
{
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q))});
        }
    return most;
}

MapTileSource sourceAt(const QString& urlTemplate)
{
    MapTileSource source;
    source.standard = {urlTemplate, u"Test tiles"_s};
    return source;
}

} // namespace

TEST(MapPainting, HaloTextIsDrawnOnceAndCopiedAsItWasStroked)
{
    HaloText halo;
    QFont font;
    font.setPixelSize(14);
    const QColor ink(0x20, 0x20, 0x20);
    const QColor white(255, 255, 255, 230);
    const QSize size(160, 40);
    const QPointF baseline(10, 26);
    const QImage first = keptText(halo, size, baseline, font, u"place 48.858°"_s, ink, white);
    EXPECT_EQ(halo.pictures(), 1);
    // The copy is the stroked path, give or take the edge pixels' smoothing.
    EXPECT_LE(largestDifference(first, strokedText(size, baseline, font, u"place 48.858°"_s, ink, white)), 40);
    // Dark glyphs on a light ring: the text shows on a dark ground too.
    QImage onDark(size, QImage::Format_ARGB32_Premultiplied);
    onDark.fill(Qt::black);
    {
        // The scope ends the painter before the image is read.
        QPainter painter(&onDark);
        painter.setFont(font);
        halo.draw(painter, baseline, u"place 48.858°"_s, ink, white);
    }
    EXPECT_EQ(halo.pictures(), 1);
    // Row 20 is six pixels above the baseline, so it crosses the glyphs. The ink is a grey of 32
    // and the ground is black, so pixels brighter than 200 can come only from the halo.
    int light = 0;
    for (int x = 0; x < size.width(); ++x)
        light += qGray(onDark.pixel(x, 20)) > 200;
    EXPECT_GT(light, 5);

    // Again the same: copied, not made; another text, font or colour: one more picture each.
    EXPECT_EQ(keptText(halo, size, baseline, font, u"place 48.858°"_s, ink, white), first);
    EXPECT_EQ(halo.pictures(), 1);
    keptText(halo, size, baseline, font, u"10°N"_s, ink, white);
    EXPECT_EQ(halo.pictures(), 2);
    QFont bigger = font;
    bigger.setPixelSize(20);
    keptText(halo, size, baseline, bigger, u"10°N"_s, ink, white);
    EXPECT_EQ(halo.pictures(), 3);
    keptText(halo, size, baseline, font, u"10°N"_s, Qt::red, white);
    EXPECT_EQ(halo.pictures(), 4);
    keptText(halo, size, QPointF(40, 30), font, u"10°N"_s, Qt::red, white); // elsewhere: the same picture
    EXPECT_EQ(halo.pictures(), 4);
}

// The offline view draws its labels through the shared HaloText, which may hold pictures from
// earlier tests. The count is therefore compared with its own earlier value and not with a fixed
// number.
TEST(MapPainting, RepaintsOfTheOfflineViewMakeNoNewTextPictures)
{
    CountingMap view(nullptr, MapTileSource::none());
    view.resize(260, 267);
    view.setCenterAtZoom({20, 30}, 3, false);
    view.addPin({{21, 31}, u"place"_s});
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Paints at once, so the pictures this view needs exist before they are counted.
    view.repaint();
    const int made = HaloText::shared().pictures();
    ASSERT_GT(made, 0);
    for (int i = 0; i < 5; ++i)
        view.repaint();
    EXPECT_EQ(HaloText::shared().pictures(), made);
    // One repaint before the count and five after it; showing the window may add more.
    EXPECT_GE(view.paints, 6);
}

TEST(MapPainting, FailedTilesAreRetriedOnOneScheduleWithoutPaintingTheMaps)
{
    LoopbackTileServer server;
    ASSERT_TRUE(server.listen());
    server.setRawResponse("HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\n\r\n");
    QTemporaryDir cache;
    MapTileLoader loader(cache.path());
    loader.setRetryAfter(400);
    const MapTileSource source = sourceAt(server.urlTemplate());

    // Three maps of the same place, side by side, all offline.
    std::vector<std::unique_ptr<CountingMap>> maps;
    for (int i = 0; i < 3; ++i) {
        // The maps share one loader, so a tile wanted by all three is one request. At 220 pixels
        // apart and 200 wide, no map covers another, which could cause paints of its own.
        auto map = std::make_unique<CountingMap>(nullptr, source, &loader);
        map->resize(200, 200);
        map->move(i * 220, 0);
        map->setCenterAtZoom({0, 0}, 2, false);
        map->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(map.get()));
        maps.push_back(std::move(map));
    }
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return loader.pendingCount() == 0
                && std::all_of(maps.begin(), maps.end(), [](const auto& m) { return m->isOffline(); });
        },
        Patience));
    // Lets paints that are already queued happen before the counts are taken.
    QTest::qWait(50);
    const int firstRequests = int(server.requests().size());
    const QList<QByteArray> asked = server.paths();
    // The set drops repeated paths, so equal sizes mean that no tile was asked for twice.
    const QSet<QByteArray> tiles(asked.begin(), asked.end());
    ASSERT_EQ(firstRequests, int(tiles.size())) << "each tile asked for once, whatever the number of maps";
    std::vector<int> paintsBefore;
    for (const auto& m : maps)
        paintsBefore.push_back(m->paints);

    // Paints do not move the schedule on.
    const int due = loader.nextRetryIn();
    // The time left must be positive here, since -1 means that no retry is planned. If a paint
    // asked for failed tiles again, the time left would grow after the repaints below.
    ASSERT_GT(due, 0);
    for (const auto& m : maps)
        m->repaint();
    EXPECT_LE(loader.nextRetryIn(), due);
    // Takes in the repaint just made, so the later comparison can be exact.
    for (auto& count : paintsBefore)
        ++count;

    // Three rounds of retries: every tile once a round, and a tile failing again paints nothing.
    QTest::qWait(3 * 400 + 3 * 250 + 200);
    const int rounds = int(server.requests().size() - firstRequests) / int(tiles.size());
    EXPECT_GE(rounds, 2);
    EXPECT_LE(rounds, 3);
    // No remainder means whole rounds: with four tiles, 12 further requests are three rounds,
    // while 13 would mean that one tile was asked for out of turn.
    EXPECT_EQ((server.requests().size() - firstRequests) % tiles.size(), 0);
    for (size_t i = 0; i < maps.size(); ++i)
        EXPECT_EQ(maps[i]->paints, paintsBefore[i]) << "map " << i;

    // Back online: the next round brings the tiles and each map paints them.
    server.setRawResponse({});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return std::none_of(maps.begin(), maps.end(), [](const auto& m) { return m->isOffline(); }); },
        Patience));
    // A map can stop being offline before its paint event has arrived, so the paints need a wait
    // of their own.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (size_t i = 0; i < maps.size(); ++i)
                if (maps[i]->paints == paintsBefore[i])
                    return false;
            return true;
        },
        Patience));
    EXPECT_EQ(loader.nextRetryIn(), -1);
}

TEST(MapPainting, ATileThatArrivesPaintsOnlyTheMapsThatShowIt)
{
    LoopbackTileServer server;
    ASSERT_TRUE(server.listen());
    QTemporaryDir cache;
    MapTileLoader loader(cache.path());
    const MapTileSource source = sourceAt(server.urlTemplate());
    CountingMap paris(nullptr, source, &loader);
    CountingMap sydney(nullptr, source, &loader);
    for (CountingMap* map : {&paris, &sydney}) {
        map->resize(100, 100);
        map->move(map == &paris ? 0 : 120, 0);
    }
    // Both maps start on the same place, so the first loading serves both and leaves nothing open
    // for Sydney.
    sydney.setCenterAtZoom({-33.8688, 151.2093}, 10, false);
    paris.setCenterAtZoom({-33.8688, 151.2093}, 10, false);
    sydney.show();
    paris.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sydney));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&paris));
    // pendingCount() is also 0 before the first request goes out, hence the second condition.
    ASSERT_TRUE(QTest::qWaitFor([&] { return loader.pendingCount() == 0 && server.requests().size() > 0; }, Patience));
    QTest::qWait(100);
    const int sydneyPaints = sydney.paints;
    const int parisPaints = paris.paints;

    // The second map moves to Paris: its tiles come and paint it, and it alone.
    paris.setCenterAtZoom({48.858106, 2.294481}, 10, false);
    const qsizetype asked = server.requests().size();
    // The move itself accounts for one paint, so a second one is needed to show that an arriving
    // tile painted the map.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return server.requests().size() > asked && loader.pendingCount() == 0 && paris.paints > parisPaints + 1; },
        Patience));
    QTest::qWait(50);
    EXPECT_EQ(sydney.paints, sydneyPaints);
}

TEST(MapPainting, AMapGlidesOnlyInTheActiveWindowAndAHiddenOneNeverPaints)
{
    CountingMap map(nullptr, MapTileSource::none());
    // Ends at x = 300, left of the other window at 400, so neither covers the other.
    map.setGeometry(40, 40, 260, 267);
    map.setCenterAtZoom({0, 0}, 3, false);
    map.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&map));
    QWidget other;
    other.setGeometry(400, 40, 200, 200);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    const GeoCoordinate paris{48.858106, 2.294481};
    const GeoCoordinate sydney{-33.8688, 151.2093};

    // Another window is the one worked in: the map jumps, with one paint.
    QApplication::setActiveWindow(&other);
    ASSERT_FALSE(map.isActiveWindow());
    QTest::qWait(50);
    int paints = map.paints;
    map.setCenter(paris, true);
    EXPECT_FALSE(map.isAnimating());
    EXPECT_EQ(map.center(), paris);
    // Waits a whole glide's length, so that frames of a glide started by mistake would be counted.
    QTest::qWait(MapView::AnimationMilliseconds);
    EXPECT_EQ(map.paints, paints + 1);

    // In the active window it glides, frame by frame.
    QApplication::setActiveWindow(&map);
    ASSERT_TRUE(map.isActiveWindow());
    QTest::qWait(50);
    paints = map.paints;
    map.setCenter(sydney, true);
    EXPECT_TRUE(map.isAnimating());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !map.isAnimating(); }, Patience));
    EXPECT_EQ(map.center(), sydney);
    // A jump would paint about once; more than five paints show that there were frames in between.
    EXPECT_GT(map.paints, paints + 5);

    // Hidden, it paints nothing, whatever it is told.
    map.hide();
    paints = map.paints;
    map.setCenter(paris, true);
    map.addPin({paris, u"place"_s});
    map.setZoom(5);
    QTest::qWait(100);
    EXPECT_EQ(map.paints, paints);
    // Hiding stops the painting but not the state: the centre is already the new one, without a
    // glide.
    EXPECT_EQ(map.center(), paris);
}
