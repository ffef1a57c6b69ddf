/*
 * Checks the way from a picture file to a thumbnail on screen: decoding to a bounded size, a cache
 * limited in bytes, a loader that works on other threads, and the list widget that shows the
 * results. The first fixture supplies a fresh temporary folder, and the second builds on it with
 * numbered picture files and a shown browser. Because loading and reporting happen later than the
 * call that asks for them, tests wait for the loader to become idle or run the event loop before
 * they look at the outcome.
 */
#include "platform/ThumbnailBrowser.h"
#include "platform/ThumbnailBrowserModel.h"
#include "platform/ThumbnailCache.h"
#include "platform/ThumbnailDecoder.h"
#include "platform/ThumbnailLoader.h"
#include "platform/ThumbnailZoom.h"
#include "support/TestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

// Left half red, right half blue: which way the picture was turned shows in its colours.
QString makeHalves(const QString& path, QSize size)
{
    // The whole image starts blue and red is painted over the left half, so an 800x400 picture
    // changes colour at x = 400.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QPainter p(&image);
    p.fillRect(0, 0, size.width() / 2, size.height(), Qt::red);
    // The painter is ended first so that nothing is still painting on the image when it is saved.
    p.end();
    // With a null format Qt picks the file type from the suffix. Quality 95 keeps JPEG colours
    // close to the painted ones, and an empty result tells the caller that saving failed.
    return image.save(path, nullptr, 95) ? path : QString();
}

// JPEG shifts pure colours a little, so the limits of 180 and 80 leave room on both sides instead
// of asking for exactly 255 and 0.
bool reddish(QRgb c)
{
    return qRed(c) > 180 && qBlue(c) < 80;
}
bool bluish(QRgb c)
{
    return qBlue(c) > 180 && qRed(c) < 80;
}

class ThumbnailTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so tests can rely on the folder
    // being there.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString file(const QString& name) const { return dir.filePath(name); }
    // GoogleTest builds a new fixture object for each test, so the folder and its files go away
    // with that test and names may be reused.
    QTemporaryDir dir;
};

TEST_F(ThumbnailTest, DecodesBoundedUprightOrNothing)
{
    struct Case
    {
        const char* name;
        QSize stored;
        int maxSide;
        QSize expected;
    };
    // The longer side is brought down to maxSide and the other follows in proportion: 300x900
    // becomes 300 * 256 / 900 = 85.3, so 85 wide and 256 high. A picture already within the bound
    // keeps its size.
    const Case cases[] = {
        {"wide.jpg", {2000, 1000}, 256, {256, 128}},
        {"tall.png", {300, 900}, 256, {85, 256}},
        {"small.jpg", {64, 48}, 256, {64, 48}},  // never enlarged while decoding
        {"exact.png", {256, 100}, 256, {256, 100}},
    };
    for (const Case& c : cases) {
        const QString path = makeImage(file(QString::fromLatin1(c.name)), c.stored);
        ASSERT_FALSE(path.isEmpty());
        const QImage image = ThumbnailDecoder::decode(path, c.maxSide);
        EXPECT_EQ(image.size(), c.expected) << c.name;
    }

    // The suffix promises a JPEG but the content is plain text, so a null image here shows that
    // the content decides. A missing file ends the same way.
    QFile text(file(QStringLiteral("notes.jpg")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture at all");
    text.close();
    EXPECT_TRUE(ThumbnailDecoder::decode(text.fileName(), 256).isNull());
    EXPECT_TRUE(ThumbnailDecoder::decode(file(QStringLiteral("missing.jpg")), 256).isNull());
}

TEST_F(ThumbnailTest, OrientationIsAppliedAfterScaling)
{
    if (!hasRealExifTool())
        GTEST_SKIP() << "exiftool not installed";
    const QString path = makeHalves(file(QStringLiteral("turned.jpg")), QSize(800, 400));
    ASSERT_FALSE(path.isEmpty());
    // The # makes ExifTool take the value as the raw number 6 instead of a description. The pixels
    // stay stored as 800x400; just the tag says how to turn them.
    ASSERT_EQ(exiftoolWrite(path, {QStringLiteral("-IFD0:Orientation#=6")}), 0);

    // The stored 800x400 is bounded to 256x128 and then turned, which swaps the sides to 128x256.
    const QImage image = ThumbnailDecoder::decode(path, 256);
    ASSERT_EQ(image.size(), QSize(128, 256)) << "turned upright and bounded on its longer side";
    // Rotated 90 degrees clockwise: the stored left (red) half is now on top.
    EXPECT_TRUE(reddish(image.pixel(64, 30)));
    // Both samples lie 30 pixels from an end, at y = 30 and 256 - 226 = 30 from the bottom, well
    // away from the colour border in the middle at y = 128.
    EXPECT_TRUE(bluish(image.pixel(64, 226)));
}

TEST(ThumbnailCacheTest, StaysWithinItsLimitAndDropsTheOldestFirst)
{
    // A tile takes 256 * 256 * 4 bytes = 256 KiB, so the limit of 1 MiB holds exactly four.
    ThumbnailCache cache(1024 * 1024);
    QImage tile(256, 256, QImage::Format_ARGB32); // 256 KiB each
    tile.fill(Qt::green);
    // The limit is checked after each insert, not just at the end. After 20 inserts the four
    // newest remain, f16 to f19.
    for (int i = 0; i < 20; ++i) {
        cache.insert(QStringLiteral("/f%1.jpg").arg(i), tile);
        EXPECT_LE(cache.usedBytes(), cache.limitBytes());
    }
    EXPECT_EQ(cache.count(), 4);
    EXPECT_TRUE(cache.contains(QStringLiteral("/f19.jpg")));
    EXPECT_FALSE(cache.contains(QStringLiteral("/f0.jpg")));

    // Using an entry keeps it; the next insert drops the least recently used one instead.
    EXPECT_FALSE(cache.find(QStringLiteral("/f16.jpg")).isNull());
    // Before the lookup f16 was the oldest entry. The lookup makes it the most recent, which
    // leaves f17 as the one to drop.
    cache.insert(QStringLiteral("/new.jpg"), tile);
    EXPECT_TRUE(cache.contains(QStringLiteral("/f16.jpg")));
    EXPECT_FALSE(cache.contains(QStringLiteral("/f17.jpg")));

    // At 1024 * 1024 * 4 bytes this image needs 4 MiB, four times the limit. Its pixels are left
    // unset because just the size matters.
    QImage huge(1024, 1024, QImage::Format_ARGB32);
    cache.insert(QStringLiteral("/huge.jpg"), huge);
    EXPECT_FALSE(cache.contains(QStringLiteral("/huge.jpg"))) << "larger than the whole limit";
}

TEST_F(ThumbnailTest, LoaderDecodesOffTheGuiThreadAndRemembersFailures)
{
    const QString photo = makeImage(file(QStringLiteral("a.jpg")), QSize(3000, 2000));
    QFile broken(file(QStringLiteral("b.jpg")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("xx");
    broken.close();

    ThumbnailLoader loader(256);
    // The spy is connected before the first request, so no signal can be missed.
    QSignalSpy ready(&loader, &ThumbnailLoader::thumbnailReady);
    EXPECT_TRUE(loader.thumbnail(photo).isNull()) << "nothing decoded on the caller's thread";
    EXPECT_TRUE(loader.thumbnail(broken.fileName()).isNull());
    loader.thumbnail(photo); // a second ask while decoding starts nothing new
    // No event loop runs between this call and the checks, so the signals must have been delivered
    // by the time it returns.
    loader.waitForIdle();

    // The unreadable file is announced as well: two files, two signals, although one has no
    // thumbnail to offer. A second decode of the photo would make it three.
    EXPECT_EQ(ready.count(), 2);
    EXPECT_EQ(loader.decodedCount(), 2);
    EXPECT_EQ(loader.decodedOnGuiThread(), 0);
    // The thumbnail now comes straight from the loader. Its height is 2000 * 256 / 3000 = 170.7
    // with the fraction dropped.
    EXPECT_EQ(loader.thumbnail(photo).size(), QSize(256, 170));
    EXPECT_TRUE(loader.hasFailed(broken.fileName()));
    loader.thumbnail(broken.fileName());
    loader.waitForIdle();
    EXPECT_EQ(loader.decodedCount(), 2) << "a failed file is not decoded again";
}

// Adds what the widget tests share: numbered pictures small enough to stay undiminished by
// decoding, and a browser shown at a fixed size.
class BrowserTest : public ThumbnailTest
{
protected:
    // File names follow the index, so item 3 is pic3.jpg. Hues step by 40 degrees and start over
    // after nine files.
    QStringList makeFiles(int n)
    {
        QStringList files;
        for (int i = 0; i < n; ++i)
            files << makeImage(file(QStringLiteral("pic%1.jpg").arg(i)), QSize(120, 80),
                               QColor::fromHsv(i * 40 % 360, 200, 200));
        return files;
    }
    // Returns void because the fatal assertions of GoogleTest need that. The wait matters for
    // callers that click or measure cells, which need a window that is really on screen.
    void showBrowser(ThumbnailBrowser& browser)
    {
        browser.resize(202, 600);
        browser.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&browser));
    }
};

TEST_F(BrowserTest, ListsItsFilesAfterReloadWithTheirNames)
{
    ThumbnailBrowser browser;
    EXPECT_EQ(browser.numberOfItems(), 0);
    EXPECT_EQ(browser.selectedIndex(), -1);
    browser.setSelectionIndex(0); // nothing to select
    EXPECT_EQ(browser.selectedIndex(), -1);

    const QStringList files = makeFiles(5);
    // Handing over files and showing them are two steps: the model keeps its old content until
    // reloadData.
    browser.setFiles(files);
    EXPECT_EQ(browser.numberOfItems(), 0) << "the source shows only after reloadData";
    browser.reloadData();
    ASSERT_EQ(browser.numberOfItems(), 5);
    const QAbstractItemModel* model = browser.model();
    EXPECT_EQ(model->data(model->index(3, 0), Qt::DisplayRole).toString(), QStringLiteral("pic3.jpg"));
    EXPECT_EQ(model->data(model->index(3, 0), Qt::AccessibleTextRole).toString(), QStringLiteral("pic3.jpg"));
    EXPECT_EQ(browser.fileAt(4), files.at(4));
    // With five files the last index is 4, so 5 is one past the end and gives an empty string
    // instead of failing.
    EXPECT_EQ(browser.fileAt(5), QString());
}

TEST_F(BrowserTest, UserChoicesAreReportedLaterAndTheSelectionNeverEmpties)
{
    ThumbnailBrowser browser;
    browser.setFiles(makeFiles(4));
    browser.reloadData();
    browser.setZoomValue(0.0); // small cells leave empty space below them
    showBrowser(browser);
    QSignalSpy chosen(&browser, &ThumbnailBrowser::selectionDidChange);

    browser.setSelectionIndex(0);
    browser.scrollIndexToVisible(0);
    // Reports come through the event loop, so events must run before a count of zero proves that
    // nothing was sent.
    QCoreApplication::processEvents();
    EXPECT_EQ(browser.selectedIndex(), 0);
    EXPECT_EQ(chosen.count(), 0) << "a selection made by the program is not reported";

    // The rectangle is read after the browser is shown and zoomed, because it depends on the
    // layout. It also serves the control-click below.
    const QRect second = browser.visualRect(browser.model()->index(1, 0));
    QTest::mouseClick(browser.viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(chosen.count(), 0) << "not reported from inside the click";
    // The report needs the event loop to run, which wait() does for up to a second. Taking the
    // entry out empties the spy for the later check.
    ASSERT_TRUE(chosen.wait(1000));
    EXPECT_EQ(chosen.takeFirst().at(0).toInt(), 1);

    // Neither a click on empty space nor a control-click on the chosen item clears the choice.
    QTest::mouseClick(browser.viewport(), Qt::LeftButton, {}, QPoint(5, browser.viewport()->height() - 3));
    QTest::mouseClick(browser.viewport(), Qt::LeftButton, Qt::ControlModifier, second.center());
    QCoreApplication::processEvents();
    EXPECT_EQ(browser.selectedIndex(), 1);
    EXPECT_EQ(chosen.count(), 0);

    QTest::keyClick(browser.viewport(), Qt::Key_Delete);
    EXPECT_EQ(browser.numberOfItems(), 4) << "the delete key removes nothing";
}

// Tab into the browser: the chosen picture is ringed, so a keyboard user sees where the arrows
// act; the ring follows the arrows and goes when the focus leaves.
TEST_F(BrowserTest, TheFocusedBrowserRingsItsCurrentPicture)
{
    // Browser and button are children of the window, which deletes them when the test ends.
    QWidget window;
    auto* browser = new ThumbnailBrowser(&window);
    auto* other = new QPushButton(QStringLiteral("Other"), &window);
    browser->setGeometry(0, 0, 202, 600);
    other->setGeometry(0, 605, 100, 30);
    browser->setFiles(makeFiles(3));
    browser->reloadData();
    window.resize(202, 640);
    window.show();
    // Keyboard focus needs an active window; being exposed is not enough.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    browser->setSelectionIndex(0);
    // Thumbnails are loaded and delivered first, so that the later grabs differ by the ring and
    // not by a picture still arriving.
    browser->loader()->waitForIdle();
    QCoreApplication::processEvents();

    const QColor ring = browser->palette().color(QPalette::Active, QPalette::Highlight);
    // The ring is drawn on the edge of the cell's rounded highlight, left of the picture.
    const auto ringed = [&](int item) {
        const QRect cell = browser->visualRect(browser->model()->index(item, 0));
        const QImage shot = browser->viewport()->grab().toImage();
        const int side = ThumbnailZoom::pictureSide(browser->zoomValue());
        // The picture is centred across the cell, so this is 4 pixels left of its edge: a 100 wide
        // cell with an 80 wide picture gives 10 - 4 = 6. The sample is taken half-way down the
        // picture.
        const int x = cell.left() + (cell.width() - side) / 2 - 4;
        const int y = cell.top() + ThumbnailZoom::Padding + side / 2;
        const QColor seen = shot.pixelColor(x, y);
        // Smooth edges blend the ring with its background, so each colour channel may differ by up
        // to 39.
        return qAbs(seen.red() - ring.red()) < 40 && qAbs(seen.green() - ring.green()) < 40 &&
               qAbs(seen.blue() - ring.blue()) < 40;
    };

    other->setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(ringed(0)) << "no ring while the focus is elsewhere";
    browser->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ringed(0));
    // The arrow moves the current item from 0 to 1, and the ring has to leave the old cell as well
    // as appear on the new one.
    QTest::keyClick(browser, Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ringed(1));
    EXPECT_FALSE(ringed(0));
    other->setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(ringed(1));
}

TEST_F(BrowserTest, ZoomSizesTheCellsWithinZeroToOne)
{
    struct Case
    {
        double asked;
        double kept;
    };
    // Values outside the range are brought to the nearer end: 1.5 is kept as 1.0 and -0.2 as 0.0.
    const Case cases[] = {{0.0, 0.0}, {1.0, 1.0}, {0.5, 0.5}, {1.5, 1.0}, {-0.2, 0.0}};
    ThumbnailBrowser browser;
    EXPECT_DOUBLE_EQ(browser.zoomValue(), 0.7) << "the browser opens at 0.7";
    browser.setFiles(makeFiles(2));
    browser.reloadData();
    showBrowser(browser);
    for (const Case& c : cases) {
        browser.setZoomValue(c.asked);
        EXPECT_DOUBLE_EQ(browser.zoomValue(), c.kept);
        // No events run since the zoom was set, so the new cell size must be in force at once. It
        // is compared with the size for the kept value, not the asked one.
        EXPECT_EQ(browser.visualRect(browser.model()->index(0, 0)).size(), ThumbnailZoom::cellSize(c.kept));
    }
    EXPECT_LT(ThumbnailZoom::pictureSide(0.0), ThumbnailZoom::pictureSide(0.5));
    EXPECT_LT(ThumbnailZoom::pictureSide(0.5), ThumbnailZoom::pictureSide(1.0));
}

TEST_F(BrowserTest, ARelayoutRequestCancelsThePendingOne)
{
    ThumbnailBrowser browser;
    // The count is taken first so that relayouts done while the browser was built do not matter.
    const int before = browser.relayoutCount();
    browser.scheduleRelayout(25);
    browser.scheduleRelayout(25);
    EXPECT_TRUE(browser.isRelayoutPending());
    // 120 ms is well beyond the delay of 25 ms. Had the first request stayed alive, both would
    // have run by now and the count would be up by two.
    QTest::qWait(120);
    EXPECT_FALSE(browser.isRelayoutPending());
    EXPECT_EQ(browser.relayoutCount(), before + 1);
}

TEST_F(BrowserTest, ShowsThumbnailsAsTheyArriveWithoutDecodingEveryFile)
{
    QStringList files = makeFiles(3);
    // Many entries of the same few files: only what is on screen is asked for.
    for (int i = 0; i < 600; ++i)
        files << file(QStringLiteral("absent%1.jpg").arg(i));
    ThumbnailBrowser browser;
    browser.setFiles(files);
    browser.reloadData();
    showBrowser(browser);
    QSignalSpy ready(browser.loader(), &ThumbnailLoader::thumbnailReady);
    // Showing the list is what asks for thumbnails, so the loader gets 50 ms to receive requests
    // before the test waits for it to finish them.
    QTest::qWait(50);
    browser.loader()->waitForIdle();
    QCoreApplication::processEvents();
    // How many items fit depends on the cell size and the height of 600, so the count is bounded,
    // not fixed. The three real files lead the 603 entries and are on screen.
    EXPECT_GE(browser.loader()->decodedCount(), 3);
    EXPECT_LT(browser.loader()->decodedCount(), 100) << "off-screen items are not decoded";
    EXPECT_EQ(browser.loader()->decodedOnGuiThread(), 0);
    // The model hands out the decoded image itself. At 120x80 it was already within the bound, so
    // it keeps its size.
    const QImage shown = browser.model()->data(browser.model()->index(0, 0), Qt::DecorationRole).value<QImage>();
    EXPECT_EQ(shown.size(), QSize(120, 80));
}

} // namespace
