#include "app/NamedPictures.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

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
        EXPECT_EQ(p.deviceIndependentSize().toSize(), n.logicalSize);
    }
}

TEST(NamedPictures, LoadedOnceAndSharedMissingTriedAgain)
{
    QTemporaryDir dir;
    QFile svg(dir.filePath(QStringLiteral("add")));
    ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
    svg.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><rect width=\"10\" "
              "height=\"10\"/></svg>");
    svg.close();
    NamedPictures::setRootForTesting(dir.path());

    const QPixmap first = NamedPictures::add();
    const QPixmap second = NamedPictures::add();
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.cacheKey(), second.cacheKey());
    EXPECT_EQ(NamedPictures::readsFromStore(), 1);

    // Absent: none every time, and the store is asked each time.
    EXPECT_TRUE(NamedPictures::edit().isNull());
    EXPECT_TRUE(NamedPictures::edit().isNull());
    // Once it appears, the next call finds it.
    QFile::copy(dir.filePath(QStringLiteral("add")), dir.filePath(QStringLiteral("edit")));
    EXPECT_FALSE(NamedPictures::edit().isNull());
    EXPECT_EQ(NamedPictures::readsFromStore(), 2);
    NamedPictures::setRootForTesting(QString());
}

TEST(NamedPictures, TemplateTintKeepsShapeAndTakesColour)
{
    NamedPictures::setRootForTesting(QString());
    const QPixmap plus = NamedPictures::add();
    const QImage tinted = NamedPictures::tinted(plus, QColor(255, 0, 0)).toImage();
    const QImage original = plus.toImage();
    int opaque = 0;
    for (int y = 0; y < tinted.height(); ++y)
        for (int x = 0; x < tinted.width(); ++x) {
            const QColor c = tinted.pixelColor(x, y);
            EXPECT_EQ(c.alpha(), original.pixelColor(x, y).alpha());
            if (c.alpha() == 255) {
                ++opaque;
                EXPECT_EQ(c.red(), 255);
                EXPECT_EQ(c.green(), 0);
            }
        }
    EXPECT_GT(opaque, 20);
}

TEST(NamedPictures, MappedDrawingOfALargerSourceArea)
{
    // A 4 x 4 picture drawn with the source area 8 x 8 onto 8 x 8 covers only the top-left 4 x 4.
    QImage img(4, 4, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::blue);
    QImage canvas(10, 10, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter p(&canvas);
    NamedPictures::drawMapped(p, QPixmap::fromImage(img), QRectF(1, 1, 8, 8), QRectF(0, 0, 8, 8));
    p.end();
    EXPECT_EQ(canvas.pixelColor(2, 2), QColor(Qt::blue));
    EXPECT_EQ(canvas.pixelColor(4, 4), QColor(Qt::blue));
    EXPECT_EQ(canvas.pixelColor(6, 6), QColor(Qt::white));
    EXPECT_EQ(canvas.pixelColor(0, 0), QColor(Qt::white));
}

} // namespace
