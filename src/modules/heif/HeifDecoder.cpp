/*
 * Opens a file with libheif and turns it into a QImage whose sides do not exceed maxSide. decode
 * asks usableThumbnail for a small embedded picture first and falls back to the primary image when
 * there is none or it does not decode. The owning pointers free every libheif object on each early
 * return.
 */
#include "modules/heif/HeifDecoder.h"

#include "platform/ModuleTables.h"

#include "platform/RegularFile.h"

#include <QFile>

#include <libheif/heif.h>

#include <memory>
#include <vector>

namespace {

struct ContextFree { void operator()(heif_context* c) const { heif_context_free(c); } };
struct HandleFree { void operator()(heif_image_handle* h) const { heif_image_handle_release(h); } };
struct ImageFree { void operator()(heif_image* i) const { heif_image_release(i); } };
using Context = std::unique_ptr<heif_context, ContextFree>;
using Handle = std::unique_ptr<heif_image_handle, HandleFree>;
using Image = std::unique_ptr<heif_image, ImageFree>;

int longerSide(const heif_image_handle* handle)
{
    return qMax(heif_image_handle_get_width(handle), heif_image_handle_get_height(handle));
}

QImage decoded(const heif_image_handle* handle)
{
    heif_image* raw = nullptr;
    // Interleaved RGBA puts all channels in one plane at four bytes a pixel, which the stride
    // check and the QImage format below rely on.
    if (heif_decode_image(handle, &raw, heif_colorspace_RGB, heif_chroma_interleaved_RGBA, nullptr).code != heif_error_Ok)
        return {};
    const Image image(raw);
    int stride = 0;
    const uint8_t* plane = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    const int width = heif_image_get_width(image.get(), heif_channel_interleaved);
    const int height = heif_image_get_height(image.get(), heif_channel_interleaved);
    if (!plane || width <= 0 || height <= 0 || stride < width * 4)
        return {};
    // The QImage only wraps libheif's pixels, which are freed with image on return, so the copy
    // has to be made here.
    return QImage(plane, width, height, stride, QImage::Format_RGBA8888).copy();
}

// A thumbnail under half the size asked for would show blurred; the primary image is worth
// its longer decode then.
Handle usableThumbnail(const heif_image_handle* primary, int maxSide)
{
    const int count = heif_image_handle_get_number_of_thumbnails(primary);
    if (count <= 0)
        return {};
    std::vector<heif_item_id> ids(static_cast<size_t>(count));
    heif_image_handle_get_list_of_thumbnail_IDs(primary, ids.data(), count);
    Handle best;
    for (const heif_item_id id : ids) {
        heif_image_handle* raw = nullptr;
        if (heif_image_handle_get_thumbnail(primary, id, &raw).code != heif_error_Ok)
            continue;
        Handle candidate(raw);
        // For a maxSide of 256, a thumbnail 120 long is skipped (240 is less than 256) and one 128
        // long is kept.
        if (longerSide(candidate.get()) * 2 < maxSide)
            continue;
        // The smallest of those big enough wins, as it decodes fastest.
        if (!best || longerSide(candidate.get()) < longerSide(best.get()))
            best = std::move(candidate);
    }
    return best;
}

} // namespace

namespace HeifDecoder {

QImage decode(const QString& path, int maxSide)
{
    if (maxSide < 1 || !RegularFile::isRegular(path))
        return {};
    const Context context(heif_context_alloc());
    if (!context || heif_context_read_from_file(context.get(), QFile::encodeName(path).constData(), nullptr).code != heif_error_Ok)
        return {};
    heif_image_handle* rawPrimary = nullptr;
    if (heif_context_get_primary_image_handle(context.get(), &rawPrimary).code != heif_error_Ok)
        return {};
    // Declared after the context, so it is released before it.
    const Handle primary(rawPrimary);

    QImage image;
    if (const Handle thumbnail = usableThumbnail(primary.get(), maxSide))
        image = decoded(thumbnail.get());
    // Also reached when a thumbnail was found but could not be decoded.
    if (image.isNull())
        image = decoded(primary.get());
    if (image.isNull())
        return {};
    // Only shrinks: 4032 x 3024 becomes 256 x 192 for a maxSide of 256, while a smaller picture
    // keeps its size.
    if (image.width() > maxSide || image.height() > maxSide)
        image = image.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace HeifDecoder

QUORVEL_MODULE(DecoderModuleTable, DecoderModuleKind, &HeifDecoder::decode)
