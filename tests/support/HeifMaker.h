#pragma once

// Writes real HEIC files with libheif's own HEVC encoder, the way a phone stores its pictures:
// optionally a small thumbnail beside the primary image, optionally an orientation (irot/imir
// boxes) that a viewer must apply. Header-only because the benchmarks use it too.

#include <QFile>
#include <QImage>
#include <QString>

#include <libheif/heif.h>

#include <cstring>

namespace HeifMaker {

// `orientation` as in EXIF (1 upright, 6 shown turned a quarter clockwise...); thumbnailSide 0
// stores no thumbnail.
inline bool write(const QString& path, const QImage& picture, int thumbnailSide = 0, int orientation = 1)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    heif_image* image = nullptr;
    if (heif_image_create(rgb.width(), rgb.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image).code)
        return false;
    heif_image_add_plane(image, heif_channel_interleaved, rgb.width(), rgb.height(), 8);
    int stride = 0;
    uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(plane + y * stride, rgb.constScanLine(y), size_t(rgb.width()) * 3);

    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    bool ok = heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder).code == heif_error_Ok;
    if (ok) {
        heif_encoder_set_lossy_quality(encoder, 80);
        heif_encoding_options* options = heif_encoding_options_alloc();
        options->image_orientation = heif_orientation(orientation);
        heif_image_handle* handle = nullptr;
        ok = heif_context_encode_image(context, image, encoder, options, &handle).code == heif_error_Ok;
        if (ok && thumbnailSide > 0) {
            heif_image_handle* thumbnail = nullptr;
            ok = heif_context_encode_thumbnail(context, image, handle, encoder, options, thumbnailSide, &thumbnail).code
                == heif_error_Ok;
            if (thumbnail)
                heif_image_handle_release(thumbnail);
        }
        if (handle)
            heif_image_handle_release(handle);
        heif_encoding_options_free(options);
        heif_encoder_release(encoder);
    }
    if (ok)
        ok = heif_context_write_to_file(context, QFile::encodeName(path).constData()).code == heif_error_Ok;
    heif_context_free(context);
    heif_image_release(image);
    return ok;
}

} // namespace HeifMaker
