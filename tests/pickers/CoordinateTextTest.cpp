/*
 * Runs tables of texts and numbers through the coordinate conversions in both directions, decimal
 * and degrees, minutes, seconds, and then through the two structures built on them. GpsHandOver
 * splits a signed position into unsigned texts plus references, and GpsEntry joins texts and
 * references into a signed position again. A reference, where one applies, decides the sign.
 * Reading is lenient in numberOf, which falls back to 0, and strict in typedPosition, which gives
 * no value at all.
 */
#include "pickers/CoordinateText.h"
#include "pickers/GpsHandOver.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace CoordinateText;

namespace {

// The tables hold degree signs, which take two bytes in UTF-8. Read byte by byte they would become
// two characters and match nothing.
QString q(const char* s)
{
    return QString::fromUtf8(s);
}

TEST(CoordinateText, NumberOfATextTakesTheNumberItStartsWith)
{
    // Reading starts at the very first character and stops at the first one that does not fit:
    // "12abc" gives 12, " 3" gives 0 because of its blank, and "1e5" gives 1 since exponents are
    // not read. A text with no number at its start counts as 0.
    struct Case { const char* text; double value; };
    const Case cases[] = {
        {"22'", 22},     {"-", 0},          {"", 0},         {"12abc", 12}, {"-33.8688", -33.8688},
        {"+4.5", 4.5},   {"abc", 0},        {".5", 0.5},     {"7.", 7},     {"1e5", 1},
        {" 3", 0},       {"151.2093", 151.2093},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(numberOf(q(c.text)), c.value) << c.text;
}

TEST(CoordinateText, NumbersAreWrittenInFixedPointWithoutTrailingZeros)
{
    // Small values must not turn into exponent form, so 0.00001 is written out. A value too small
    // to show loses its sign as well: -1e-12 and -0.0 both give "0", never "-0". NaN is written as
    // "0" too.
    struct Case { double value; const char* text; };
    const Case cases[] = {
        {45, "45"},          {-33.8688, "-33.8688"}, {0.00001, "0.00001"}, {-0.00001, "-0.00001"},
        {1e-12, "0"},        {-1e-12, "0"},          {0, "0"},             {-0.0, "0"},
        {151.2093, "151.2093"}, {180, "180"},        {-90, "-90"},         {12.5, "12.5"},
        {NAN, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(numberText(c.value), q(c.text)) << c.value;
}

TEST(CoordinateText, DegreesMinutesSecondsOfADecimalValue)
{
    // Worked for 151.2093: the fraction 0.2093 times 60 is 12.558, so 12 minutes, and 0.558 times
    // 60 leaves 33.48 seconds. Rounding has to carry upwards, which is why a value just below 11
    // becomes a full 11 degrees.
    struct Case { double value; const char* text; };
    const Case cases[] = {
        {45, "45° 0' 0\""},
        {151.2093, "151° 12' 33.48\""},
        {48.85837, "48° 51' 30.132\""},
        {-33.8688, "33° 52' 7.68\""},   // the sign goes into the reference, not the text
        {-0.5, "0° 30' 0\""},
        {0, "0° 0' 0\""},
        {90, "90° 0' 0\""},
        {-180, "180° 0' 0\""},
        {10.99999999999999, "11° 0' 0\""}, // never 60 seconds
        {0.00001, "0° 0' 0.036\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dmsText(c.value), q(c.text)) << c.value;
}

TEST(CoordinateText, DegreesTextsReadBackToTheirValue)
{
    // The parts add up as degrees + minutes / 60 + seconds / 3600. A leading minus covers the
    // whole sum: "-33 52 7.68" is -33.8688, whereas applying it to the degrees alone would give
    // -32.1312. Only a number standing alone keeps its decimals as degrees.
    struct Case { const char* text; double value; };
    const Case cases[] = {
        {"47 deg 22' 11.52\" N", 47 + 22 / 60.0 + 11.52 / 3600},
        {"47° 22' 11.52\"", 47 + 22 / 60.0 + 11.52 / 3600},
        {"8 deg 32' 19.44\"", 8 + 32 / 60.0 + 19.44 / 3600},
        {"47.9 22.7 10", 47 + 22 / 60.0 + 10 / 3600.0}, // degrees and minutes count whole
        {"47.5", 47.5},                                  // a plain decimal stays itself
        {"12 30", 12.5},
        {"-33 52 7.68", -(33 + 52 / 60.0 + 7.68 / 3600)},
        {"0 deg 0' 0\"", 0},
        {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(dmsValue(q(c.text)), c.value, 1e-12) << c.text;
    // What dmsText writes reads back to the value.
    for (double v : {48.85837, 151.2093, 0.00001, 89.999999, 35.02107})
        EXPECT_NEAR(dmsValue(dmsText(v)), v, 1e-9) << v;
}

TEST(CoordinateText, ReferencesForceTheSignAndComeFromIt)
{
    // The reference overrides the sign the value came with, so -33.8688 with "north" turns
    // positive. Case does not matter. An empty reference, or one of the other axis, leaves the
    // value as it is: "West" on a latitude keeps 12, and "S" on a longitude keeps -8.5.
    struct Case { double value; const char* ref; Axis axis; double result; };
    const Case cases[] = {
        {33.8688, "South", Axis::Latitude, -33.8688}, {-33.8688, "South", Axis::Latitude, -33.8688},
        {-33.8688, "north", Axis::Latitude, 33.8688}, {8.5, "West", Axis::Longitude, -8.5},
        {8.5, "EAST", Axis::Longitude, 8.5},          {-8.5, "S", Axis::Longitude, -8.5},
        {-8.5, "", Axis::Longitude, -8.5},            {12, "West", Axis::Latitude, 12},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(applyReference(c.value, q(c.ref), c.axis), c.result) << c.ref;
    EXPECT_EQ(referenceWord(-1, Axis::Latitude), q("South"));
    EXPECT_EQ(referenceWord(0, Axis::Latitude), q("North"));
    // A value this close to zero is written as "0", so its reference has to be that of zero, not
    // West.
    EXPECT_EQ(referenceWord(-1e-12, Axis::Longitude), q("East"));
    EXPECT_EQ(referenceWord(-0.5, Axis::Longitude), q("West"));
    // Row 2 stands for the negative side, row 1 for zero and the positive side.
    EXPECT_EQ(referenceRow(-0.5), 2);
    EXPECT_EQ(referenceRow(0), 1);
}

TEST(CoordinateText, TypedCoordinatesMustBeNumbersWithinRange)
{
    // Blanks around the number are allowed and the limits themselves are valid, so " -90 " and
    // "180" pass while 90.0001 fails. The whole text has to be a number: "12abc", which numberOf
    // reads as 12, is refused here, and so is a decimal comma.
    struct Case { const char* lat; const char* lon; bool ok; };
    const Case cases[] = {
        {"48.85", "2.35", true},  {" -90 ", "180", true}, {"90", "-180", true}, {"0", "0", true},
        {"90.0001", "0", false},  {"0", "180.5", false},  {"-91", "0", false},  {"abc", "2", false},
        {"12abc", "2", false},    {"-", "2", false},      {"", "2", false},     {"1e5", "2", false},
        {"48,85", "2", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(typedPosition(q(c.lat), q(c.lon)).has_value(), c.ok) << c.lat << " " << c.lon;
}

TEST(GpsHandOver, EveryQuadrantGivesUnsignedTextsAndTheReferencesOfTheSigns)
{
    // One position fills all the fields. For -33.8688 the text is "33.8688", the row 2, the
    // reference "South" and the long form 33° 52' 7.68", none of them with a minus. Zero counts as
    // North and East.
    struct Case {
        double lat, lon;
        const char *latText, *lonText;
        int latRow, lonRow;
        const char *latDms, *lonDms, *latRef, *lonRef;
    };
    const Case cases[] = {
        {48.85837, 2.2945, "48.85837", "2.2945", 1, 1, "48° 51' 30.132\"", "2° 17' 40.2\"", "North", "East"},
        {-33.8688, 151.2093, "33.8688", "151.2093", 2, 1, "33° 52' 7.68\"", "151° 12' 33.48\"", "South", "East"},
        {40.7128, -74.006, "40.7128", "74.006", 1, 2, "40° 42' 46.08\"", "74° 0' 21.6\"", "North", "West"},
        {-22.9068, -43.1729, "22.9068", "43.1729", 2, 2, "22° 54' 24.48\"", "43° 10' 22.44\"", "South", "West"},
        {0, 0, "0", "0", 1, 1, "0° 0' 0\"", "0° 0' 0\"", "North", "East"},
        {-90, 180, "90", "180", 2, 1, "90° 0' 0\"", "180° 0' 0\"", "South", "East"},
        {0.00001, -0.00001, "0.00001", "0.00001", 1, 2, "0° 0' 0.036\"", "0° 0' 0.036\"", "North", "West"},
    };
    for (const Case& c : cases) {
        const GpsHandOver h = GpsHandOver::of(c.lat, c.lon);
        EXPECT_EQ(h.latitudeText, q(c.latText));
        EXPECT_EQ(h.longitudeText, q(c.lonText));
        EXPECT_EQ(h.latitudeRow, c.latRow);
        EXPECT_EQ(h.longitudeRow, c.lonRow);
        EXPECT_EQ(h.latitudeDms, q(c.latDms));
        EXPECT_EQ(h.longitudeDms, q(c.lonDms));
        EXPECT_EQ(h.latitudeRef, q(c.latRef));
        EXPECT_EQ(h.longitudeRef, q(c.lonRef));
    }
}

TEST(GpsEntry, AnOpenersPositionInBothModes)
{
    // Mode 0 reads degrees, minutes and seconds, mode 1 reads decimals, and mode 2 is refused even
    // with good texts. An empty text is refused rather than taken as 0. The range is checked on
    // the combined value, so 90° 30' fails as 90.5 although its degrees alone would pass.
    struct Case { const char *lat, *lon, *latRef, *lonRef; int mode; bool ok; double la, lo; };
    const Case cases[] = {
        {"47 deg 22' 11.52\"", "8 deg 32' 19.44\"", "North", "West", 0, true, 47.3698666666667, -8.5387333333333},
        {"47° 22' 11.52\"", "8° 32' 19.44\"", "north", "east", 0, true, 47.3698666666667, 8.5387333333333},
        {"33 deg 52' 7.68\"", "151 deg 12' 33.48\"", "South", "East", 0, true, -33.8688, 151.2093},
        {"-33.8688", "151.2093", "S", "E", 1, true, -33.8688, 151.2093},
        {"33.8688", "151.2093", "South", "", 1, true, -33.8688, 151.2093},
        {"-33.8688", "151.2093", "South", "", 1, true, -33.8688, 151.2093},
        {"", "151", "N", "E", 1, false, 0, 0},
        {"10", "", "N", "E", 1, false, 0, 0},
        {"10", "20", "N", "E", 2, false, 0, 0},
        {"95", "20", "", "", 1, false, 0, 0},
        {"10", "181", "", "", 1, false, 0, 0},
        {"90 deg 30' 0\"", "10 deg 0' 0\"", "North", "East", 0, false, 0, 0}, // 90.5 is no latitude
        {"-91", "10", "", "", 1, false, 0, 0},
    };
    for (const Case& c : cases) {
        const auto e = GpsEntry::of(q(c.lat), q(c.lon), q(c.latRef), q(c.lonRef), c.mode);
        // A mismatch has to end the test here, because the lines below read the position. In
        // refused rows la and lo are only fillers.
        ASSERT_EQ(e.has_value(), c.ok) << c.lat;
        if (!e)
            continue;
        EXPECT_NEAR(e->latitude, c.la, 1e-9) << c.lat;
        EXPECT_NEAR(e->longitude, c.lo, 1e-9) << c.lon;
    }
}

} // namespace
