#pragma once

#include <QImage>
#include <QString>

#include <array>
#include <chrono>
#include <functional>

class ProcessStop;

// The desktop's thumbnail of a file Qt cannot read as an image: a raw camera file's embedded
// preview, a HEIF picture, a PDF's first page, a frame of a video. Each kind has its decoder (a
// library of the platform, in a module opened on the first file of its kind; see DecoderModules),
// and every decode runs under a time limit: a file that makes its
// library hang is given up and ends at the caller's next step (the file's icon). A raw the raw
// library gives no picture of is asked of ExifTool next (its embedded previews), within what is
// left of the same limit.
// Safe to call from any thread; callers are workers, never the GUI thread.
class PlatformThumbnailer
{
public:
    enum class Kind { Other, Raw, Heif, Pdf, Video };
    using Decoder = std::function<QImage(const QString& path, int maxSide)>;
    // Reads a file's embedded previews; gives up once `stop` says so.
    using PreviewReader = std::function<QImage(const QString& path, int maxSide, const ProcessStop& stop)>;

    static constexpr std::chrono::milliseconds DefaultTimeLimit{4000};

    // The decoders of the platform's libraries; no module is opened before its first file.
    PlatformThumbnailer();
    // The one every caller of the program shares.
    static const PlatformThumbnailer& standard();

    // What the file is, from its name and, where that says nothing, its first bytes.
    static Kind kindOf(const QString& path);

    void setDecoder(Kind kind, Decoder decoder);
    // The second road for raw files; none leaves them at the raw library's answer.
    void setPreviewReader(PreviewReader reader) { m_previewReader = std::move(reader); }
    void setTimeLimit(std::chrono::milliseconds limit) { m_timeLimit = limit; }
    std::chrono::milliseconds timeLimit() const { return m_timeLimit; }

    // The platform's thumbnail alone, no larger than maxSide; null when the kind has none, the
    // library refused the file, or it ran past the time limit.
    QImage thumbnail(const QString& path, int maxSide) const;

    // The picture of a file: the image itself where Qt reads it, failing that the platform's
    // thumbnail. Raw files go to their preview first: Qt's TIFF reader takes a raw for a TIFF
    // and shows a stamp-sized thumbnail or the undeveloped sensor data.
    // Null for anything that is not a regular file (a FIFO would block the reading thread).
    QImage pictureOf(const QString& path, int maxSide) const;

private:
    QImage thumbnailOfKind(Kind kind, const QString& path, int maxSide) const;

    std::array<Decoder, 5> m_decoders;
    PreviewReader m_previewReader;
    std::chrono::milliseconds m_timeLimit = DefaultTimeLimit;
};
