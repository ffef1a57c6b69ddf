#include "modules/video/VideoFrameDecoder.h"

#include "platform/ModuleTables.h"

#include "platform/RegularFile.h"

#include <QFile>
#include <QFileInfo>

#include <libffmpegthumbnailer/videothumbnailer.h>

extern "C" {
#include <libavutil/log.h>
}

#include <mutex>
#include <vector>

namespace {

constexpr int SeekPercentage = 10;

// FFmpeg describes every fault of a broken file on stderr; a browser over a folder of damaged
// videos would fill the terminal with them.
void silenceFfmpeg()
{
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

} // namespace

namespace VideoFrameDecoder {

QImage decode(const QString& path, int maxSide)
{
    if (maxSide < 1 || !RegularFile::isRegular(path))
        return {};
    silenceFfmpeg();
    // FFmpeg reads "name:rest" as a protocol (pipe:, http:); an absolute path never is one.
    const std::string file = QFile::encodeName(QFileInfo(path).absoluteFilePath()).toStdString();
    try {
        ffmpegthumbnailer::VideoThumbnailer thumbnailer(maxSide, false, true, 90, false);
        thumbnailer.setSeekPercentage(SeekPercentage);
        thumbnailer.setPreferEmbeddedMetadata(false);
        thumbnailer.setLogCallback([](ThumbnailerLogLevel, const std::string&) {});
        std::vector<uint8_t> rgb;
        const ffmpegthumbnailer::VideoFrameInfo info = thumbnailer.generateThumbnail(file, Rgb, rgb);
        if (info.width <= 0 || info.height <= 0 || rgb.size() < size_t(info.width) * size_t(info.height) * 3)
            return {};
        QImage image = QImage(rgb.data(), info.width, info.height, info.width * 3, QImage::Format_RGB888).copy();
        if (image.width() > maxSide || image.height() > maxSide)
            image = image.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return image;
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace VideoFrameDecoder

QUORVEL_MODULE(DecoderModuleTable, DecoderModuleKind, &VideoFrameDecoder::decode)
