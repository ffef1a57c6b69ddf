// The rows' texts drawn from what was measured once must be the pixels drawText gives for the
// cut-down text, whether the entry was just made or found again.
#include "info/InfoListView.h"
#include "info/InfoRowDelegate.h"
#include "info/InfoRowModel.h"
#include "info/RowPainting.h"
#include "info/RowTextCache.h"
#include "info/SingleViewRowDelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Both ways of painting start from the same white image, so a difference between two results comes
// from the text alone. A new QImage has undefined pixels until it is filled.
QImage blank(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// What the rows were painted with before any text was kept: cut down and drawn anew each time.
QImage byDrawText(QSize size, const QFont& font, const QRect& area, const QString& text)
{
    QImage image = blank(size);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(QColor(30, 30, 30));
    p.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, RowPainting::elided(QFontMetrics(font), text, area.width()));
    return image;
}

// Font, pen and area have to match byDrawText exactly, or the images would differ for reasons that
// have nothing to do with the cache. Calls with the same row compete for the same kept entry.
QImage byCache(RowTextCache& cache, QSize size, const QFont& font, const QRect& area, const QString& text, int row = 0)
{
    QImage image = blank(size);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(QColor(30, 30, 30));
    cache.draw(&p, row, RowPainting::ValueText, area, QFontMetrics(font), text);
    return image;
}

QFont pointFont(qreal points)
{
    QFont font = QApplication::font();
    font.setPointSizeF(points);
    return font;
}

// Every text goes through row 0 twice. The first call meets an entry made for another text or
// width and has to replace it; the second can use what was just kept. A stale entry would show the
// previous text's pixels.
TEST(RowTextCache, DrawsWhatDrawTextDrawsColdAndWarmAtEveryWidth)
{
    const QString longValue = QStringLiteral(
        "A very long description that goes on and on, so that the value column has to cut it off near its right edge");
    // 180,000 characters, of which the widest area can show only a small part.
    const QString huge = QStringLiteral("abcdefgh ").repeated(20000);
    const QString texts[] = {
        QStringLiteral("Short"),
        longValue,
        huge,
        QString(),
        QStringLiteral("trailing blanks   "),
        QStringLiteral("  leading blanks"),
        QStringLiteral("Ünïcödé — ½ ° 日本語のテキスト"),
        QStringLiteral("שלום עולם mixed with Latin"),
        QStringLiteral("مرحبا بالعالم"),
        QStringLiteral("tab\tand\nnew line"),
        QStringLiteral("x"),
        QStringLiteral("A&B <b>not markup</b>"),
    };
    QFont heading = RowPainting::headingFont(QApplication::font());
    QFont pixels = QApplication::font();
    pixels.setPixelSize(13);
    const QFont fonts[] = {QApplication::font(), heading, pointFont(10.5), pixels, pointFont(22)};
    // The widths go from 455 pixels down to a single one, where not even one letter fits.
    const QRect areas[] = {QRect(287, 1, 455, 22), QRect(33, 2, 246, 20), QRect(10, 3, 60, 18), QRect(5, 0, 1, 24)};
    const QSize size(760, 26);

    for (const QFont& font : fonts) {
        // One cache serves all areas and texts of a font, so entries are really replaced. A change
        // of font within one cache is left to the next test.
        RowTextCache cache;
        for (const QRect& area : areas) {
            for (const QString& text : texts) {
                SCOPED_TRACE(font.toString().toStdString() + " | " + std::to_string(area.width()) + " | " +
                             text.left(40).toStdString());
                const QImage expected = byDrawText(size, font, area, text);
                EXPECT_EQ(byCache(cache, size, font, area, text), expected) << "measured now";
                EXPECT_EQ(byCache(cache, size, font, area, text), expected) << "kept from before";
            }
        }
    }
}

TEST(RowTextCache, MeasuresARowAgainOnlyWhenItsTextWidthOrFontChanged)
{
    RowTextCache cache;
    const QFont font = QApplication::font();
    const QSize size(400, 24);
    const QRect area(10, 0, 200, 24);
    QString value = QStringLiteral("Canon EOS 5D Mark IV");

    byCache(cache, size, font, area, value);
    byCache(cache, size, font, area, value);
    EXPECT_EQ(cache.measured(), 1);

    // Another record with the same characters (a copy of the row after a search) is no change.
    const QString sameCharacters = QString::fromUtf8(value.toUtf8());
    // The round trip through UTF-8 makes a string with storage of its own, so the cache has to
    // compare characters and not the identity of the string.
    byCache(cache, size, font, area, sameCharacters);
    EXPECT_EQ(cache.measured(), 1);

    struct Change
    {
        const char* what;
        QFont font;
        QRect area;
        QString text;
    };
    QFont bold = font;
    bold.setBold(true);
    // The steps build on each other, and each differs from the one before in a single point: first
    // the text, then the width from 200 to 80, then the font. The count therefore goes 2, 3, 4.
    const Change changes[] = {
        {"another value in the row", font, area, QStringLiteral("Nikon D850")},
        {"a narrower column", font, QRect(10, 0, 80, 24), QStringLiteral("Nikon D850")},
        {"another font", bold, QRect(10, 0, 80, 24), QStringLiteral("Nikon D850")},
    };
    int measured = 1;
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        const QImage shown = byCache(cache, size, c.font, c.area, c.text);
        EXPECT_EQ(cache.measured(), ++measured);
        EXPECT_EQ(shown, byDrawText(size, c.font, c.area, c.text));
    }

    // Another row is measured for itself.
    byCache(cache, size, font, area, value, 1);
    EXPECT_EQ(cache.measured(), measured + 1);
}

TEST(RowTextCache, StaysBoundedOverManyRows)
{
    RowTextCache cache;
    const QFont font = QApplication::font();
    // Paints three times as many different rows as the cache may hold. Each is new, so the number
    // of measurements must equal the number of rows while the size stays within the limit.
    for (int row = 0; row < 3 * RowTextCache::MaxEntries; ++row)
        byCache(cache, QSize(300, 24), font, QRect(0, 0, 300, 24), QString::number(row), row);
    EXPECT_LE(cache.size(), RowTextCache::MaxEntries);
    EXPECT_EQ(cache.measured(), 3 * RowTextCache::MaxEntries);
}

} // namespace
