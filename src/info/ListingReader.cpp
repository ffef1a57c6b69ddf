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

Reading read(const QString& path, ToolRunner::Manner manner, std::optional<bool> includeMediaInfo,
             const ProcessStop* stop)
{
    Reading reading;
    // ExifTool and MediaInfo would wait on a FIFO until someone writes into it, and a device
    // never ends; neither holds metadata to show.
    // A missing file is ExifTool's to report.
    if (QFileInfo::exists(path) && !RegularFile::isRegular(path)) {
        reading.failureText = QFileInfo(path).fileName() + QStringLiteral(" is not a regular file.");
        return reading;
    }
    const ProcessResult listing =
        ToolRunner::run(Tool::ExifTool, groupedListingArguments(path), manner, OutputChannels::Separate, stop);
    if (listing.killed) {
        reading.exifToolStarted = listing.started;
        reading.stopped = true;
        return reading;
    }
    reading.exifToolStarted = listing.started;
    reading.failureText = failureWorthShowing(Tool::ExifTool, listing);
    const QString group =
        ListingParser::ParseGroupedListing(listing.outputText(), path, reading.nodes, reading.gps);
    reading.exifToolRowCount = reading.nodes.size();

    const bool wantMediaInfo = includeMediaInfo ? *includeMediaInfo : Settings::current().showMediaInfoData;
    if (!wantMediaInfo)
        return reading;
    const ProcessResult media =
        ToolRunner::run(Tool::MediaInfo, mediaInfoArguments(path), manner, OutputChannels::Separate, stop);
    reading.mediaInfoRun = media.started;
    if (media.killed) {
        reading.stopped = true;
        return reading;
    }
    ListingParser::ParseMediaInfoListing(media.outputText(), path, reading.nodes, group);
    return reading;
}

} // namespace ListingReader
