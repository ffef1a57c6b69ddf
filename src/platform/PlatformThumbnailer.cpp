/*
 * Makes a small picture of a file by sorting it into a kind and running that kind's decoder under
 * a time limit. pictureOf() tries Qt's reader first except for raw files, while thumbnail() goes
 * straight to the decoders. Both end in thumbnailOfKind(), which gives a raw file without a
 * picture a second attempt through the preview reader.
 */
#include "platform/PlatformThumbnailer.h"

#include "platform/DecoderModules.h"
#include "platform/EmbeddedPreviews.h"
#include "platform/ProcessStop.h"
#include "platform/RegularFile.h"
#include "platform/ThumbnailDecoder.h"
#include "platform/TimeLimitedDecode.h"

#include <QMimeDatabase>
#include <QSet>

namespace {

bool isHeif(const QMimeType& type)
{
    static const QSet<QString> names{
        QStringLiteral("image/heif"), QStringLiteral("image/heic"), QStringLiteral("image/heif-sequence"),
        QStringLiteral("image/heic-sequence"), QStringLiteral("image/avif"), QStringLiteral("image/avif-sequence")};
    if (names.contains(type.name()))
        return true;
    // The MIME database gives a type one main name and lists its other names as aliases, so a
    // match on either counts.
    const QStringList aliases = type.aliases();
    for (const QString& alias : aliases) {
        if (names.contains(alias))
            return true;
    }
    return false;
}

} // namespace

PlatformThumbnailer::PlatformThumbnailer()
{
    using DecoderModules::Library;
    const auto module = [](Library library) {
        return [library](const QString& path, int maxSide) { return DecoderModules::decode(library, path, maxSide); };
    };
    setDecoder(Kind::Raw, module(Library::LibRaw));
    setDecoder(Kind::Heif, module(Library::LibHeif));
    setDecoder(Kind::Pdf, module(Library::Poppler));
    setDecoder(Kind::Video, module(Library::FFmpeg));
    setPreviewReader(&EmbeddedPreviews::read);
}

const PlatformThumbnailer& PlatformThumbnailer::standard()
{
    static const PlatformThumbnailer thumbnailer;
    return thumbnailer;
}

PlatformThumbnailer::Kind PlatformThumbnailer::kindOf(const QString& path)
{
    // Checked before the MIME look-up, which may open the file to read its content.
    if (!RegularFile::isRegular(path))
        return Kind::Other;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    // Every camera raw format is a kind of dcraw file in the shared MIME database.
    if (type.inherits(QStringLiteral("image/x-dcraw")))
        return Kind::Raw;
    if (isHeif(type))
        return Kind::Heif;
    if (type.inherits(QStringLiteral("application/pdf")))
        return Kind::Pdf;
    if (type.name().startsWith(QLatin1String("video/")))
        return Kind::Video;
    return Kind::Other;
}

void PlatformThumbnailer::setDecoder(Kind kind, Decoder decoder)
{
    // The array holds one slot per Kind. A kind added without enlarging it would make at() throw.
    m_decoders.at(size_t(kind)) = std::move(decoder);
}

QImage PlatformThumbnailer::thumbnail(const QString& path, int maxSide) const
{
    return maxSide < 1 ? QImage() : thumbnailOfKind(kindOf(path), path, maxSide);
}

QImage PlatformThumbnailer::thumbnailOfKind(Kind kind, const QString& path, int maxSide) const
{
    if (kind == Kind::Other)
        return {};
    // One limit for the whole answer, however many roads it takes.
    const ProcessStop deadline(m_timeLimit);
    QImage image;
    // The lambda holds copies of the decoder and path, so the work does not depend on this object
    // or the caller's arguments.
    if (const Decoder& decoder = m_decoders.at(size_t(kind)))
        image = TimeLimitedDecode::run([decoder, path, maxSide] { return decoder(path, maxSide); }, m_timeLimit);
    // A decoder that fails after 1500 of 4000 ms leaves about 2500 to the preview reader; one that
    // uses up the limit leaves it no turn.
    if (image.isNull() && kind == Kind::Raw && m_previewReader && !deadline.stopped())
        image = m_previewReader(path, maxSide, deadline);
    return image;
}

QImage PlatformThumbnailer::pictureOf(const QString& path, int maxSide) const
{
    // kindOf() cannot stand in for this test: it answers Other for a FIFO and for an ordinary PNG
    // alike.
    if (maxSide < 1 || !RegularFile::isRegular(path))
        return {};
    const Kind kind = kindOf(path);
    if (kind != Kind::Raw) {
        const QImage image = ThumbnailDecoder::decode(path, maxSide);
        if (!image.isNull())
            return image;
    }
    return thumbnailOfKind(kind, path, maxSide);
}
