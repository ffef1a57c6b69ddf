#pragma once

#include "app/ExifDataNodes.h"
#include "info/GpsTexts.h"
#include "platform/ToolRunner.h"

#include <QString>
#include <QStringList>

#include <optional>

// Runs the two listings of one file and parses them into rows (ListingParser). The per-file
// information window calls read() on the GUI thread with Manner::Yielding (events keep being
// served in 5 ms steps while a tool runs; the caller checks that it still exists afterwards);
// the editors' reading threads call it with Manner::Blocking and pass includeMediaInfo
// themselves, since the settings belong to the GUI thread. The two halves are open too, for a
// reader that runs them side by side on two threads (ListingReadAhead): combine() gives the rows
// read() would have given.
namespace ListingReader {

// The grouped listing: exiftool -g -- <path>.
QStringList groupedListingArguments(const QString& path);
// MediaInfo's listing of the one file asked for, never a numbered series it belongs to:
// mediainfo --File_TestContinuousFileNames=0 <path> (a path that could pass for an option is
// made absolute).
QStringList mediaInfoArguments(const QString& path);

struct Reading
{
    NodeList nodes;            // every row, in reading order; ID == index
    GpsTexts gps;
    bool exifToolStarted = false;
    bool mediaInfoRun = false; // MediaInfo was asked for and could be started
    qsizetype exifToolRowCount = 0; // the first rows of `nodes` are ExifTool's, the rest MediaInfo's
    bool stopped = false;           // the stop token ended the reading; the rows are incomplete
    // What the user must be told when ExifTool could not be run at all (or was not run: the
    // path is not a regular file); empty when it ran, or when the tool locator has already told
    // the user that the tool is missing.
    QString failureText;
};

// ExifTool's half: its rows, parsed, and the group its listing ended in.
struct ExifToolListing
{
    NodeList nodes;
    GpsTexts gps;
    QString lastGroup;
    bool started = false;
    bool stopped = false;
    bool notRegularFile = false; // nothing was run (see failureText)
    QString failureText;         // as Reading::failureText
};

// MediaInfo's half: its text, parsed only once ExifTool's last group is known.
struct MediaInfoListing
{
    QString text;
    bool run = false;     // it could be started
    bool stopped = false;
};

// Runs ExifTool to its end and parses its output, then (when includeMediaInfo, or by default
// Settings::current().showMediaInfoData read after ExifTool has finished) MediaInfo; the two
// never run at once. Only the tools' output streams are read: their error streams never mix
// into values. A tool that prints nothing adds no rows.
// A stop token (Manner::Blocking) kills the running tool and skips the rest.
Reading read(const QString& path, ToolRunner::Manner manner, std::optional<bool> includeMediaInfo = std::nullopt,
             const ProcessStop* stop = nullptr);

// The halves of read(). Neither runs a tool on a path that is not a regular file (a FIFO would
// keep it waiting): ExifTool's half then says so in failureText, MediaInfo's is not run.
ExifToolListing readExifTool(const QString& path, ToolRunner::Manner manner, const ProcessStop* stop = nullptr);
MediaInfoListing readMediaInfo(const QString& path, ToolRunner::Manner manner, const ProcessStop* stop = nullptr);
// The rows of both halves, numbered on from ExifTool's; without a MediaInfo half, ExifTool's alone.
Reading combine(ExifToolListing exifTool, const std::optional<MediaInfoListing>& mediaInfo, const QString& path);

} // namespace ListingReader
