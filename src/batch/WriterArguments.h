#pragma once

#include "batch/MainWindowOptions.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// The ExifTool arguments of the four batch writers, built from the main window's options.
// Every element reaches ExifTool as one argument; file paths follow "--".
namespace WriterArguments {

// Copy page, in the order of its boxes. The ICC profile is named without ":all": inside
// -TagsFromFile ExifTool copies nothing for "-icc_profile:all".
QStringList copyGroups(const MainWindowOptions& options);
QStringList copyCommand(const QStringList& outputArguments, const QString& source, const QStringList& groups,
                        const QString& target);

// Remove page, in the order of its boxes.
QStringList removeGroups(const MainWindowOptions& options);

// output option, the operation's arguments, "--", the file.
QStringList writeCommand(const QStringList& outputArguments, const QStringList& arguments, const QString& file);

// The grouped listing of one file.
QStringList listingCommand(const QString& file);

// Change page checks, made before anything is written.
enum class ChangeProblem { None, Date, Latitude, Longitude };
ChangeProblem checkChange(const MainWindowOptions& options);
bool isDateText(const QString& text);
bool isLatitudeText(const QString& text);  // after a decimal comma was read as a point
bool isLongitudeText(const QString& text);

// The file-date text: "YYYY:MM:DD HH:MM:SS", 24-hour local time.
QString fileDateText(const QDateTime& date);

// A coordinate as it is written: the number without its sign, a decimal comma as a point, and
// the closing double quote; the reference comes from the sign.
QString coordinateValue(const QString& fieldText);
QString latitudeReference(const QString& fieldText);  // "North" / "South"
QString longitudeReference(const QString& fieldText); // "East" / "West"

// The change arguments; fileDate is only read when the file-date box is ticked.
QStringList changeArguments(const MainWindowOptions& options, const QDateTime& fileDate);

} // namespace WriterArguments
