#include "platform/ThumbnailDecoder.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>

namespace ThumbnailDecoder {

namespace {

QImage readBounded(QImageReader& reader, int maxSide)
{
    // The reader's size is the stored one; the scaled size is applied before the orientation
    // turns the picture, so it is computed on the stored size.
    const QSize stored = reader.size();
    const QSize target = boundedSize(stored, maxSide);
    if (target.isValid() && target != stored)
        reader.setScaledSize(target);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    // Formats that cannot report their size up front are scaled after decoding.
    if (image.width() > maxSide || image.height() > maxSide)
        image = image.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace

QSize boundedSize(QSize original, int maxSide)
{
    if (original.isEmpty() || maxSide <= 0)
        return {};
    if (original.width() <= maxSide && original.height() <= maxSide)
        return original;
    return original.scaled(maxSide, maxSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

QImage decode(const QString& path, int maxSide)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    reader.setDecideFormatFromContent(true);
    return readBounded(reader, maxSide);
}

namespace {

// A JPEG cut short in its picture data still decodes, the missing part grey. Its end marker
// tells: it closes every whole JPEG, followed at most by some padding, and never occurs inside
// the picture data, which is all a cut one ends with.
bool isCutShortJpeg(const QByteArray& bytes)
{
    if (!bytes.startsWith("\xFF\xD8"))
        return false;
    constexpr qsizetype Tail = 4096;
    const qsizetype from = std::max<qsizetype>(2, bytes.size() - Tail);
    return bytes.indexOf("\xFF\xD9", from) < 0;
}

} // namespace

QImage decodeEmbedded(const QByteArray& bytes, int maxSide)
{
    if (bytes.isEmpty() || maxSide <= 0 || isCutShortJpeg(bytes))
        return {};
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    return readBounded(reader, maxSide);
}

} // namespace ThumbnailDecoder
