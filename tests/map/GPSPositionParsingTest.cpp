/*
 * Feeds a table of GPS texts to GPSPositionParsing::read() and checks whether a position comes
 * out, and which. read() has two results: the returned position with its readable flag, and the
 * latitude and longitude texts, which it rewrites in place without degree marks. The table test
 * therefore reads the rewritten texts a second time and expects the same place. Two further tests
 * look at the rewritten texts themselves, one for a readable position and one for an unreadable
 * one.
 */
#include "info/GPSPositionParsing.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Deg brings its own leading blank and Sign has none, so dms() yields 48 deg 51' with the one and
// 48° 51' with the other.
const QString Deg = QStringLiteral(" deg");
const QString Sign = QStringLiteral("\u00B0");

// In the order a file's listing names them.
struct Texts
{
    QString position, latitude, longitude, latitudeRef, longitudeRef;
    // GpsTexts takes the position third, while the table's rows give it first. All five are
    // strings, so a wrong order here would still compile and only show as failing rows.
    GpsTexts gps() const { return {latitude, longitude, position, latitudeRef, longitudeRef}; }
};

struct Case
{
    const char* name;
    Texts texts;
    // False covers texts that cannot be split into degrees, minutes and seconds as well as places
    // off the globe. The two numbers after it are then not compared, and the rows put 0.
    bool readable;
    // South and west are negative. Degrees and minutes count without their fractions, so 48.9 deg
    // 30.7' 36" is 48 + 30/60 + 36/3600 = 48.51. A minus before the degrees covers the whole
    // value: -48 and 30' make -48.5, not -47.5. For -0 and 30' the result is -0.5, so the sign
    // must be taken from the text, since the number 0 does not show it.
    double latitude;
    double longitude;
};

// 48 51' 29.18" and 2 17' 40.20" (the Eiffel Tower), worked by hand.
constexpr double ParisLat = 48.0 + 51.0 / 60 + 29.18 / 3600; // 48.858105...
constexpr double ParisLon = 2.0 + 17.0 / 60 + 40.20 / 3600;  // 2.2945

QString dms(const QString& degrees, const QString& mark, const QString& rest)
{
    return degrees + mark + QStringLiteral(" ") + rest;
}

// Minutes of minus infinity and seconds of plus infinity, once the digits overflow a double.
const QString overflowing = u"0 -2"_s + QString(308, u'0') + u"' 2"_s + QString(308, u'0') + u"\""_s;

// The rows also fix what wins. A GPS Position goes before the two single rows, even when it has no
// comma and cannot be read. A reference word, in any mix of capitals, goes before the hemisphere
// letter; an unknown word such as Nord leaves the choice to the letter, and with neither the value
// is positive. Degrees are checked on their own as well as in the sum: 94 degrees and -842 minutes
// add up to about 79.97, which would fit, yet the row must be refused.
const Case cases[] = {
    {"digits that overflow to infinity and NaN", {{}, overflowing, dms(u"2"_s, Deg, u"17' 40.20\" E"_s), {}, {}}, false, 0, 0},
    {"overflowing longitude", {{}, dms(u"48"_s, Deg, u"51' 29.18\" N"_s), overflowing, {}, {}}, false, 0, 0},
    {"a text no camera writes", {{}, dms(u"48"_s, Deg, u"51' 29.18"_s + QString(300, u'0') + u"\""_s),
                                 dms(u"2"_s, Deg, u"17' 40.20\" E"_s), {}, {}}, false, 0, 0},
    {"a degree sign inside deg", {{}, u"48d\u00B0eg 51' 29.18\" N"_s, u"2de\u00B0g 17' 40.20\" E"_s, {}, {}}, true, ParisLat,
     ParisLon},
    {"reader's degree-sign form",
     {{}, dms(u"48"_s, Sign, u"51' 29.18\" N"_s), dms(u"2"_s, Sign, u"17' 40.20\" E"_s), u"North"_s, u"East"_s}, true, ParisLat, ParisLon},
    {"ExifTool's deg form",
     {{}, dms(u"48"_s, Deg, u"51' 29.18\" N"_s), dms(u"2"_s, Deg, u"17' 40.20\" E"_s), u"North"_s, u"East"_s}, true, ParisLat, ParisLon},
    {"deg without a blank",
     {{}, u"48deg 51' 29.18\" N"_s, u"2deg 17' 40.20\" E"_s, u"North"_s, u"East"_s}, true, ParisLat, ParisLon},
    {"degree sign after a blank", {{}, u"48 \u00B0 51' 29.18\""_s, u"2 \u00B0 17' 40.20\""_s, {}, {}}, true, ParisLat, ParisLon},
    {"references South and West",
     {{}, dms(u"22"_s, Sign, u"54' 30.00\" S"_s), dms(u"43"_s, Sign, u"11' 47.00\" W"_s), u"South"_s, u"West"_s}, true,
     -(22 + 54.0 / 60 + 30.0 / 3600), -(43 + 11.0 / 60 + 47.0 / 3600)},
    {"references in lower case and capitals",
     {{}, dms(u"22"_s, Sign, u"54' 30\""_s), dms(u"43"_s, Sign, u"11' 47\""_s), u"south"_s, u"WEST"_s}, true,
     -(22 + 54.0 / 60 + 30.0 / 3600), -(43 + 11.0 / 60 + 47.0 / 3600)},
    {"no references and no letters: positive",
     {{}, dms(u"22"_s, Sign, u"54' 30\""_s), dms(u"43"_s, Sign, u"11' 47\""_s), {}, {}}, true, 22 + 54.0 / 60 + 30.0 / 3600,
     43 + 11.0 / 60 + 47.0 / 3600},
    {"no references: the hemisphere letters decide",
     {{}, dms(u"33"_s, Deg, u"51' 54\" S"_s), dms(u"151"_s, Deg, u"12' 33.48\" W"_s), {}, {}}, true, -(33 + 51.0 / 60 + 54.0 / 3600),
     -(151 + 12.0 / 60 + 33.48 / 3600)},
    {"unexpected references: the letters decide",
     {{}, dms(u"33"_s, Deg, u"51' 54\" s"_s), dms(u"151"_s, Deg, u"12' 33.48\" E"_s), u"Nord"_s, u"?"_s}, true,
     -(33 + 51.0 / 60 + 54.0 / 3600), 151 + 12.0 / 60 + 33.48 / 3600},
    {"a reference word wins over the letter",
     {{}, dms(u"33"_s, Deg, u"51' 54\" S"_s), dms(u"151"_s, Deg, u"12' 33.48\" W"_s), u"North"_s, u"East"_s}, true,
     33 + 51.0 / 60 + 54.0 / 3600, 151 + 12.0 / 60 + 33.48 / 3600},
    {"fractions of degrees and minutes are dropped",
     {{}, dms(u"48.9"_s, Deg, u"30.7' 36\""_s), dms(u"2.5"_s, Deg, u"15.9' 0\""_s), u"North"_s, u"East"_s}, true, 48.51, 2.25},
    {"a minus in the degrees signs the whole value",
     {{}, dms(u"-48"_s, Deg, u"30' 0\""_s), dms(u"-2"_s, Deg, u"15' 0\""_s), {}, {}}, true, -48.5, -2.25},
    {"a minus and South agree", {{}, dms(u"-48"_s, Deg, u"30' 0\""_s), dms(u"2"_s, Deg, u"15' 0\""_s), u"South"_s, u"East"_s}, true, -48.5, 2.25},
    {"a minus on zero degrees", {{}, dms(u"-0"_s, Deg, u"30' 0\""_s), dms(u"0"_s, Deg, u"15' 0\""_s), {}, {}}, true, -0.5, 0.25},
    {"pieces without a number count as 0", {{}, dms(u"48"_s, Deg, u"abc 36\""_s), dms(u"2"_s, Deg, u"x y"_s), {}, {}}, true, 48.01, 2},
    {"exactly 90 and 180", {{}, dms(u"90"_s, Deg, u"0' 0\" N"_s), dms(u"180"_s, Deg, u"0' 0\" W"_s), u"North"_s, u"West"_s}, true, 90, -180},
    {"latitude above 90", {{}, dms(u"91"_s, Deg, u"0' 0\""_s), dms(u"2"_s, Deg, u"0' 0\""_s), {}, {}}, false, 0, 0},
    {"longitude above 180", {{}, dms(u"48"_s, Deg, u"0' 0\""_s), dms(u"181"_s, Deg, u"0' 0\""_s), {}, {}}, false, 0, 0},
    // The texts are stored back without the mark: "94" degrees, which minutes below zero must
    // not bring back onto the globe.
    {"a degree sign between digits joins them past 90", {{}, u"9\u00B04 -842' 0\""_s, dms(u"2"_s, Deg, u"0' 0\""_s), {}, {}},
     false, 0, 0},
    {"a degree sign between digits joins them past 180", {{}, dms(u"48"_s, Deg, u"0' 0\""_s), u"18\u00B01 -90' 0\""_s, {}, {}},
     false, 0, 0},
    {"latitude below -90", {{}, dms(u"-91"_s, Deg, u"0' 0\""_s), dms(u"2"_s, Deg, u"0' 0\""_s), {}, {}}, false, 0, 0},
    {"90 degrees and 30 minutes lie off the globe", {{}, dms(u"90"_s, Deg, u"30' 0\""_s), dms(u"2"_s, Deg, u"0' 0\""_s), {}, {}}, false,
     0, 0},
    {"a plain decimal has fewer than three pieces", {{}, u"48.858106"_s, u"2.294481"_s, u"North"_s, u"East"_s}, false, 0, 0},
    {"two pieces only", {{}, dms(u"48"_s, Deg, u"51'"_s), dms(u"2"_s, Deg, u"17' 40\""_s), {}, {}}, false, 0, 0},
    {"longitude with two pieces", {{}, dms(u"48"_s, Deg, u"51' 1\""_s), dms(u"2"_s, Deg, u"17'"_s), {}, {}}, false, 0, 0},
    {"empty latitude", {{}, {}, dms(u"2"_s, Deg, u"17' 40\""_s), {}, {}}, false, 0, 0},
    {"empty longitude", {{}, dms(u"48"_s, Deg, u"51' 1\""_s), {}, {}, {}}, false, 0, 0},
    {"all empty", {}, false, 0, 0},
    {"GPS Position",
     {u"48 deg 51' 29.18\" N, 2 deg 17' 40.20\" E"_s, {}, {}, u"North"_s, u"East"_s}, true, ParisLat, ParisLon},
    {"GPS Position with South and West",
     {u"22 deg 54' 30.00\" S, 43 deg 11' 47.00\" W"_s, {}, {}, u"South"_s, u"West"_s}, true, -(22 + 54.0 / 60 + 30.0 / 3600),
     -(43 + 11.0 / 60 + 47.0 / 3600)},
    {"GPS Position letters without references",
     {u"22 deg 54' 30.00\" S, 43 deg 11' 47.00\" W"_s, {}, {}, {}, {}}, true, -(22 + 54.0 / 60 + 30.0 / 3600),
     -(43 + 11.0 / 60 + 47.0 / 3600)},
    {"GPS Position wins over the latitude and longitude rows",
     {u"48 deg 51' 29.18\" N, 2 deg 17' 40.20\" E"_s, dms(u"10"_s, Deg, u"0' 0\""_s), dms(u"10"_s, Deg, u"0' 0\""_s), {}, {}}, true,
     ParisLat, ParisLon},
    {"GPS Position without a comma", {u"48 deg 51' 29.18\" N 2 deg 17' 40.20\" E"_s, dms(u"10"_s, Deg, u"0' 0\""_s),
                                      dms(u"10"_s, Deg, u"0' 0\""_s), {}, {}},
     false, 0, 0},
    {"GPS Position with an empty half", {u"48 deg 51' 29.18\" N,"_s, {}, {}, {}, {}}, false, 0, 0},
    {"GPS Position with three halves uses the first two",
     {u"48 deg 51' 29.18\" N, 2 deg 17' 40.20\" E, 35 m"_s, {}, {}, {}, {}}, true, ParisLat, ParisLon},
};

class GPSPositionParsingTable : public ::testing::TestWithParam<Case>
{
};

TEST_P(GPSPositionParsingTable, ReadsThePosition)
{
    const Case& c = GetParam();
    // A fresh GpsTexts for each case, because read() changes its argument and the table is const.
    GpsTexts texts = c.texts.gps();
    const GPSPinPosition position = GPSPositionParsing::read(texts);
    // Stops the case on a mismatch, so coordinates are not compared when the flag is already
    // wrong.
    ASSERT_EQ(position.readable, c.readable) << c.name;
    if (!c.readable)
        return;
    EXPECT_NEAR(position.coordinate.latitude, c.latitude, 1e-9) << c.name;
    EXPECT_NEAR(position.coordinate.longitude, c.longitude, 1e-9) << c.name;

    // The rewritten texts read to the same place again.
    GpsTexts again = texts;
    const GPSPinPosition second = GPSPositionParsing::read(again);
    ASSERT_TRUE(second.readable) << c.name;
    // Tighter than the 1e-9 above: the second reading must find the same degrees, minutes, seconds
    // and sign, so the results may differ by no more than a few last digits of a double.
    EXPECT_DOUBLE_EQ(second.coordinate.latitude, position.coordinate.latitude) << c.name;
    EXPECT_DOUBLE_EQ(second.coordinate.longitude, position.coordinate.longitude) << c.name;
    // Order matters for the row with 48d°eg: taking out the sign creates a new deg, so the sign
    // has to go first and the word after it. The other way round the word would be left in the
    // text and this check would fail.
    EXPECT_FALSE(texts.GPSLatitude.contains(QStringLiteral("deg"), Qt::CaseInsensitive)) << c.name;
    EXPECT_FALSE(texts.GPSLatitude.contains(QChar(0x00B0))) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, GPSPositionParsingTable, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // GoogleTest accepts letters, digits and underscores in these names
                             // and wants each to be unique. A new row's name must therefore still
                             // differ from the others once its blanks and signs are underscores:
                             // "GPS Position" becomes GPS_Position.
                             std::string name = info.param.name;
                             // The cast inside the loop is needed because isalnum() is undefined
                             // for a negative char.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST(GPSPositionParsing, PositionIsSplitIntoTheTwoTextsWithoutDegreeMarks)
{
    // The old values stand in the way on purpose: the halves of the position must overwrite them.
    GpsTexts texts{.GPSLatitude = u"old"_s, .GPSLongitude = u"old"_s,
                   .GPSPosition = u"22 deg 54' 30.00\" S , 43 deg 11' 47.00\" W"_s, .GPSLatitudeRef = u"South"_s,
                   .GPSLongitudeRef = u"West"_s};
    const GPSPinPosition position = GPSPositionParsing::read(texts);
    ASSERT_TRUE(position.readable);
    EXPECT_LT(position.coordinate.latitude, 0);
    EXPECT_LT(position.coordinate.longitude, 0);
    // The blank before the comma is trimmed, and deg goes together with one of its blanks, so a
    // single blank is left between 22 and 54'.
    EXPECT_EQ(texts.GPSLatitude, QStringLiteral("22 54' 30.00\" S"));
    EXPECT_EQ(texts.GPSLongitude, QStringLiteral("43 11' 47.00\" W"));
    // The position and the references are the file's and stay as they were.
    EXPECT_EQ(texts.GPSPosition, QStringLiteral("22 deg 54' 30.00\" S , 43 deg 11' 47.00\" W"));
    EXPECT_EQ(texts.GPSLatitudeRef, QStringLiteral("South"));
    EXPECT_EQ(texts.GPSLongitudeRef, QStringLiteral("West"));
}

TEST(GPSPositionParsing, AnUnreadablePositionStillRewritesTheTexts)
{
    GpsTexts texts{.GPSPosition = u"1 deg 2' 3\", 4.5"_s};
    // The second half, 4.5, is a single piece, which makes the whole position unreadable, but both
    // halves are written back all the same. A caller has to go by the flag: filled texts do not
    // mean that a position was found.
    EXPECT_FALSE(GPSPositionParsing::read(texts).readable);
    EXPECT_EQ(texts.GPSLatitude, QStringLiteral("1 2' 3\""));
    EXPECT_EQ(texts.GPSLongitude, QStringLiteral("4.5"));
}

} // namespace
