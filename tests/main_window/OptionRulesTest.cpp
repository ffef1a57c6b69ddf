/*
 * Checks the rules behind the option pages: which boxes a ticked box clears, how a coordinate's
 * sign and its reference row follow each other, and which positions are accepted. The functions
 * under test take plain values and return plain values, so no window is needed and the tests can
 * run in any order. Most tests walk a table of cases with EXPECT checks, which let the remaining
 * rows run after a failure, and print the failing input.
 */
#include "main_window/OptionRules.h"

#include <gtest/gtest.h>

namespace {

TEST(OptionRules, AllBoxAndDetailBoxesExcludeEachOther)
{
    const QStringList copyDetails{QStringLiteral("SwitchCopyFileExif"), QStringLiteral("SwitchCopyFileIPTC"),
                                  QStringLiteral("SwitchCopyFileXMP"), QStringLiteral("SwitchCopyICCProfile"),
                                  QStringLiteral("SwitchCopyFileGPS")};
    const QStringList removeDetails{QStringLiteral("SwitchRemoveIPTC"), QStringLiteral("SwitchRemoveExif"),
                                    QStringLiteral("SwitchRemoveXMP"), QStringLiteral("SwitchRemoveICCProfile"),
                                    QStringLiteral("SwitchRemoveGPS"), QStringLiteral("SwitchRemoveDates"),
                                    QStringLiteral("SwitchRemoveMakernotes")};
    struct Case { const char* box; QStringList cleared; };
    // The lists are compared in order, so the order of the detail names above counts as well. The
    // rule works both ways: the box for everything clears its details, while a single detail
    // clears just the box for everything.
    const Case cases[] = {
        {"SwitchCopyFileMeta", copyDetails},
        {"SwitchRemoveAllMetadata", removeDetails},
        {"SwitchCopyFileXMP", {QStringLiteral("SwitchCopyFileMeta")}},
        {"SwitchCopyFileGPS", {QStringLiteral("SwitchCopyFileMeta")}},
        {"SwitchRemoveMakernotes", {QStringLiteral("SwitchRemoveAllMetadata")}},
        {"SwitchRemoveDates", {QStringLiteral("SwitchRemoveAllMetadata")}},
        // The change page's boxes have no such rule.
        {"SwitchChangeDates", {}},
        {"SwitchChangeGPS", {}},
        {"SwitchChangeDatesWithFileDate", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OptionRules::boxesClearedBy(QLatin1String(c.box)), c.cleared) << c.box;
}

TEST(OptionRules, ReferenceRowPutsInOrTakesOutTheSign)
{
    struct Case { const char* text; int row; const char* result; };
    // Row 1 takes out the first minus wherever it stands: "--12.5" becomes "-12.5" and "1-2"
    // becomes "12". Row 2 puts a minus in front unless the text already holds one, so "1-2" stays
    // and an empty text becomes "-". Row 0 changes nothing.
    const Case cases[] = {
        {"12.5", 2, "-12.5"}, {"-12.5", 1, "12.5"}, {"--12.5", 1, "-12.5"}, {"-12.5", 2, "-12.5"},
        {"12.5", 1, "12.5"},  {"-45", 0, "-45"},    {"45", 0, "45"},        {"", 2, "-"},
        {"", 1, ""},          {"1-2", 1, "12"},     {"1-2", 2, "1-2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OptionRules::textForReference(QLatin1String(c.text), c.row), QLatin1String(c.result)) << c.text << " " << c.row;
}

TEST(OptionRules, TextChoosesItsReference)
{
    struct Case { const char* text; int row; };
    // A minus at any place gives row 2, as "1-" shows; text without one gives row 1, even when it
    // is empty or no number.
    const Case cases[] = {{"-12.5", 2}, {"12.5", 1}, {"", 1}, {"1-", 2}, {"abc", 1}, {"--1", 2}};
    for (const Case& c : cases)
        EXPECT_EQ(OptionRules::referenceForText(QLatin1String(c.text)), c.row) << c.text;
}

TEST(OptionRules, GpsSetAcceptsOnlyPositionsInRange)
{
    struct Case { const char* lat; const char* lon; bool accepted; double latitude; double longitude; };
    // The two fields are read differently. Latitude must be a plain number as a whole, so "45N"
    // and "1e1" are refused; longitude takes the leading number, so "12.5E" gives 12.5 and "abc"
    // gives 0. Neither may be empty, and the limits 90 and 180 themselves still count as in range.
    const Case cases[] = {
        {" 45 ", "10", true, 45, 10},     {"90", "0", true, 90, 0},         {"90.5", "0", false, 0, 0},
        {"-90", "0", true, -90, 0},       {"-90.01", "0", false, 0, 0},     {"45N", "10", false, 0, 0},
        {"45", "abc", true, 45, 0},       {"45", "-180", true, 45, -180},   {"45", "180.1", false, 0, 0},
        {"45", "12.5E", true, 45, 12.5},  {"", "10", false, 0, 0},          {"45", "", false, 0, 0},
        {"abc", "10", false, 0, 0},       {"+12.25", " -7.5 ", true, 12.25, -7.5},
        {".5", "1.", true, 0.5, 1},       {"1e1", "0", false, 0, 0},        {" ", "0", false, 0, 0},
    };
    for (const Case& c : cases) {
        const auto request = OptionRules::gpsRequest(QLatin1String(c.lat), QLatin1String(c.lon));
        EXPECT_EQ(request.has_value(), c.accepted) << c.lat << " / " << c.lon;
        // A refused row has no numbers to compare; its zeros only fill the table.
        if (request && c.accepted) {
            EXPECT_DOUBLE_EQ(request->latitude, c.latitude) << c.lat;
            EXPECT_DOUBLE_EQ(request->longitude, c.longitude) << c.lon;
        }
    }
}

TEST(OptionRules, TextsHandedToTheMap)
{
    EXPECT_EQ(OptionRules::coordinateText(-12.5), QStringLiteral("-12.5"));
    EXPECT_EQ(OptionRules::coordinateText(45), QStringLiteral("45"));
    // Eight significant digits must survive; Qt's default of six would give 48.8588.
    EXPECT_EQ(OptionRules::coordinateText(48.858844), QStringLiteral("48.858844"));
    EXPECT_EQ(OptionRules::referenceLetter(QStringLiteral("S (south)")), QStringLiteral("S"));
    EXPECT_EQ(OptionRules::referenceLetter(QString()), QString());
}

} // namespace
