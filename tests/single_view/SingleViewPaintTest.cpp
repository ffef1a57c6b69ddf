/*
 * Draws each painting function of the single-view window into an in-memory image and checks single
 * pixels, so no window is needed. Pixels are picked just inside and just outside the expected
 * shapes, which pins both colour and position.
 */
#include "info/SingleViewPaint.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

QImage paint(QSize size, const std::function<void(QPainter&)>& draw)
{
    QImage image(size, QImage::Format_ARGB32);
    // Starting fully transparent lets a test read alpha 0 as "nothing was drawn here".
    image.fill(Qt::transparent);
    QPainter p(&image);
    draw(p);
    // The painter has to let go of the image before it is returned.
    p.end();
    return image;
}

TEST(SingleViewPaintTest, DarkIsTheSettingOrTheApplicationsLook)
{
    // Mode 1 is dark whatever the application looks like; modes 0 and 2 both follow the
    // application.
    const struct
    {
        int mode;
        bool applicationDark;
        bool dark;
    } cases[] = {{1, false, true}, {1, true, true}, {0, false, false}, {0, true, true}, {2, false, false}, {2, true, true}};
    for (const auto& c : cases)
        EXPECT_EQ(SingleViewPaint::isDark(c.mode, c.applicationDark), c.dark) << c.mode << c.applicationDark;
}

TEST(SingleViewPaintTest, PaneAndGlyphsTakeTheirColours)
{
    for (bool dark : {false, true}) {
        const QImage pane = paint({296, 677}, [&](QPainter& p) { SingleViewPaint::paneBackground(p, {296, 677}, dark); });
        EXPECT_EQ(pane.pixelColor(150, 600), dark ? QColor(0x20, 0x1C, 0x22) : QColor(Qt::white));

        const QImage plus = paint({14, 14}, [&](QPainter& p) { SingleViewPaint::plusGlyph(p, {14, 14}, dark); });
        const QColor ink = dark ? QColor(Qt::white) : QColor(Qt::black);
        EXPECT_EQ(plus.pixelColor(2, 7), ink) << "the bar";
        EXPECT_EQ(plus.pixelColor(7, 2), ink) << "the upright";
        const QImage minus = paint({14, 14}, [&](QPainter& p) { SingleViewPaint::minusGlyph(p, {14, 14}, dark); });
        EXPECT_EQ(minus.pixelColor(2, 7), ink);
        EXPECT_EQ(minus.pixelColor(7, 2).alpha(), 0) << "no upright on the minus";
    }
}

TEST(SingleViewPaintTest, GripIsThreeBarsFromTheMiddleDown)
{
    const QImage grip = paint({6, 678}, [](QPainter& p) { SingleViewPaint::splitterGrip(p, {6, 678}); });
    // The middle of 678 is 339. Each bar is two pixels thick and starts five below the last: 339,
    // 344 and 349.
    for (int y : {339, 340, 344, 345, 349, 350})
        EXPECT_EQ(grip.pixelColor(3, y), QColor(0xAE, 0xB0, 0xB0)) << y;
    for (int y : {338, 341, 343, 346, 351})
        EXPECT_EQ(grip.pixelColor(3, y).alpha(), 0) << y;
}

TEST(SingleViewPaintTest, ThumbnailIsCentredWithItsLongerSide256)
{
    QImage wide(100, 50, QImage::Format_RGB32);
    wide.fill(Qt::red);
    // 100 by 50 is enlarged 2.56 times to 256 by 128, leaving (256 - 128) / 2 = 64 empty rows
    // above, so the picture covers rows 64 to 191.
    const QImage drawn = paint({256, 256}, [&](QPainter& p) { SingleViewPaint::thumbnail(p, {256, 256}, wide); });
    EXPECT_EQ(drawn.pixelColor(128, 63).alpha(), 0);
    EXPECT_EQ(drawn.pixelColor(128, 64), QColor(Qt::red));
    EXPECT_EQ(drawn.pixelColor(0, 191), QColor(Qt::red));
    EXPECT_EQ(drawn.pixelColor(128, 192).alpha(), 0);
    // A null picture must leave the canvas untouched.
    const QImage nothing = paint({256, 256}, [](QPainter& p) { SingleViewPaint::thumbnail(p, {256, 256}, QImage()); });
    EXPECT_EQ(nothing.pixelColor(128, 128).alpha(), 0);
}

} // namespace
