#include "info/ListingReader.h"

#include "app/Settings.h"
#include "info/ListingParser.h"
#include "platform/RegularFile.h"

#include <QFileInfo>

namespace {

// The locator tells the user about a missing tool once per run; everything else that keeps a
// tool from starting is the caller's to show.
QString failureWorthShowing(Tool tool, const ProcessResult& result)
{
    if (result.started)
        return {};
    if (result.errorText == ToolLocator::missingMessage(tool))
        return {};
    return result.errorText.isEmpty() ? ToolLocator::toolName(tool) + QStringLiteral(" could not be started.")
                                      : result.errorText;
}

// ExifTool and MediaInfo would wait on a FIFO until someone writes into it, and a device never
// ends; neither holds metadata to show. A missing file is ExifTool's to report.
bool isSpecialFile(const QString& path)
{
    return QFileInfo::exists(path) && !RegularFile::isRegular(path);
}

} // namespace

namespace ListingReader {

QStringList groupedListingArguments(const QString& path)
{
    return {QStringLiteral("-g"), QStringLiteral("--"), path};
}

QStringList mediaInfoArguments(const QString& path)
{
    // Without the option MediaInfo reads IMG_0001.JPG beside IMG_0002.JPG... as the frames of
    // one image sequence and reports the whole series as a video stream.
    return {QStringLiteral("--File_TestContinuousFileNames=0"),
            path.startsWith(u'-') ? QFileInfo(path).absoluteFilePath() : path};
}

ExifToolListing readExifTool(const QString& path, ToolRunner::Manner manner, const ProcessStop* stop)
{
    ExifToolListing half;
    if (isSpecialFile(path)) {
        half.notRegularFile = true;
        half.failureText = QFileInfo(path).fileName() + QStringLiteral(" is not a regular file.");
        return half;
    }
    const ProcessResult listing =
        ToolRunner::run(Tool::ExifTool, groupedListingArguments(path), manner, OutputChannels::Separate, stop);
    half.started = listing.started;
    if (listing.killed) {
        half.stopped = true;
        return half;
    }
    half.failureText = failureWorthShowing(Tool::ExifTool, listing);
    half.lastGroup = ListingParser::ParseGroupedListing(listing.outputText(), path, half.nodes, half.gps);
    return half;
}

MediaInfoListing readMediaInfo(const QString& path, ToolRunner::Manner manner, const ProcessStop* stop)
{
    MediaInfoListing half;
    if (isSpecialFile(path))
        return half;
    const ProcessResult media =
        ToolRunner::run(Tool::MediaInfo, mediaInfoArguments(path), manner, OutputChannels::Separate, stop);
    half.run = media.started;
    half.stopped = media.killed;
    if (!half.stopped)
        half.text = media.outputText();
    return half;
}

Reading combine(ExifToolListing exifTool, const std::optional<MediaInfoListing>& mediaInfo, const QString& path)
{
    Reading reading;
    reading.exifToolStarted = exifTool.started;
    reading.failureText = std::move(exifTool.failureText);
    reading.nodes = std::move(exifTool.nodes);
    reading.gps = exifTool.gps;
    reading.exifToolRowCount = reading.nodes.size();
    reading.stopped = exifTool.stopped;
    if (reading.stopped || !mediaInfo)
        return reading;
    reading.mediaInfoRun = mediaInfo->run;
    if (mediaInfo->stopped) {
        reading.stopped = true;
        return reading;
    }
    ListingParser::ParseMediaInfoListing(mediaInfo->text, path, reading.nodes, exifTool.lastGroup);
    return reading;
}

Reading read(const QString& path, ToolRunner::Manner manner, std::optional<bool> includeMediaInfo,
             const ProcessStop* stop)
{
    ExifToolListing exifTool = readExifTool(path, manner, stop);
    if (exifTool.stopped || exifTool.notRegularFile)
        return combine(std::move(exifTool), std::nullopt, path);
    const bool wantMediaInfo = includeMediaInfo ? *includeMediaInfo : Settings::current().showMediaInfoData;
    if (!wantMediaInfo)
        return combine(std::move(exifTool), std::nullopt, path);
    return combine(std::move(exifTool), readMediaInfo(path, manner, stop), path);
}

} // namespace ListingReader
