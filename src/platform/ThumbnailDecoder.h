#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// Decodes a small picture of an image file, upright (the file's orientation applied) and no
// larger than maxSide on its longer side. Decoding stops at that size where the format allows
// (JPEG scales while it decodes), so a 24-megapixel photo never lands in memory whole.
// Safe to call from any thread. A file that is no readable image gives a null image.
namespace ThumbnailDecoder {

QImage decode(const QString& path, int maxSide);

// A picture held in memory (a preview embedded in another file), no larger than maxSide. Its
// own orientation is ignored: the file it came from decides how it is turned, and cameras do
// not always keep the two in step. Null when the bytes are no image Qt can read, or a JPEG cut
// short (it would show grey where its end is missing).
QImage decodeEmbedded(const QByteArray& bytes, int maxSide);

// The size a picture of `original` takes when its longer side becomes maxSide; pictures that
// are already small enough keep their size.
QSize boundedSize(QSize original, int maxSide);

} // namespace ThumbnailDecoder
