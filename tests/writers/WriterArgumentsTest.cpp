// Plain literals keep the case tables readable; the source is UTF-8, as QString reads them.
#undef QT_NO_CAST_FROM_ASCII

#include "batch/WriterArguments.h"

#include <gtest/gtest.h>

using namespace WriterArguments;

namespace {

// The starting point for the option tests. Both switches are set off by hand, so the tests do not
// depend on their defaults; for the other boxes the first check of each test shows that nothing is
// asked for yet.
MainWindowOptions nothingTicked()
{
    MainWindowOptions o;
    o.SwitchCopyFileMeta = false;
    o.SwitchRemoveAllMetadata = false;
    return o;
}

} // namespace

// The order of the arguments is fixed and does not follow the order of ticking: XMP is ticked
// first here and still comes last.
TEST(WriterArguments, CopyGroupsInBoxOrder)
{
    MainWindowOptions o = nothingTicked();
    EXPECT_TRUE(copyGroups(o).isEmpty());
    o.SwitchCopyFileXMP = true;
    EXPECT_EQ(copyGroups(o), QStringList{"-xmp:all"});
    o.SwitchCopyFileMeta = true;
    o.SwitchCopyFileGPS = true;
    o.SwitchCopyICCProfile = true;
    // The metadata box alone gives the first four groups, and the ICC, GPS and XMP boxes then add
    // their own. Groups covered twice are repeated, not merged, which is why "-icc_profile" and
    // "-xmp:all" each appear twice.
    EXPECT_EQ(copyGroups(o), (QStringList{"-exif:all", "-xmp:all", "-iptc:all", "-icc_profile", "-icc_profile",
                                          "-gps:all", "-xmp:all"}));
    // The groups must follow -TagsFromFile and its source, since ExifTool applies them to the
    // source named before them. The "--" ends the options, so what comes after it is read as a
    // file even if it begins with "-".
    EXPECT_EQ(copyCommand({"-overwrite_original"}, "/s/src.jpg", {"-xmp:all"}, "/t/-a.jpg"),
              (QStringList{"-overwrite_original", "-TagsFromFile", "/s/src.jpg", "-xmp:all", "--", "/t/-a.jpg"}));
}

// Eight boxes give nine arguments, because the dates box adds both "-AllDates=" and "-time:all=".
// Removing everything does not suppress the narrower boxes.
TEST(WriterArguments, RemoveGroupsInBoxOrder)
{
    MainWindowOptions o = nothingTicked();
    EXPECT_TRUE(removeGroups(o).isEmpty());
    o.SwitchRemoveAllMetadata = true;
    o.SwitchRemoveGPS = true;
    o.SwitchRemoveDates = true;
    o.SwitchRemoveExif = true;
    o.SwitchRemoveXMP = true;
    o.SwitchRemoveIPTC = true;
    o.SwitchRemoveICCProfile = true;
    o.SwitchRemoveMakernotes = true;
    EXPECT_EQ(removeGroups(o), (QStringList{"-all=", "-gps*=", "-AllDates=", "-time:all=", "-exif:all=", "-xmp:all=",
                                            "-iptc:all=", "-icc_profile:all=", "-MakerNotes:all="}));
}

// Only the form is checked, not the calendar: month 13 and 99:99:99 pass. A fraction of two digits
// passes and one of a single digit does not. The whole text must match, including a final newline,
// which a pattern ending in "$" could overlook, and digits of other scripts are refused.
TEST(WriterArguments, DateTexts)
{
    const struct
    {
        QString text;
        bool ok;
    } cases[] = {
        {"2021:03:07 14:05:09", true}, {"2021:03:07 14:05:09.25", true}, {"2021:13:31 99:99:99", true},
        {"2021:03:07 14:05:09.2", false}, {"2021:03:07 14:05:09 ", false}, {" 2021:03:07 14:05:09", false},
        {"", false}, {"2021-03-07 14:05:09", false}, {"2021:03:07 14:05:09\n", false},
        {QString::fromUtf8("٢٠٢١:03:07 14:05:09"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isDateText(c.text), c.ok) << c.text.toStdString();
}

// The limits belong to the range: 90.000 is still a latitude and 90.5 is only a longitude. A plus
// sign, a bare point at the end, blanks and exponents are refused for both. The two checks differ
// on a leading zero, as "05" shows.
TEST(WriterArguments, CoordinateTexts)
{
    const struct
    {
        QString text;
        bool latitude, longitude;
    } cases[] = {
        {"90", true, true},     {"-90", true, true},     {"90.000", true, true},  {"90.5", false, true},
        {"+45", false, false},  {"45.", false, false},   {" 45", false, false},   {"12.5", true, true},
        {"180", false, true},   {"-180.0", false, true}, {"5", true, true},       {"180.1", false, false},
        {"05", true, false},    {"", false, false},      {"1e2", false, false},   {"1.2.3", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isLatitudeText(c.text), c.latitude) << c.text.toStdString();
        EXPECT_EQ(isLongitudeText(c.text), c.longitude) << c.text.toStdString();
    }
}

// Only the first problem is reported, in the order date, latitude, longitude. All three fields
// start out bad and are put right one by one, so each step uncovers the next.
TEST(WriterArguments, ChangeChecksInOrder)
{
    MainWindowOptions o = nothingTicked();
    EXPECT_EQ(checkChange(o), ChangeProblem::None);
    o.SwitchChangeDates = true;
    o.TextFieldChangeToDate = "bad";
    o.SwitchChangeGPS = true;
    o.TextFieldLat = "91";
    o.TextFieldLon = "181";
    EXPECT_EQ(checkChange(o), ChangeProblem::Date);
    o.TextFieldChangeToDate = "2020:01:01 00:00:00";
    EXPECT_EQ(checkChange(o), ChangeProblem::Latitude); // the longitude is not looked at
    o.TextFieldLat = "12,5";                              // a decimal comma counts as a point
    EXPECT_EQ(checkChange(o), ChangeProblem::Longitude);
    // Read as -7.25, so the decimal comma holds for the longitude as well.
    o.TextFieldLon = "-7,25";
    EXPECT_EQ(checkChange(o), ChangeProblem::None);
    o.SwitchChangeDates = false;
    o.TextFieldChangeToDate = "bad"; // not read when its box is off
    EXPECT_EQ(checkChange(o), ChangeProblem::None);
}

// A coordinate is split into a reference taken from its sign and a number without sign: "-33,5"
// becomes South and 33.5, with the comma turned into a point. Longitude comes before latitude,
// each with its reference first.
TEST(WriterArguments, ChangeArguments)
{
    // Local time, as file dates are shown; the text made from it carries no zone.
    const QDateTime march7(QDate(2019, 3, 7), QTime(16, 4, 5), Qt::LocalTime);
    EXPECT_EQ(fileDateText(march7), "2019:03:07 16:04:05");

    MainWindowOptions o = nothingTicked();
    // A file date is handed in, but without its box it adds nothing.
    EXPECT_TRUE(changeArguments(o, march7).isEmpty());

    o.SwitchChangeDates = true;
    o.TextFieldChangeToDate = "2021:03:07 14:05:09.25";
    // Both date boxes may be on together; the typed date then comes first and the file's date
    // second.
    o.SwitchChangeDatesWithFileDate = true;
    o.SwitchChangeGPS = true;
    o.TextFieldLat = "-33,5";
    o.TextFieldLon = "151.2";
    o.PopupMenuLatRef = "N (north)"; // out of step with the sign: the sign decides
    o.PopupMenuLonRef = "";          // blank row: never an empty reference
    EXPECT_EQ(changeArguments(o, march7),
              (QStringList{"-AllDates=2021:03:07 14:05:09.25", "-AllDates=2019:03:07 16:04:05",
                           "-EXIF:GPSLongitudeRef=East", "-EXIF:GPSLongitude=151.2\"", "-EXIF:GPSLatitudeRef=South",
                           "-EXIF:GPSLatitude=33.5\""}));

    o.TextFieldLat = "48.1";
    o.TextFieldLon = "-0.5";
    // Skips the two date arguments, whose boxes are still on. The signs are now the other way
    // round, so the remaining two directions, West and North, are covered.
    const QStringList gps = changeArguments(o, march7).mid(2);
    EXPECT_EQ(gps, (QStringList{"-EXIF:GPSLongitudeRef=West", "-EXIF:GPSLongitude=0.5\"", "-EXIF:GPSLatitudeRef=North",
                                "-EXIF:GPSLatitude=48.1\""}));
}
