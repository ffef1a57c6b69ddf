/*
 * Checks that pictures are found by name, cached, tinted, turned into icons and drawn to scale.
 * The folder they are read from, the cache and the read counter are shared by the whole process.
 * Tests that point the folder at a temporary directory therefore set it back before that directory
 * is deleted, and the counter is used to tell a cached answer from a fresh read.
 */
#include "app/NamedPictures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// An accessor's address and the size its picture must have in logical pixels.
struct Named
{
    QPixmap (*accessor)();
    QSize logicalSize;
};

TEST(NamedPictures, EveryPictureIsThereAtItsSize)
{
    NamedPictures::setRootForTesting(QString());
    const Named all[] = {
        {&NamedPictures::add, {64, 64}},         {&NamedPictures::change, {64, 64}},
        {&NamedPictures::copy, {64, 64}},        {&NamedPictures::diskette, {64, 64}},
        {&NamedPictures::edit, {64, 64}},        {&NamedPictures::eraser, {64, 64}},
        {&NamedPictures::fileIcon, {64, 64}},    {&NamedPictures::filter, {64, 64}},
        {&NamedPictures::info, {64, 64}},        {&NamedPictures::settings, {64, 64}},
        {&NamedPictures::trash128, {128, 128}},  {&NamedPictures::lightmodex1, {136, 91}},
        {&NamedPictures::darkmodex1, {136, 91}}, {&NamedPictures::automodex1, {136, 91}},
        {&NamedPictures::Quorvel256, {256, 256}},
    };
    for (const Named& n : all) {
        const QPixmap p = n.accessor();
        ASSERT_FALSE(p.isNull());
        // The size is divided by the pixel ratio, so a picture of 128 x 128 pixels at ratio 2
        // counts as 64 x 64.
        EXPECT_EQ(p.deviceIndependentSize().toSize(), n.logicalSize);
    }
}

TEST(NamedPictures, LoadedOnceAndSharedMissingTriedAgain)
{
    QTemporaryDir dir;
    // The file has no extension, so its kind has to be recognised from its content.
    QFile svg(dir.filePath(QStringLiteral("add")));
    ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
    svg.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><rect width=\"10\" "
              "height=\"10\"/></svg>");
    // Closing writes out what QFile still buffers; the picture is read from disk straight
    // afterwards.
    svg.close();
    NamedPictures::setRootForTesting(dir.path());

    const QPixmap first = NamedPictures::add();
    const QPixmap second = NamedPictures::add();
    ASSERT_FALSE(first.isNull());
    // Equal cache keys mean that both pixmaps share the same data, which two separate loads of one
    // file would not.
    EXPECT_EQ(first.cacheKey(), second.cacheKey());
    // Exact counts hold after other tests only if setting the root also starts the counter afresh.
    EXPECT_EQ(NamedPictures::readsFromStore(), 1);

    // Absent: none every time, and the store is asked each time.
    EXPECT_TRUE(NamedPictures::edit().isNull());
    EXPECT_TRUE(NamedPictures::edit().isNull());
    // Once it appears, the next call finds it.
    QFile::copy(dir.filePath(QStringLiteral("add")), dir.filePath(QStringLiteral("edit")));
    // Would still be null if the earlier misses had been cached.
    EXPECT_FALSE(NamedPictures::edit().isNull());
    // One read for each picture that was found. The two failed lookups are not counted, nor is the
    // second, cached call.
    EXPECT_EQ(NamedPictures::readsFromStore(), 2);
    NamedPictures::setRootForTesting(QString());
}

TEST(NamedPictures, TemplateTintKeepsShapeAndTakesColour)
{
    NamedPictures::setRootForTesting(QString());
    const QPixmap plus = NamedPictures::add();
    const QImage tinted = NamedPictures::tinted(plus, QColor(255, 0, 0)).toImage();
    const QImage original = plus.toImage();
    // Counts the pixels whose colour was really compared, so that a blank picture cannot pass by
    // never entering the check.
    int opaque = 0;
    for (int y = 0; y < tinted.height(); ++y)
        for (int x = 0; x < tinted.width(); ++x) {
            const QColor c = tinted.pixelColor(x, y);
            EXPECT_EQ(c.alpha(), original.pixelColor(x, y).alpha());
            // Colour is compared on fully opaque pixels only, since rounding can shift the colour
            // of partly transparent ones when they are stored premultiplied.
            if (c.alpha() == 255) {
                ++opaque;
                EXPECT_EQ(c.red(), 255);
                EXPECT_EQ(c.green(), 0);
            }
        }
    EXPECT_GT(opaque, 20);
}

// A tool bar's icon from a named file: the file is read when the icon is first drawn, once for
// the icon and its copies, and an outline and a picture alike are drawn at the size asked, in the
// palette's colour for each state; a file that is neither gives no picture.
TEST(NamedPictures, TemplateIconsDrawTheirFileAtTheSizeAskedInThePalettesColours)
{
    QTemporaryDir dir;
    const auto write = [&](const char* name, const QByteArray& bytes) {
        // The file is closed when it goes out of scope, so its bytes are on disk before a picture
        // is requested.
        QFile f(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // A filled square with a hole: 40 x 40 points, the hole a quarter of it.
    write("outline", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"40\"><path "
                     "fill-rule=\"evenodd\" d=\"M0 0H40V40H0Z M10 10H30V30H10Z\"/></svg>");
    // The same shape as the outline, as pixels: 40 x 40 with a clear area from 10 to 29 both ways,
    // 400 of 1600 pixels. Both files can then go through the same checks.
    QImage square(40, 40, QImage::Format_ARGB32);
    square.fill(Qt::black);
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 30; ++x)
            square.setPixelColor(x, y, Qt::transparent);
    QByteArray png;
    {
        // The block ends the buffer's life before the bytes it wrote are used.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        square.save(&buffer, "PNG");
    }
    write("picture", png);
    write("broken", "neither an outline nor a picture");
    NamedPictures::setRootForTesting(dir.path());
    QPalette palette;
    // Red for the active state and blue for the disabled one, so an icon drawn with the wrong
    // state's colour is noticed.
    palette.setColor(QPalette::Active, QPalette::WindowText, QColor(200, 0, 0));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0, 0, 200));

    for (const char* name : {"outline", "picture"}) {
        SCOPED_TRACE(name);
        const int readsBefore = NamedPictures::readsFromStore();
        const QIcon icon = NamedPictures::templateIconNamed(QLatin1String(name), palette);
        QIcon copy = icon;
        // Forces the copy to have its own data instead of sharing the original's, so the checks
        // below cover a true duplicate.
        copy.detach();
        // Compared with the count just before, as the loop runs twice. Detaching the copy must not
        // cause a second read.
        EXPECT_EQ(NamedPictures::readsFromStore(), readsBefore + 1);
        for (const QIcon* which : {&icon, static_cast<const QIcon*>(&copy)}) {
            EXPECT_EQ(which->actualSize(QSize(20, 20)), QSize(20, 20));
            for (const auto& [mode, colour] : {std::pair{QIcon::Normal, QColor(200, 0, 0)},
                                               std::pair{QIcon::Disabled, QColor(0, 0, 200)}}) {
                const QImage drawn = which->pixmap(QSize(20, 20), mode).toImage();
                ASSERT_EQ(drawn.size(), QSize(20, 20));
                // At half size the frame is 5 pixels wide and the hole runs from 5 to 14, so (2,
                // 2) lies on the frame and (10, 10) in the hole.
                const QColor edge = drawn.pixelColor(2, 2);
                EXPECT_EQ(edge.alpha(), 255);
                EXPECT_EQ(edge.rgb(), colour.rgb());
                EXPECT_EQ(drawn.pixelColor(10, 10).alpha(), 0) << "the hole stays a hole";
            }
        }
    }
    const QIcon broken = NamedPictures::templateIconNamed(QStringLiteral("broken"), palette);
    // A file with unusable content is noticed through its empty pixmap, while a name without a
    // file gives a null icon at once.
    EXPECT_TRUE(broken.pixmap(QSize(20, 20)).isNull());
    EXPECT_TRUE(NamedPictures::templateIconNamed(QStringLiteral("missing"), palette).isNull());
    NamedPictures::setRootForTesting(QString());
}

TEST(NamedPictures, MappedDrawingOfALargerSourceArea)
{
    // A 4 x 4 picture drawn with the source area 8 x 8 onto 8 x 8 covers only the top-left 4 x 4.
    QImage img(4, 4, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::blue);
    QImage canvas(10, 10, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter p(&canvas);
    // Source and target areas have equal sizes, so the scale is 1 and the picture lands on canvas
    // pixels 1 to 4. (4, 4) is its last pixel; (6, 6) is inside the target but beyond the picture
    // and must stay white, which it would not if the picture were stretched to fill; (0, 0) is
    // outside the target.
    NamedPictures::drawMapped(p, QPixmap::fromImage(img), QRectF(1, 1, 8, 8), QRectF(0, 0, 8, 8));
    p.end();
    EXPECT_EQ(canvas.pixelColor(2, 2), QColor(Qt::blue));
    EXPECT_EQ(canvas.pixelColor(4, 4), QColor(Qt::blue));
    EXPECT_EQ(canvas.pixelColor(6, 6), QColor(Qt::white));
    EXPECT_EQ(canvas.pixelColor(0, 0), QColor(Qt::white));
}

} // namespace
