/*
 * Checks the two conversions between a signed position in degrees and the texts that windows
 * exchange. The first table turns numbers into unsigned decimals, popup rows,
 * degrees-minutes-seconds and reference words. The second reads such texts, with their references
 * and a mode, back into signed numbers, or into no value when they are no position.
 */
#include "pickers/GpsHandOver.h"

#include <gtest/gtest.h>

namespace {

// The tables hold the degree sign, so the literals are read as UTF-8, which is also how this file
// has to be saved.
QString q(const char* s)
{
    return QString::fromUtf8(s);
}

TEST(GpsHandOver, EveryQuadrantGivesUnsignedTextsAndTheReferencesOfTheSigns)
{
    struct Case {
        double lat, lon;
        const char *latText, *lonText;
        int latRow, lonRow;
        const char *latDms, *lonDms, *latRef, *lonRef;
    };
    // Row 1 is north or east and row 2 south or west, with zero counted as 1. For 48.85837,
    // 0.85837 * 60 is 51.5022 minutes and 0.5022 * 60 is 30.132 seconds.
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
    struct Case { const char *lat, *lon, *latRef, *lonRef; int mode; bool ok; double la, lo; };
    // Mode 0 takes degrees, minutes and seconds, mode 1 decimals. A "-" together with "South"
    // still gives one minus, so -33.8688 is not turned back to the north.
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
        ASSERT_EQ(e.has_value(), c.ok) << c.lat;
        // A refused entry holds no value to read, so the numbers in its row are not compared.
        if (!e)
            continue;
        EXPECT_NEAR(e->latitude, c.la, 1e-9) << c.lat;
        EXPECT_NEAR(e->longitude, c.lo, 1e-9) << c.lon;
    }
}

} // namespace
