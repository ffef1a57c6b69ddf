/*
 * Takes the preview out of a raw file with LibRaw, decodes it as JPEG or as plain pixels, shrinks
 * it and turns it upright. The preview's bytes belong to the LibRaw object, which therefore has to
 * outlive the decoding.
 */
#include "modules/raw/RawPreviewDecoder.h"

#include "platform/ModuleTables.h"

#include "platform/ImageOrientation.h"
#include "platform/RegularFile.h"
#include "platform/ThumbnailDecoder.h"

#include <QFile>

#include <libraw/libraw.h>

#include <memory>

namespace {

QImage bitmapPreview(const libraw_thumbnail_t& thumb)
{
    const int width = thumb.twidth;
    const int height = thumb.theight;
    const int colours = thumb.tcolors;
    if (width <= 0 || height <= 0 || (colours != 1 && colours != 3))
        return {};
    // The pixels must fit the buffer: 160 x 120 in three colours needs 57600 bytes. The product is
    // taken in 64 bits so that it cannot overflow an int.
    if (qint64(width) * height * colours > qint64(thumb.tlength))
        return {};
    // Rows are packed without padding, so the stride is given; QImage would otherwise expect rows
    // aligned to four bytes.
    const QImage view(reinterpret_cast<const uchar*>(thumb.thumb), width, height, width * colours,
                      colours == 3 ? QImage::Format_RGB888 : QImage::Format_Grayscale8);
    return view.copy();
}

} // namespace

namespace RawPreviewDecoder {

QImage decode(const QString& path, int maxSide)
{
    if (maxSide < 1 || !RegularFile::isRegular(path))
        return {};
    // LibRaw's processor holds several megabytes of tables: on the heap, not on a worker's stack.
    auto raw = std::make_unique<LibRaw>();
    if (raw->open_file(QFile::encodeName(path).constData()) != LIBRAW_SUCCESS)
        return {};
    if (raw->unpack_thumb() != LIBRAW_SUCCESS)
        return {};
    const libraw_thumbnail_t& thumb = raw->imgdata.thumbnail;
    if (!thumb.thumb || thumb.tlength == 0)
        return {};
    QImage image;
    if (thumb.tformat == LIBRAW_THUMBNAIL_JPEG)
        // Decoded at the size wanted where JPEG allows (it scales while decoding).
        image = ThumbnailDecoder::decodeEmbedded(QByteArray::fromRawData(thumb.thumb, qsizetype(thumb.tlength)), maxSide);
    else if (thumb.tformat == LIBRAW_THUMBNAIL_BITMAP)
        image = bitmapPreview(thumb);
    // A preview in another format also ends here.
    if (image.isNull())
        return {};
    if (image.width() > maxSide || image.height() > maxSide)
        image = image.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Turning comes last, on fewer pixels; a quarter turn swaps two sides that are both within
    // maxSide already.
    return ImageOrientation::applied(image, ImageOrientation::fromLibRawFlip(raw->imgdata.sizes.flip));
}

} // namespace RawPreviewDecoder

QUORVEL_MODULE(DecoderModuleTable, DecoderModuleKind, &RawPreviewDecoder::decode)
