/*
 * Paints the main window in a light and a dark appearance and compares single pixels with colours
 * worked out here. A test brings the window to a page or hover state, shot() waits for the layout
 * and grabs it, at() picks a pixel and expectNear() compares it with a blend() over the backdrop.
 * Positions are those of the window's content: the zones start at y = 67, are 303 high and share a
 * width of 738. Expected colours are built in layers, so a button is blended over its zone's fill,
 * not over the backdrop.
 */
#include "MainWindowFixture.h"

#include "main_window/DrawnCanvas.h"
#include "main_window/ModePages.h"
#include "platform/NSVisualEffectView.h"
#include "support/Screenshots.h"

#include <QDir>
#include <QImage>
#include <QTest>

namespace {

// The colour of `over` after painting `colour` on it at the given transparency in percent.
QColor blend(QColor colour, int transparency, QColor over)
{
    // At 75 percent transparency a is 0.25: a channel of 0x66 (102) over 40 gives 25.5 + 30 =
    // 55.5, and the 0.5 added before the cut to int rounds it to 56.
    const double a = (100 - transparency) / 100.0;
    return QColor(int(colour.red() * a + over.red() * (1 - a) + 0.5), int(colour.green() * a + over.green() * (1 - a) + 0.5),
                  int(colour.blue() * a + over.blue() * (1 - a) + 0.5));
}

void expectNear(QColor actual, QColor expected, const std::string& where)
{
    EXPECT_NEAR(actual.red(), expected.red(), 3) << where;
    EXPECT_NEAR(actual.green(), expected.green(), 3) << where;
    EXPECT_NEAR(actual.blue(), expected.blue(), 3) << where;
}

class ZoneDrawingTest : public MainWindowTest, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Reopen with the appearance under test.
        window.reset();
        // Set after the base fixture's window is gone and before the new one is built, so the
        // window under test is created and opened with this mode.
        settings.appearanceMode = GetParam();
        window = std::make_unique<Window1>();
        window->Event_Open();
        window->show();
    }

    QImage shot(const char* name)
    {
        // Let the zones reach their places.
        const int page = window->PagePanelViews()->currentIndex();
        // The target zone spans the full width except on the Copy page, where it is the right
        // half: x = 369, width 369. The wait ends once both values match, or after 3 seconds.
        QTest::qWaitFor([&] { return window->CanvasDropTargetFile()->width() == (page == ModePages::Copy ? 369 : 738) &&
                                     window->CanvasDropTargetFile()->x() == (page == ModePages::Copy ? 369 : 0); }, 3000);
        QTest::qWait(30);
        const QImage image = window->grab().toImage();
        TestSupport::saveScreenshot(image, QStringLiteral("main-%1-%2").arg(QLatin1String(name), GetParam() == 1
                                                                                               ? QStringLiteral("dark")
                                                                                               : QStringLiteral("light")));
        return image;
    }

    // Window coordinates of the content to pixels of the grabbed window.
    QColor at(const QImage& image, int x, int y)
    {
        // The grab covers the whole window in device pixels, so the content's offset is added
        // first and the sum is scaled: with no offset and a ratio of 2, (10, 77) is read at pixel
        // (20, 154).
        const QPoint origin = window->centralWidget()->mapTo(window.get(), QPoint(0, 0));
        const qreal dpr = image.devicePixelRatio();
        return image.pixelColor(int((origin.x() + x) * dpr), int((origin.y() + y) * dpr));
    }

    QColor material() const { return NSVisualEffectView::backdropColour(GetParam() == 1 ? 2 : 1); }
    QColor text() const { return GetParam() == 1 ? QColor(Qt::white) : QColor(Qt::black); }
};

TEST_P(ZoneDrawingTest, EveryPageDrawsItsZonesWithTheirColours)
{
    // Both arrays follow the page numbers: entry n names the action that must lead to page n,
    // which the ASSERT below checks before the picture is taken.
    const char* names[] = {"edit", "remove", "copy", "info", "add", "change"};
    const char* items[] = {"Edit", "Remove", "Copy", "Info", "Add", "Change"};
    for (int page = 0; page < ModePages::Count; ++page) {
        window->MyNSToolbarItemMBS_Event_Action(QLatin1String(items[page]));
        ASSERT_EQ(window->PagePanelViews()->currentIndex(), page);
        const QImage image = shot(names[page]);
        const std::string where = std::string(names[page]) + (GetParam() == 1 ? " dark" : " light");

        const QColor targetFill = blend(QColor(0x66, 0x66, 0x66), 75, material());
        const int targetLeft = page == ModePages::Copy ? 369 : 0;
        const int zoneWidth = page == ModePages::Copy ? 369 : 738;
        expectNear(at(image, targetLeft + 10, 67 + 10), targetFill, where + " target fill");
        expectNear(at(image, 737, 360), targetFill, where + " target fill right");
        if (page == ModePages::Copy)
            expectNear(at(image, 10, 67 + 10), blend(QColor(0x22, 0x22, 0x22), 75, material()), where + " source fill");

        // The "Add Files" button: its left end, away from the label, at transparency 90.
        const int buttonLeft = targetLeft + zoneWidth / 2 - 110;
        // With whole-number halves the top is 67 + 151 + 100 = 318. The left edge is 369 - 110 =
        // 259 on a full-width page and 369 + 184 - 110 = 443 on Copy.
        const int buttonTop = 67 + 303 / 2 + 100;
        expectNear(at(image, buttonLeft + 3, buttonTop + 12), blend(text(), 90, targetFill), where + " Add Files");
        expectNear(at(image, buttonLeft - 3, buttonTop + 12), targetFill, where + " left of Add Files");
        // "Add Photos Library" begins at the zone's middle.
        const int photosLeft = targetLeft + zoneWidth / 2;
        expectNear(at(image, photosLeft + 102, buttonTop + 12), blend(text(), 90, targetFill), where + " Add Photos Library");

        // The headline is drawn in the text colour around a third of the zone's height.
        int strongest = 255;
        // Looks for the pixel closest to the text colour in the 20 rows from 148 to 167. Lightness
        // is turned round for the dark appearance, so 0 is a full match in both, and one pixel
        // below 90 is enough.
        for (int y = 67 + 303 / 3 - 20; y < 67 + 303 / 3; ++y) {
            for (int x = targetLeft; x < targetLeft + zoneWidth; ++x) {
                const int l = at(image, x, y).lightness();
                strongest = std::min(strongest, GetParam() == 1 ? 255 - l : l);
            }
        }
        EXPECT_LT(strongest, 90) << where << " headline";
    }
}

TEST_P(ZoneDrawingTest, HoveredButtonIsShadedDarker)
{
    // The handler gets the zone's own coordinates: (300, 260) lies 41 right of and 9 below the
    // button's corner at (259, 251). The pixel checks below add 67 to return to the window's
    // coordinates.
    window->CanvasDropTargetFile_MouseMove(300, 260);
    ASSERT_TRUE(window->OverAddFiles);
    const QImage image = shot("hover");
    const QColor targetFill = blend(QColor(0x66, 0x66, 0x66), 75, material());
    expectNear(at(image, 259 + 3, 67 + 251 + 12), blend(text(), 80, targetFill), "hovered Add Files");
    expectNear(at(image, 369 + 102, 67 + 251 + 12), blend(text(), 90, targetFill), "Add Photos Library not hovered");
}

TEST_P(ZoneDrawingTest, SourceZoneShowsTheFileNameOverTheFaintListing)
{
    window->MyNSToolbarItemMBS_Event_Action(QStringLiteral("Copy"));
    const QImage empty = shot("copy-empty");
    GlobalProperties::sourceFile = QStringLiteral("/pictures/holiday.jpg");
    GlobalProperties::sourceFileData = QStringLiteral("---- ExifTool ----\nExifTool Version Number : 12.57\n"
                                                      "---- File ----\nFile Name : holiday.jpg\nFile Size : 1234 bytes\n");
    window->CanvasDropSourceFile()->update();
    const QImage filled = shot("copy-source");
    const QColor fill = blend(QColor(0x22, 0x22, 0x22), 75, material());
    // The listing is drawn from the zone's top left, nearly invisible but there.
    int changedTop = 0;
    int changedMiddle = 0;
    for (int y = 67; y < 67 + 8; ++y)
        for (int x = 0; x < 200; ++x)
            changedTop += at(filled, x, y) != at(empty, x, y);
    // The file's name replaces "Drop Source File Here" around the middle.
    for (int y = 67 + 151 - 16; y < 67 + 151 + 4; ++y)
        for (int x = 0; x < 369; ++x)
            changedMiddle += at(filled, x, y) != at(empty, x, y);
    // One changed pixel in 8 rows of 200 is enough for the faint listing; the name must change
    // more than 50 in its 20 rows.
    EXPECT_GT(changedTop, 0);
    EXPECT_GT(changedMiddle, 50);
    expectNear(at(filled, 360, 67 + 290), fill, "source fill");
}

INSTANTIATE_TEST_SUITE_P(Appearances, ZoneDrawingTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) { return info.param == 1 ? "Dark" : "Light"; });

} // namespace
