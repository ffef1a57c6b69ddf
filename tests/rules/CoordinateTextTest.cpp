/*
 * Checks the conversions between a coordinate's number, its decimal or degrees text and its
 * compass word. The tests walk tables of inputs and expected results and stream the input into the
 * message, so a failing row names itself. The sign travels apart from the degrees text: dmsText
 * drops it, referenceWord derives a word from it and applyReference puts it back.
 */
#include "rules/CoordinateText.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace CoordinateText;

namespace {

QString q(const char* s)
{
    return QString::fromUtf8(s);
}

TEST(CoordinateText, NumberOfATextTakesTheNumberItStartsWith)
{
    // Reading stops at the first character that does not continue a plain decimal, so "1e5" gives
    // 1. A leading blank is not skipped: " 3" gives 0.
    struct Case { const char* text; double value; };
    const Case cases[] = {
        {"22'", 22},     {"-", 0},          {"", 0},         {"12abc", 12}, {"-33.8688", -33.8688},
        {"+4.5", 4.5},   {"abc", 0},        {".5", 0.5},     {"7.", 7},     {"1e5", 1},
        {" 3", 0},       {"151.2093", 151.2093},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(numberOf(q(c.text)), c.value) << c.text;
    // A number too long for a double reads as none, never as an infinity.
    const QString digits(400, QLatin1Char('9'));
    EXPECT_EQ(numberOf(digits), 0);
    EXPECT_EQ(numberOf(QLatin1Char('-') + digits), 0);
}

TEST(CoordinateText, NumbersAreWrittenInFixedPointWithoutTrailingZeros)
{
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
    // 151.2093 splits into 151 whole degrees, 0.2093 * 60 = 12.558 gives 12 minutes, and 0.558 *
    // 60 = 33.48 is left as seconds.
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
    // Once minutes follow, the fractions of degrees and minutes are dropped: "47.9 22.7 10" is 47
    // + 22/60 + 10/3600. A leading minus covers the whole sum, so "-33 52 7.68" is -33.8688.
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
    // A word of the value's own axis decides the sign whatever it was before: -33.8688 with
    // "north" is 33.8688. An empty word or one of the other axis leaves the value alone.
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
    // numberText writes -1e-12 as "0", so it must not get "West" beside it.
    EXPECT_EQ(referenceWord(-1e-12, Axis::Longitude), q("East"));
    EXPECT_EQ(referenceWord(-0.5, Axis::Longitude), q("West"));
    EXPECT_EQ(referenceRow(-0.5), 2);
    EXPECT_EQ(referenceRow(0), 1);
}

TEST(CoordinateText, TypedCoordinatesMustBeNumbersWithinRange)
{
    // Both limits belong to the range, 90 for latitude and 180 for longitude. Unlike with
    // numberOf, the whole text has to be a number, though blanks around it are allowed.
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

} // namespace
