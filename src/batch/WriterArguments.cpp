/*
 * Translates the main window's options into ExifTool argument lists and checks the typed values
 * first. The group and change functions turn ticked boxes into arguments, and the command
 * functions put these between the output arguments and the "--" that precedes the file.
 * checkChange has to pass before changeArguments is used, because the latter formats dates and
 * coordinates without testing them again. The functions keep no state apart from the compiled
 * patterns.
 */
#include "batch/WriterArguments.h"

#include <QRegularExpression>

namespace WriterArguments {

namespace {

// Replaces the first comma only: "12,5" becomes "12.5", while "1,2,3" becomes "1.2,3", which the
// coordinate patterns then refuse.
QString withPoint(const QString& text)
{
    QString t = text;
    const qsizetype comma = t.indexOf(QLatin1Char(','));
    if (comma >= 0)
        t[comma] = QLatin1Char('.');
    return t;
}

bool isNegative(const QString& fieldText)
{
    return fieldText.startsWith(QLatin1Char('-'));
}

} // namespace

// Boxes add up without removing duplicates, so a group can appear twice when the metadata box is
// ticked together with a single one.
QStringList copyGroups(const MainWindowOptions& o)
{
    QStringList groups;
    if (o.SwitchCopyFileMeta)
        groups << QStringLiteral("-exif:all") << QStringLiteral("-xmp:all") << QStringLiteral("-iptc:all")
               << QStringLiteral("-icc_profile");
    if (o.SwitchCopyFileExif)
        groups << QStringLiteral("-exif:all");
    if (o.SwitchCopyICCProfile)
        groups << QStringLiteral("-icc_profile");
    if (o.SwitchCopyFileGPS)
        groups << QStringLiteral("-gps:all");
    if (o.SwitchCopyFileIPTC)
        groups << QStringLiteral("-iptc:all");
    if (o.SwitchCopyFileXMP)
        groups << QStringLiteral("-xmp:all");
    return groups;
}

// The order matters: the source is the value of -TagsFromFile, and the groups after it select what
// is copied from it. Without any group ExifTool would take this as a request for all tags. After
// "--" a target whose name starts with a dash is still read as a file.
QStringList copyCommand(const QStringList& outputArguments, const QString& source, const QStringList& groups,
                        const QString& target)
{
    return outputArguments + QStringList{QStringLiteral("-TagsFromFile"), source} + groups
           + QStringList{QStringLiteral("--"), target};
}

// An empty value after "=" makes ExifTool delete the tag or group. An empty list means that no box
// is ticked.
QStringList removeGroups(const MainWindowOptions& o)
{
    QStringList groups;
    if (o.SwitchRemoveAllMetadata)
        groups << QStringLiteral("-all=");
    if (o.SwitchRemoveGPS)
        groups << QStringLiteral("-gps*=");
    if (o.SwitchRemoveDates)
        groups << QStringLiteral("-AllDates=") << QStringLiteral("-time:all=");
    if (o.SwitchRemoveExif)
        groups << QStringLiteral("-exif:all=");
    if (o.SwitchRemoveXMP)
        groups << QStringLiteral("-xmp:all=");
    if (o.SwitchRemoveIPTC)
        groups << QStringLiteral("-iptc:all=");
    if (o.SwitchRemoveICCProfile)
        groups << QStringLiteral("-icc_profile:all=");
    if (o.SwitchRemoveMakernotes)
        groups << QStringLiteral("-MakerNotes:all=");
    return groups;
}

QStringList writeCommand(const QStringList& outputArguments, const QStringList& arguments, const QString& file)
{
    return outputArguments + arguments + QStringList{QStringLiteral("--"), file};
}

QStringList listingCommand(const QString& file)
{
    return {QStringLiteral("-g"), QStringLiteral("--"), file};
}

// [0-9] rather than \d: \d would take digits of other scripts, which ExifTool does not read.
bool isDateText(const QString& text)
{
    // Anchored, so surrounding spaces or other text fail. The fraction is optional but has exactly
    // two digits: "2024:05:01 12:30:00.25" matches, the same text ending in ".5" does not.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("[0-9]{4}:[0-9]{2}:[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}(\\.[0-9]{2})?")));
    return pattern.match(text).hasMatch();
}

bool isLatitudeText(const QString& text)
{
    // The first branch covers 0 to 89 with any decimals, the second allows 90 with zeros only:
    // "89.99" and "90.0" match, "90.1" and "+5" do not. A point needs a digit on both sides.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("-?([0-8]?[0-9](\\.[0-9]+)?|90(\\.0+)?)")));
    if (!pattern.match(text).hasMatch())
        return false;
    const double value = text.toDouble();
    return value >= -90.0 && value <= 90.0;
}

bool isLongitudeText(const QString& text)
{
    // Three ranges make up the whole degrees: 0 to 99, 100 to 179, and 180 with zeros only. So
    // "179.9" matches and "180.5" does not.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("(-?(([1-9]?[0-9]|1[0-7][0-9])(\\.[0-9]+)?|180(\\.0+)?))")));
    if (!pattern.match(text).hasMatch())
        return false;
    const double value = text.toDouble();
    return value >= -180.0 && value <= 180.0;
}

// Reports the first problem found, in the order date, latitude, longitude. Fields whose box is not
// ticked are not looked at, so they may hold anything.
ChangeProblem checkChange(const MainWindowOptions& o)
{
    if (o.SwitchChangeDates && !isDateText(o.TextFieldChangeToDate))
        return ChangeProblem::Date;
    if (o.SwitchChangeGPS) {
        if (!isLatitudeText(withPoint(o.TextFieldLat)))
            return ChangeProblem::Latitude;
        if (!isLongitudeText(withPoint(o.TextFieldLon)))
            return ChangeProblem::Longitude;
    }
    return ChangeProblem::None;
}

QString fileDateText(const QDateTime& date)
{
    return date.toLocalTime().toString(QStringLiteral("yyyy:MM:dd HH:mm:ss"));
}

QString coordinateValue(const QString& fieldText)
{
    QString value = withPoint(fieldText);
    if (isNegative(value))
        value.remove(0, 1);
    return value + QLatin1Char('"');
}

// Only a leading minus counts, so zero and an empty text give North.
QString latitudeReference(const QString& fieldText)
{
    return isNegative(fieldText) ? QStringLiteral("South") : QStringLiteral("North");
}

QString longitudeReference(const QString& fieldText)
{
    return isNegative(fieldText) ? QStringLiteral("West") : QStringLiteral("East");
}

QStringList changeArguments(const MainWindowOptions& o, const QDateTime& fileDate)
{
    QStringList arguments;
    if (o.SwitchChangeDates)
        arguments << QStringLiteral("-AllDates=") + o.TextFieldChangeToDate;
    if (o.SwitchChangeDatesWithFileDate)
        arguments << QStringLiteral("-AllDates=") + fileDateText(fileDate);
    if (o.SwitchChangeGPS) {
        // Each coordinate goes out together with its reference, so a sign left over from earlier
        // metadata cannot remain beside the new number.
        arguments << QStringLiteral("-EXIF:GPSLongitudeRef=") + longitudeReference(o.TextFieldLon)
                  << QStringLiteral("-EXIF:GPSLongitude=") + coordinateValue(o.TextFieldLon)
                  << QStringLiteral("-EXIF:GPSLatitudeRef=") + latitudeReference(o.TextFieldLat)
                  << QStringLiteral("-EXIF:GPSLatitude=") + coordinateValue(o.TextFieldLat);
    }
    return arguments;
}

} // namespace WriterArguments
