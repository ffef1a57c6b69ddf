/*
 * Writes GPS tags into one of two generated pictures with the real exiftool, opens an information
 * window for each and compares what they show. Page 1 of the stacked widget holds the map, page 0
 * the placeholder. Both windows stay open together, so the last checks also prove that they do not
 * share pins. A fixed settings snapshot is in force for the whole run and is taken out again at
 * the end.
 */
#include "app/GlobalMethodes.h"
#include "app/Settings.h"
#include "info/InfoWindows.h"
#include "info/WindowInfo.h"
#include "platform/MapView.h"
#include "platform/TileMath.h"
#include "support/TestSupport.h"

#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The information window of a tagged photograph pins it where it was taken, in the window as
// drawn; the window of an untagged one shows the placeholder instead.
TEST(WindowInfoMap, TaggedPhotographIsPinnedAndUntaggedOneShowsThePlaceholder)
{
    if (!TestSupport::hasRealExifTool())
        GTEST_SKIP() << "exiftool is not installed";
    Settings::setSource([] {
        SettingsSnapshot s;
        s.showMediaInfoData = false;
        s.AnimatedMapView = true;
        return s;
    });
    QTemporaryDir folder;
    const QString tagged = folder.filePath(u"tagged.jpg"_s);
    const QString untagged = folder.filePath(u"untagged.jpg"_s);
    TestSupport::makeImage(tagged, QSize(320, 240));
    TestSupport::makeImage(untagged, QSize(320, 240));
    ASSERT_EQ(TestSupport::exiftoolWrite(tagged, {u"-GPSLatitude=33.8688"_s, u"-GPSLatitudeRef=S"_s,
                                                  u"-GPSLongitude=151.2093"_s, u"-GPSLongitudeRef=E"_s}),
              0);

    WindowInfo* window = GlobalMethodes::OpenInfoWindow(tagged);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    MapView* map = window->MapGPSViewer();
    // The snapshot turns map animation on, so the centre and zoom may still be moving. The
    // position and pixel checks below need the settled view.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !map->isAnimating(); }, 5000));
    EXPECT_EQ(window->PagePanelMAPVIEW()->currentIndex(), 1);
    EXPECT_TRUE(map->isVisible());
    ASSERT_EQ(map->pins().size(), 1);
    EXPECT_EQ(map->pins().first().title, u"place"_s);
    // The latitude was written as unsigned 33.8688 with reference S, so the minus sign can only
    // come from the reference.
    EXPECT_NEAR(map->pins().first().coordinate.latitude, -33.8688, 2e-6);
    EXPECT_NEAR(map->pins().first().coordinate.longitude, 151.2093, 2e-6);
    EXPECT_TRUE(map->accessibleDescription().contains(u"\"place\" at latitude -33.868800, longitude 151.209300"_s))
        << map->accessibleDescription().toStdString();

    // In the grabbed window the pin's red head stands over the middle of the map.
    const QImage shot = window->grab().toImage();
    const QPoint mapOrigin = map->mapTo(window, QPoint(0, 0));
    const QPointF tip = TileMath::toView(map->pins().first().coordinate, map->center(), map->zoom(), map->size());
    // toView gives a point inside the map, so the map's origin in the window is added before
    // reading the grabbed picture. From the tip, 2 to the right and 18 up lies within the head.
    const QRgb head = shot.pixel(mapOrigin + QPoint(int(tip.x()) + 2, int(tip.y()) - 18));
    EXPECT_GT(qRed(head), 180);
    EXPECT_LT(qGreen(head), 90);
    // A tip within one pixel of the middle means the map has centred itself on the pin.
    EXPECT_NEAR(tip.x(), map->width() / 2.0, 1);
    EXPECT_NEAR(tip.y(), map->height() / 2.0, 1);

    WindowInfo* plain = GlobalMethodes::OpenInfoWindow(untagged);
    ASSERT_NE(plain, nullptr);
    ASSERT_TRUE(plain->isVisible());
    EXPECT_EQ(plain->PagePanelMAPVIEW()->currentIndex(), 0);
    EXPECT_FALSE(plain->MapGPSViewer()->isVisible());
    EXPECT_TRUE(plain->MapGPSViewer()->pins().isEmpty());
    // The first window keeps its own pin.
    EXPECT_EQ(window->MapGPSViewer()->pins().size(), 1);

    window->close();
    plain->close();
    Settings::setSource({});
}

} // namespace
