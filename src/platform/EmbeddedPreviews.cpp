/*
 * One ExifTool run lists the embedded pictures with their byte sizes and the orientation; further
 * runs extract candidates one at a time for decoding. The argument builders and the parser belong
 * together: the parser understands the line form the listing arguments ask for, and the
 * group-qualified tag it returns goes straight into the extraction arguments. The stop token is
 * handed to each run and also checked between them.
 */
#include "platform/EmbeddedPreviews.h"

#include "platform/ImageOrientation.h"
#include "platform/ProcessStop.h"
#include "platform/ThumbnailDecoder.h"
#include "platform/ToolRunner.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

const QStringList& previewTags()
{
    static const QStringList tags{QStringLiteral("PreviewImage"), QStringLiteral("JpgFromRaw"),
                                  QStringLiteral("OtherImage"), QStringLiteral("ThumbnailImage")};
    return tags;
}

} // namespace

namespace EmbeddedPreviews {

QStringList listingArguments(const QString& absolutePath)
{
    // The parser relies on these: -a keeps tags of the same name from several groups, -G1 puts the
    // exact group before each, and -n prints the orientation as a number instead of words.
    QStringList arguments{QStringLiteral("-args"), QStringLiteral("-a"), QStringLiteral("-G1"), QStringLiteral("-n")};
    for (const QString& tag : previewTags())
        arguments << QLatin1Char('-') + tag;
    arguments << QStringLiteral("-Orientation") << QStringLiteral("--") << absolutePath;
    return arguments;
}

QStringList extractArguments(const QString& tag, const QString& absolutePath)
{
    return {QStringLiteral("-b"), QLatin1Char('-') + tag, QStringLiteral("--"), absolutePath};
}

Listing parseListing(const QByteArray& output)
{
    // -GROUP:PreviewImage=(Binary data 16877 bytes, use -b option to extract)
    // -GROUP:Orientation=6
    static const QRegularExpression preview(
        QStringLiteral("^-([A-Za-z0-9_-]+:(?:PreviewImage|JpgFromRaw|OtherImage|ThumbnailImage))"
                       "=\\(Binary data (\\d{1,15}) bytes"));
    // A value outside 1 to 8 does not match and leaves the orientation at 1, upright.
    static const QRegularExpression orientation(QStringLiteral("^-([A-Za-z0-9_-]+):Orientation=([1-8])$"));
    Listing listing;
    bool fromIfd0 = false;
    bool anyOrientation = false;
    const QList<QByteArray> lines = output.split('\n');
    for (QByteArray line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        const QString text = QString::fromUtf8(line);
        if (const QRegularExpressionMatch m = preview.match(text); m.hasMatch()) {
            // The pattern admits at most 15 digits, so the conversion cannot overflow.
            const qint64 bytes = m.captured(2).toLongLong();
            if (bytes > 0 && bytes <= LargestPreviewBytes)
                listing.previews.append({m.captured(1), bytes});
            continue;
        }
        if (const QRegularExpressionMatch m = orientation.match(text); m.hasMatch()) {
            // For example SubIFD 1, then IFD0 6, then SubIFD1 8 gives 6: the first is taken
            // provisionally, IFD0 replaces it, and nothing replaces IFD0.
            const bool ifd0 = m.captured(1) == u"IFD0";
            // The raw's main directory speaks for the file; another one only where it is silent.
            if (!fromIfd0 && (ifd0 || !anyOrientation)) {
                listing.orientation = m.captured(2).toInt();
                fromIfd0 = ifd0;
                anyOrientation = true;
            }
        }
    }
    // Byte size stands in for picture size, which is unknown until decoding. Equal sizes keep the
    // order of the listing.
    std::stable_sort(listing.previews.begin(), listing.previews.end(),
                     [](const Preview& a, const Preview& b) { return a.bytes < b.bytes; });
    return listing;
}

QImage read(const QString& path, int maxSide, const ProcessStop& stop)
{
    if (maxSide < 1 || path.isEmpty())
        return {};
    // The running ExifTool takes its paths from an argument file: they must not look like options.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const ProcessResult listed =
        ToolRunner::run(Tool::ExifTool, listingArguments(absolute), ToolRunner::Manner::Blocking,
                        OutputChannels::Separate, &stop);
    if (!listed.started || listed.killed || listed.crashed || stop.stopped())
        return {};
    const Listing listing = parseListing(listed.standardOutput);

    QImage best;
    for (const Preview& preview : listing.previews) {
        if (stop.stopped())
            return {};
        // The tag still carries its group, so this asks for that one picture and not its namesakes
        // elsewhere in the file.
        const ProcessResult extracted =
            ToolRunner::run(Tool::ExifTool, extractArguments(preview.tag, absolute), ToolRunner::Manner::Blocking,
                            OutputChannels::Separate, &stop);
        if (!extracted.started || extracted.killed || extracted.crashed)
            continue;
        const QImage image = ThumbnailDecoder::decodeEmbedded(extracted.standardOutput, maxSide);
        if (image.isNull())
            continue; // a stub or a damaged preview: a larger one may still do
        // With maxSide 256, a picture decoded at 160x120 becomes the best so far and the loop goes
        // on; one at 256x192 then replaces it (49152 pixels against 19200) and ends the loop.
        const bool coversSize = std::max(image.width(), image.height()) >= maxSide;
        if (best.isNull() || qint64(image.width()) * image.height() > qint64(best.width()) * best.height())
            best = image;
        // Larger ones only cost more to pass and decode.
        if (coversSize)
            break;
    }
    if (best.isNull())
        return {};
    // Turned last, so only the picture kept pays for it. Quarter turns change neither the longer
    // side nor the area compared above.
    return ImageOrientation::applied(best, listing.orientation);
}

} // namespace EmbeddedPreviews
