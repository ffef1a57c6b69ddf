/*
 * Draws outlined text by rendering it once into an image and copying that image at later paints.
 * draw() gets the image from picture() and places it by its stored offset. The cache owns the
 * pictures, so a returned pointer must be used before another insertion can evict it.
 */
#include "platform/HaloText.h"

#include <QPainter>
#include <QPainterPath>
#include <QPaintDevice>

#include <cmath>

HaloText& HaloText::shared()
{
    static HaloText text;
    return text;
}

void HaloText::draw(QPainter& painter, const QPointF& baseline, const QString& text, const QColor& ink,
                    const QColor& halo)
{
    if (text.isEmpty())
        return;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const Picture* p = picture(text, painter.font(), ink, halo, ratio);
    if (!p)
        return;
    // Whole device pixels: a picture drawn between them would be resampled and blur.
    const QPointF at = baseline + p->offset;
    // At ratio 2 an x of 10.3 becomes round(20.6) / 2 = 10.5, which is device pixel 21.
    const QPointF snapped(std::round(at.x() * ratio) / ratio, std::round(at.y() * ratio) / ratio);
    painter.drawImage(snapped, p->image);
}

HaloText::Picture* HaloText::picture(const QString& text, const QFont& font, const QColor& ink, const QColor& halo,
                                     qreal ratio)
{
    // Whatever changes the pixels has to be in the key, or a stale picture would be drawn. The
    // text stands last because it may itself contain the separator.
    const QString key = font.key() + QLatin1Char('|') + QString::number(ink.rgba(), 16) + QLatin1Char('|')
                      + QString::number(halo.rgba(), 16) + QLatin1Char('|') + QString::number(ratio) + QLatin1Char('|')
                      + text;
    if (Picture* found = m_pictures.object(key))
        return found;

    QPainterPath path;
    path.addText(QPointF(0, 0), font, text);
    const QRectF bounds = path.boundingRect().adjusted(-HaloWidth, -HaloWidth, HaloWidth, HaloWidth);
    // Rounding outwards keeps the edges from being cut: 1.2 to 5.5 covers pixels 1 to 6.
    const QRect pixels(QPoint(int(std::floor(bounds.left() * ratio)), int(std::floor(bounds.top() * ratio))),
                       QPoint(int(std::ceil(bounds.right() * ratio)), int(std::ceil(bounds.bottom() * ratio))));
    if (pixels.isEmpty())
        return nullptr;
    auto* made = new Picture;
    made->image = QImage(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    made->image.fill(Qt::transparent);
    made->offset = QPointF(pixels.left() / ratio, pixels.top() / ratio);
    {
        QPainter painter(&made->image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(ratio, ratio);
        painter.translate(-made->offset);
        // The stroke is centred on the outline, so half its width shows outside the letters. The
        // ink is painted afterwards and covers the inner half.
        painter.setPen(QPen(halo, HaloWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawPath(path);
    }
    // Set only after painting, since the painter above was scaled by hand; set earlier, the ratio
    // would apply twice.
    made->image.setDevicePixelRatio(ratio);
    ++m_built;
    const int cost = int(std::max<qsizetype>(1, made->image.sizeInBytes() / 1024));
    // The cache takes ownership here and deletes a picture it cannot hold, so made must not be
    // used after this call.
    if (!m_pictures.insert(key, made, cost))
        return nullptr; // larger than the whole cache: never drawn
    return m_pictures.object(key);
}
