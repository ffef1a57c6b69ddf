#pragma once

#include "app/ExifDataNodes.h"
#include "info/GpsTexts.h"

#include <QString>

// The one reader of the tools' text in the application. The per-file and single-view
// information windows and both editors' reading threads turn a file's listings into rows with
// these two functions, so every window shows the same rows for the same file:
//
//   NodeList rows; GpsTexts gps;
//   const QString group = ListingParser::ParseGroupedListing(exiftoolText, path, rows, gps);
//   ListingParser::ParseMediaInfoListing(mediaInfoText, path, rows, group);
//
// Pure functions over text: no process, no settings, safe on any thread. Rows are appended to
// the given list (earlier rows keep their places) and each new row's ID is its index in that
// list, so a copy of a row (a displayed row, a search result) finds its way back by ID.
namespace ListingParser {

// ExifTool's "-g" listing. Group headings ("---- EXIF ----") become upper-case heading rows;
// ExifTool's own group, File, JFIF and PrintIM give no rows (but ExifTool's "Error" line for a
// file it cannot read does, with an empty group); "use -b option" placeholders and ExifTool's
// own "Warning" tag are dropped (a camera's "Blur Warning" stays). The five GPS rows rewrite "deg" to "°" and fill `gps`.
// Returns the current group at the end of the text (for the MediaInfo listing that follows).
QString ParseGroupedListing(const QString& text, const QString& filePath, NodeList& rows, GpsTexts& gps);

// MediaInfo's default listing. Section lines become the seven " (MEDIAINFO)" headings; a field
// line is split at its first colon only. Lines before the first section stay in `currentGroup`.
void ParseMediaInfoListing(const QString& text, const QString& filePath, NodeList& rows,
                           const QString& currentGroup);

// "GPS Latitude" -> "GPS Latitude" text of `gps`, or nullptr for every other name. Exposed so
// readers that add GPS rows of their own keep the same texts in step.
QString* gpsTextFor(const QString& tagName, GpsTexts& gps);
// ExifTool's "deg" word as a degree sign: "48 deg 51' 29.18\" N" -> "48° 51' 29.18\" N".
QString withDegreeSigns(const QString& value);

} // namespace ListingParser
