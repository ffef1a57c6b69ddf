/*
 * Checks which of two pages the map pane shows for a file's GPS texts: page 0, the placeholder,
 * when they give no position, and page 1, the map with one pin, when they do. The fixture swaps
 * the source of the settings, so a test decides whether the map jumps or glides to the pin.
 * setGPSPositiononMapView() also rewrites the texts it is given, which is why the tests pass named
 * variables and look at them afterwards. Panes are built with MapTileSource::none(), and the last
 * test paints the placeholder straight into an image without a pane.
 */
#include "app/Settings.h"
#include "info/GPSMapPane.h"
#include "info/GPSPlaceholderCanvas.h"
#include "info/ListingReader.h"
#include "platform/MapView.h"

#include <QPainter>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "support/TestSupport.h"

using namespace Qt::Literals::StringLiterals;

namespace {

class GPSMapPaneTest : public ::testing::Test
{
protected:
    void SetUp() override { animate(false); }
    // The settings source outlives a single test, so it is emptied here and the lambda set by
    // animate() does not reach the next one.
    void TearDown() override { Settings::setSource({}); }

    static void animate(bool on)
    {
        // The lambda is kept and called later, hence the capture by value. It can be replaced
        // while a pane exists: the gliding test switches animation on after its pane is shown.
        Settings::setSource([on] {
            SettingsSnapshot snapshot;
            snapshot.AnimatedMapView = on;
            return snapshot;
        });
    }

    static GpsTexts paris()
    {
        return {.GPSLatitude = u"48\u00B0 51' 29.18\" N"_s, .GPSLongitude = u"2\u00B0 17' 40.20\" E"_s,
                .GPSLatitudeRef = u"North"_s, .GPSLongitudeRef = u"East"_s};
    }
    // Fills the combined position and leaves the latitude and longitude rows empty, so together
    // with paris() both ways of giving a position reach the pane.
    static GpsTexts rio()
    {
        return {.GPSPosition = u"22 deg 54' 30.00\" S, 43 deg 11' 47.00\" W"_s, .GPSLatitudeRef = u"South"_s,
                .GPSLongitudeRef = u"West"_s};
    }
};

constexpr double ParisLat = 48.0 + 51.0 / 60 + 29.18 / 3600;
constexpr double ParisLon = 2.0 + 17.0 / 60 + 40.20 / 3600;

TEST_F(GPSMapPaneTest, StartsOnThePlaceholderWithTheMapInPlace)
{
    GPSMapPane pane(nullptr, MapTileSource::none());
    EXPECT_EQ(pane.size(), QSize(300, 300));
    EXPECT_EQ(pane.PagePanelMAPVIEW()->currentIndex(), 0);
    ASSERT_NE(pane.mapview(), nullptr);
    EXPECT_EQ(pane.mapview(), pane.MapGPSViewer());
    EXPECT_EQ(pane.MapGPSViewer()->geometry(), QRect(20, 2, 260, 267));
    EXPECT_EQ(pane.Canvas3()->geometry(), QRect(20, 2, 260, 267));
    EXPECT_EQ(pane.MapGPSViewer()->objectName(), u"MapGPSViewer"_s);
    // Named as a person calls them: a screen reader reads these when Tab reaches the map.
    EXPECT_EQ(pane.MapGPSViewer()->accessibleName(), u"Map"_s);
    EXPECT_EQ(pane.Canvas3()->accessibleName(), u"No GPS available!"_s);
    EXPECT_EQ(pane.PagePanelMAPVIEW()->accessibleName(), u"Where the file was taken"_s);
}

TEST_F(GPSMapPaneTest, PinsTheFileAndReplacesThePinOfTheFileBefore)
{
    GPSMapPane pane(nullptr, MapTileSource::none());
    pane.show();
    const int zoomBefore = pane.mapview()->zoom();

    GpsTexts texts = paris();
    pane.setGPSPositiononMapView(texts);
    EXPECT_EQ(pane.PagePanelMAPVIEW()->currentIndex(), 1);
    EXPECT_TRUE(pane.MapGPSViewer()->isVisible());
    ASSERT_EQ(pane.mapview()->pins().size(), 1);
    const MapPin pin = pane.mapview()->pins().first();
    EXPECT_EQ(pin.title, u"place"_s);
    EXPECT_NEAR(pin.coordinate.latitude, ParisLat, 1e-9);
    EXPECT_NEAR(pin.coordinate.longitude, ParisLon, 1e-9);
    // Without animation the map is already there, at the zoom it had.
    EXPECT_EQ(pane.mapview()->center(), pin.coordinate);
    EXPECT_EQ(pane.mapview()->zoom(), zoomBefore);
    // The pane hands back the text without its degree mark; the minutes, seconds and letter are
    // untouched.
    EXPECT_EQ(texts.GPSLatitude, u"48 51' 29.18\" N"_s);

    // The next file's pin replaces it.
    GpsTexts second = rio();
    pane.setGPSPositiononMapView(second);
    ASSERT_EQ(pane.mapview()->pins().size(), 1);
    EXPECT_LT(pane.mapview()->pins().first().coordinate.latitude, 0);
    EXPECT_LT(pane.mapview()->pins().first().coordinate.longitude, 0);
    EXPECT_EQ(pane.mapview()->center(), pane.mapview()->pins().first().coordinate);
    // These two fields were empty before the call and now hold the halves of GPSPosition, split at
    // the comma.
    EXPECT_EQ(second.GPSLatitude, u"22 54' 30.00\" S"_s);
    EXPECT_EQ(second.GPSLongitude, u"43 11' 47.00\" W"_s);

    // A file without a position: the placeholder, and the hidden map forgets the last pin.
    GpsTexts none;
    pane.setGPSPositiononMapView(none);
    EXPECT_EQ(pane.PagePanelMAPVIEW()->currentIndex(), 0);
    EXPECT_FALSE(pane.MapGPSViewer()->isVisible());
    EXPECT_TRUE(pane.mapview()->pins().isEmpty());

    // Unreadable texts show the placeholder too, and a readable one brings the map back.
    GpsTexts decimal{.GPSLatitude = u"48.858106"_s, .GPSLongitude = u"2.294481"_s, .GPSLatitudeRef = u"North"_s,
                     .GPSLongitudeRef = u"East"_s};
    // A decimal is one piece where degrees, minutes and seconds are needed, so it counts as
    // unreadable even with both references present.
    pane.setGPSPositiononMapView(decimal);
    EXPECT_EQ(pane.PagePanelMAPVIEW()->currentIndex(), 0);
    GpsTexts again = paris();
    pane.setGPSPositiononMapView(again);
    EXPECT_EQ(pane.PagePanelMAPVIEW()->currentIndex(), 1);
    EXPECT_TRUE(pane.MapGPSViewer()->isVisible());
    EXPECT_EQ(pane.mapview()->pins().size(), 1);
    EXPECT_TRUE(pane.MapGPSViewer()->accessibleDescription().contains(u"\"place\" at latitude 48.858106"_s));
}

TEST_F(GPSMapPaneTest, GlidesToThePinWhenAnimationIsOn)
{
    GPSMapPane pane(nullptr, MapTileSource::none());
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    // Switched on only once the window is exposed and just before the pin is set, so the checks
    // that follow catch the map on its way, with the pin already in place but the centre not there
    // yet.
    animate(true);
    GpsTexts texts = paris();
    pane.setGPSPositiononMapView(texts);
    EXPECT_TRUE(pane.mapview()->isAnimating());
    EXPECT_FALSE(pane.mapview()->center() == pane.mapview()->pins().first().coordinate);
    // The wait keeps the event loop running, which lets the animation advance; afterwards the
    // centre must equal the pin exactly, not just nearly.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pane.mapview()->isAnimating(); }, 5000));
    EXPECT_EQ(pane.mapview()->center(), pane.mapview()->pins().first().coordinate);
}

TEST_F(GPSMapPaneTest, PinsWhatExifToolReadsFromRealFiles)
{
    if (!TestSupport::hasRealExifTool())
        GTEST_SKIP() << "exiftool is not installed";
    QTemporaryDir folder;
    // The rows cover EXIF tags with separate references, XMP tags that carry the hemisphere letter
    // in the value, and a file without tags. Expected values are signed: south and west are
    // negative.
    const struct
    {
        const char* name;
        QStringList tags;
        bool pinned;
        double latitude;
        double longitude;
    } table[] = {
        {"exif.jpg",
         {u"-GPSLatitude=33.8688"_s, u"-GPSLatitudeRef=S"_s, u"-GPSLongitude=151.2093"_s, u"-GPSLongitudeRef=E"_s},
         true, -33.8688, 151.2093},
        {"xmp.jpg", {u"-XMP:GPSLatitude=22 54 30 S"_s, u"-XMP:GPSLongitude=43 11 47 W"_s}, true,
         -(22 + 54.0 / 60 + 30.0 / 3600), -(43 + 11.0 / 60 + 47.0 / 3600)},
        {"north-east.jpg",
         {u"-GPSLatitude=48.858106"_s, u"-GPSLatitudeRef=N"_s, u"-GPSLongitude=2.294481"_s, u"-GPSLongitudeRef=E"_s},
         true, 48.858106, 2.294481},
        {"untagged.jpg", {}, false, 0, 0},
    };
    // One pane serves all rows, so each file must replace the pin of the one before. The untagged
    // file comes last on purpose: a pin is there to be cleared.
    GPSMapPane pane(nullptr, MapTileSource::none());
    pane.show();
    for (const auto& row : table) {
        const QString path = folder.filePath(QString::fromUtf8(row.name));
        TestSupport::makeImage(path);
        if (!row.tags.isEmpty()) {
            ASSERT_EQ(TestSupport::exiftoolWrite(path, row.tags), 0) << row.name;
        }
        // Blocking, because the result is used on the next line; not const, because the pane
        // rewrites reading.gps.
        ListingReader::Reading reading = ListingReader::read(path, ToolRunner::Manner::Blocking, false);
        pane.setGPSPositiononMapView(reading.gps);
        EXPECT_EQ(pane.PagePanelMAPVIEW()->currentIndex(), row.pinned ? 1 : 0) << row.name;
        if (!row.pinned) {
            EXPECT_TRUE(pane.mapview()->pins().isEmpty()) << row.name;
            continue;
        }
        ASSERT_EQ(pane.mapview()->pins().size(), 1) << row.name;
        // ExifTool prints seconds to two decimals: within 0.005" of the written value.
        EXPECT_NEAR(pane.mapview()->pins().first().coordinate.latitude, row.latitude, 2e-6) << row.name;
        // 0.005 / 3600 is about 1.4e-6 degrees, so a tolerance of 2e-6 just covers the rounding.
        EXPECT_NEAR(pane.mapview()->pins().first().coordinate.longitude, row.longitude, 2e-6) << row.name;
    }
}

TEST(GPSPlaceholderCanvas, DrawsTheGreyCrossedFrameAndTheCentredText)
{
    const int w = 260;
    const int h = 267;
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        GPSPlaceholderCanvas::paintPlaceholder(painter, w, h);
    }
    const QColor grey(0xAC, 0xAF, 0xAF);
    const auto isGrey = [&](int x, int y) { return QColor(image.pixel(x, y)) == grey; };
    EXPECT_TRUE(isGrey(0, 0));
    EXPECT_TRUE(isGrey(w - 1, 0));
    EXPECT_TRUE(isGrey(0, h - 1));
    EXPECT_TRUE(isGrey(w - 1, h - 1));
    EXPECT_TRUE(isGrey(w / 2, 0));
    EXPECT_TRUE(isGrey(0, h / 2));
    // Both diagonals.
    EXPECT_TRUE(isGrey(w / 4, h / 4) || isGrey(w / 4, h / 4 + 1) || isGrey(w / 4 + 1, h / 4));
    // The falling and the rising line pass between whole pixels: at x = 65 the exact height is 65
    // * 267 / 260 = 66.75. Either neighbour may be the one painted, so three are accepted.
    EXPECT_TRUE(isGrey(w - w / 4, h / 4) || isGrey(w - w / 4, h / 4 + 1) || isGrey(w - w / 4 - 1, h / 4));
    // Nothing else is painted: the background stays.
    EXPECT_EQ(QColor(image.pixel(w / 2, h / 4)), QColor(Qt::white));

    // The text sits on the middle, centred: the ink in the band above the baseline, away from
    // the diagonals, is as far from the left edge as from the right.
    const int baseline = h / 2 + 4;
    // Starting values that any ink replaces; with no ink right stays below left and the ASSERT
    // after the loop stops the test.
    int left = w;
    int right = -1;
    for (int y = baseline - 10; y <= baseline; ++y) {
        for (int x = 0; x < w; ++x) {
            // Keeps x within 97 of the middle, which shuts out the frame, and drops pixels near
            // either diagonal. The products are 0 on a diagonal and grow by h = 267 per pixel
            // sideways, so the limit 3 * 260 = 780 leaves out about 3 pixels on each side.
            if (std::abs(x - w / 2) < 3 * w / 8 && image.pixel(x, y) != qRgb(255, 255, 255)
                && std::abs((x - w / 2) * h - (y - h / 2) * w) > 3 * w
                && std::abs((x - w / 2) * h + (y - h / 2) * w) > 3 * w) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    ASSERT_GT(right, left) << "no text found";
    EXPECT_GT(right - left, 40);
    // Compares the two margins: ink from 70 to 189 leaves 70 on the left and 260 - 1 - 189 = 70 on
    // the right.
    EXPECT_NEAR(left, w - 1 - right, 4);
}

} // namespace
