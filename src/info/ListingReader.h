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
// themselves, since the settings belong to the GUI thread.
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

// Runs ExifTool to its end and parses its output, then (when includeMediaInfo, or by default
// Settings::current().showMediaInfoData read after ExifTool has finished) MediaInfo; the two
// never run at once. Only the tools' output streams are read: their error streams never mix
// into values. A tool that prints nothing adds no rows.
// A stop token (Manner::Blocking) kills the running tool and skips the rest.
Reading read(const QString& path, ToolRunner::Manner manner, std::optional<bool> includeMediaInfo = std::nullopt,
             const ProcessStop* stop = nullptr);

} // namespace ListingReader
