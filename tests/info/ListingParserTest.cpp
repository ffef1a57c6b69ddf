/*
 * Checks the rows that ListingParser makes of ExifTool's grouped listings and of MediaInfo's
 * listings, mostly through tables of cases. A case's text is parsed into an empty NodeList, and
 * rowTexts flattens the result into strings to compare: "#EXIF" is a heading, "EXIF|Make=Canon" a
 * tag in that group, "|Make=Canon" a tag without one. The GPS cases also compare the five texts
 * that the same parse fills in. The plain tests cover what those strings leave out, such as IDs,
 * path and flags, and what happens when one list or one GpsTexts goes through two parses.
 */
#include "info/ListingParser.h"
#include "RowText.h"

#include <gtest/gtest.h>

namespace {

const QString kPath = QStringLiteral("/photos/a.jpg");

struct GroupedCase
{
    const char* name;
    const char* listing;
    Texts rows;
    // The returned group is that of the last heading in upper case, even if that group gave no
    // rows: "FILE" comes back although File tags are dropped. It is empty when the listing has no
    // heading.
    const char* endGroup;
};

class GroupedListing : public ::testing::TestWithParam<GroupedCase>
{
};

TEST_P(GroupedListing, GivesTheRowsOfTheList)
{
    const GroupedCase& c = GetParam();
    NodeList rows;
    GpsTexts gps;
    const QString endGroup = ListingParser::ParseGroupedListing(QString::fromUtf8(c.listing), kPath, rows, gps);
    EXPECT_EQ(rowTexts(rows), toList(c.rows));
    EXPECT_EQ(endGroup, QString::fromUtf8(c.endGroup));
}

// A heading gives its row even with no tag after it, except for the groups that are left out, such
// as File and JFIF. A name ends at the first colon followed by a blank, so "Comment : a: b : c"
// gives the value "a: b : c" and the colons of a date stay whole. "Warning" is dropped by its
// whole name in any case, while "Blur Warning" stays. An Error line under the ExifTool heading
// survives without a group. A line counts only once its line end is there: "Model : EOS" at the
// very end gives no row.
const GroupedCase kGroupedCases[] = {
    {"ToolFileJfifPrintImGiveNothing",
     "---- ExifTool ----\n"
     "ExifTool Version Number         : 12.57\n"
     "---- File ----\n"
     "File Name                       : a.jpg\n"
     "File Permissions                : -rw-------\n"
     "File Type                       : JPEG\n"
     "---- JFIF ----\n"
     "JFIF Version                    : 1.01\n"
     "---- EXIF ----\n"
     "Make                            : Canon\n"
     "---- PrintIM ----\n"
     "PrintIM Version                 : 0300\n",
     {"#EXIF", "EXIF|Make=Canon"},
     "PRINTIM"},
    {"GroupNamesInUpperCase",
     "---- MakerNotes ----\nLens Type : EF 50mm\n---- Composite ----\nAperture : 1.8\n",
     {"#MAKERNOTES", "MAKERNOTES|Lens Type=EF 50mm", "#COMPOSITE", "COMPOSITE|Aperture=1.8"},
     "COMPOSITE"},
    {"ValuesMentioningExifToolAreRealTags",
     "---- XMP ----\n"
     "XMP Toolkit                     : Image::ExifTool 12.57\n"
     "Subject                         : ExifTool, Test, XMP\n"
     "---- IPTC ----\n"
     "Keywords                        : exiftool\n",
     {"#XMP", "XMP|XMP Toolkit=Image::ExifTool 12.57", "XMP|Subject=ExifTool, Test, XMP", "#IPTC",
      "IPTC|Keywords=exiftool"},
     "IPTC"},
    {"ExifToolErrorLineIsKeptWithoutGroup",
     "---- ExifTool ----\n"
     "ExifTool Version Number         : 12.57\n"
     "Error                           : Unknown file type\n"
     "---- File ----\n"
     "File Name                       : b.bin\n",
     {"|Error=Unknown file type"},
     "FILE"},
    {"DashesInValuesStayTagRows",
     "---- EXIF ----\n"
     "Image Description               : ---\n"
     "Components Configuration        : Y, Cb, Cr, -\n"
     "Copyright                       : ---- Me ----\n"
     "Artist                          : Ann\n",
     {"#EXIF", "EXIF|Image Description=---", "EXIF|Components Configuration=Y, Cb, Cr, -",
      "EXIF|Copyright=---- Me ----", "EXIF|Artist=Ann"},
     "EXIF"},
    {"EmbeddedDataPlaceholdersAreDropped",
     "---- EXIF ----\n"
     "Thumbnail Image                 : (Binary data 28 bytes, use -b option to extract)\n"
     "Thumbnail Length                : 28\n",
     {"#EXIF", "EXIF|Thumbnail Length=28"},
     "EXIF"},
    // Only ExifTool's own warning line is ExifTool's; a camera's tags that warn stay.
    {"OnlyTheTagNamedWarningIsDropped",
     "---- EXIF ----\n"
     "Warning                         : Bad IFD\n"
     "Camera Warning Flags            : 3\n"
     "WARNING                         : x\n"
     "Caption                         : a warning sign\n",
     {"#EXIF", "EXIF|Camera Warning Flags=3", "EXIF|Caption=a warning sign"},
     "EXIF"},
    {"FujiFilmWarningsAreShown",
     "---- MakerNotes ----\n"
     "Blur Warning                    : None\n"
     "Focus Warning                   : Good\n"
     "Exposure Warning                : Good\n",
     {"#MAKERNOTES", "MAKERNOTES|Blur Warning=None", "MAKERNOTES|Focus Warning=Good",
      "MAKERNOTES|Exposure Warning=Good"},
     "MAKERNOTES"},
    {"SplitAtTheFirstColonBlankOnly",
     "---- EXIF ----\n"
     "Date/Time Original              : 2002:07:13 15:58:28\n"
     "Comment                         : a: b : c\n"
     "City                            : \n",
     {"#EXIF", "EXIF|Date/Time Original=2002:07:13 15:58:28", "EXIF|Comment=a: b : c", "EXIF|City="},
     "EXIF"},
    {"LastLineWithoutLineEndIsLost",
     "---- EXIF ----\nMake : Canon\nModel : EOS",
     {"#EXIF", "EXIF|Make=Canon"},
     "EXIF"},
    {"EmptyListing", "", {}, ""},
    {"CarriageReturnsDoNotReachValues",
     "---- EXIF ----\r\nMake : Canon\r\n",
     {"#EXIF", "EXIF|Make=Canon"},
     "EXIF"},
    {"LinesBeforeAnyHeadingHaveNoGroup",
     "Make : Canon\n---- EXIF ----\n",
     {"|Make=Canon", "#EXIF"},
     "EXIF"},
    {"GroupsComeBackAfterSilentOnes",
     "---- File ----\nFile Size : 1 kB\n---- EXIF ----\nMake : Canon\n---- File ----\nMIME Type : x\n"
     "---- XMP ----\nRating : 5\n",
     {"#EXIF", "EXIF|Make=Canon", "#XMP", "XMP|Rating=5"},
     "XMP"},
    {"BlankLinesAreNotRows", "---- EXIF ----\n\n   \nMake : Canon\n", {"#EXIF", "EXIF|Make=Canon"}, "EXIF"},
    {"UnicodeValues", "---- XMP ----\nTitle : Zürich – 東京\n", {"#XMP", "XMP|Title=Zürich – 東京"}, "XMP"},
};

// The case name becomes the last part of the test's name, so it must be unique within the table
// and made of characters GoogleTest accepts there, which excludes blanks and dashes.
INSTANTIATE_TEST_SUITE_P(Cases, GroupedListing, ::testing::ValuesIn(kGroupedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GroupedListingRows, FieldsIdsAndPathOfHeadingsAndTags)
{
    NodeList rows;
    GpsTexts gps;
    ListingParser::ParseGroupedListing(QStringLiteral("---- EXIF ----\nMake : Canon\nModel : R5\n"), kPath, rows, gps);
    ASSERT_EQ(rows.size(), 3);
    const ExifDataNodes& heading = *rows[0];
    EXPECT_TRUE(heading.isTitle);
    // Writable is set on the heading and not on its tags, which is checked at the end.
    EXPECT_TRUE(heading.Writable);
    EXPECT_EQ(heading.Group, QStringLiteral("EXIF"));
    EXPECT_TRUE(heading.Value.isEmpty());
    for (int i = 0; i < rows.size(); ++i) {
        // The ID is the row's index in the list, headings counted: EXIF is 0, Make 1, Model 2.
        EXPECT_EQ(rows[i]->ID, i);
        EXPECT_EQ(rows[i]->FilePath, kPath);
        EXPECT_EQ(rows[i]->OriginalValue, rows[i]->Value);
        EXPECT_FALSE(rows[i]->Check);
        EXPECT_TRUE(rows[i]->TextType.isEmpty());
        EXPECT_TRUE(rows[i]->ComboBoxContent.isEmpty());
        EXPECT_EQ(rows[i]->FotoNummer, 0);
    }
    EXPECT_FALSE(rows[1]->isTitle);
    EXPECT_FALSE(rows[1]->Writable);
}

// The second parse adds to the list and numbers on from its size: the EXIF heading and Make are 0
// and 1, so the XMP heading and Rating become 2 and 3.
TEST(GroupedListingRows, AppendsAfterEarlierRowsAndNumbersByPlace)
{
    NodeList rows;
    GpsTexts gps;
    ListingParser::ParseGroupedListing(QStringLiteral("---- EXIF ----\nMake : A\n"), kPath, rows, gps);
    ListingParser::ParseGroupedListing(QStringLiteral("---- XMP ----\nRating : 5\n"), kPath, rows, gps);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[1]->Data, QStringLiteral("Make"));
    for (int i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i]->ID, i);
}

struct GpsCase
{
    const char* name;
    const char* listing;
    GpsTexts expected;
    // Left empty, it means that the rows are not compared, not that there are none: the case with
    // two GPS Latitude lines makes four rows and lists none here.
    Texts rows;
};

class GpsRule : public ::testing::TestWithParam<GpsCase>
{
};

TEST_P(GpsRule, SetsTheFiveTextsAndRewritesDegrees)
{
    const GpsCase& c = GetParam();
    NodeList rows;
    GpsTexts gps;
    ListingParser::ParseGroupedListing(QString::fromUtf8(c.listing), kPath, rows, gps);
    EXPECT_EQ(gps.GPSLatitude, c.expected.GPSLatitude);
    EXPECT_EQ(gps.GPSLongitude, c.expected.GPSLongitude);
    EXPECT_EQ(gps.GPSPosition, c.expected.GPSPosition);
    EXPECT_EQ(gps.GPSLatitudeRef, c.expected.GPSLatitudeRef);
    EXPECT_EQ(gps.GPSLongitudeRef, c.expected.GPSLongitudeRef);
    if (!c.rows.empty()) {
        EXPECT_EQ(rowTexts(rows), toList(c.rows));
    }
    // The rewritten value is the original value too: both hold "48° 51'", and "48 deg 51'" is kept
    // in neither.
    for (const ExifDataNodesPtr& row : rows)
        EXPECT_EQ(row->OriginalValue, row->Value);
}

// The five parameters have one type, so a swapped pair would still compile: latitude, longitude,
// position, then the two references.
GpsTexts texts(const char* lat, const char* lon, const char* pos, const char* latRef, const char* lonRef)
{
    GpsTexts t;
    t.GPSLatitude = QString::fromUtf8(lat);
    t.GPSLongitude = QString::fromUtf8(lon);
    t.GPSPosition = QString::fromUtf8(pos);
    t.GPSLatitudeRef = QString::fromUtf8(latRef);
    t.GPSLongitudeRef = QString::fromUtf8(lonRef);
    return t;
}

// The blank before the degree word goes with it: "48 deg 51'" becomes "48° 51'", and "4Deg 5'"
// without a blank becomes "4° 5'". A position has both of its degrees rewritten. Tag names must
// match whole, in any case, so "GPS Dest Latitude" sets no text and keeps its "deg". When EXIF and
// Composite both give GPS Latitude, the later row wins, here the one ending in N. Tags of a
// dropped group such as File set nothing.
const GpsCase kGpsCases[] = {
    {"ExifToolDegreeWordBecomesSign",
     "---- EXIF ----\n"
     "GPS Latitude Ref                : North\n"
     "GPS Latitude                    : 48 deg 51' 29.18\" N\n"
     "GPS Longitude Ref               : West\n"
     "GPS Longitude                   : 2 deg 17' 40.20\" W\n"
     "---- Composite ----\n"
     "GPS Position                    : 48 deg 51' 29.18\" N, 2 deg 17' 40.20\" W\n",
     texts("48° 51' 29.18\" N", "2° 17' 40.20\" W", "48° 51' 29.18\" N, 2° 17' 40.20\" W", "North", "West"),
     {"#EXIF", "EXIF|GPS Latitude Ref=North", "EXIF|GPS Latitude=48° 51' 29.18\" N", "EXIF|GPS Longitude Ref=West",
      "EXIF|GPS Longitude=2° 17' 40.20\" W", "#COMPOSITE",
      "COMPOSITE|GPS Position=48° 51' 29.18\" N, 2° 17' 40.20\" W"}},
    {"LaterRowOfTheSameNameWins",
     "---- EXIF ----\nGPS Latitude : 10 deg 0' 0.00\"\n---- Composite ----\nGPS Latitude : 10 deg 0' 0.00\" N\n",
     texts("10° 0' 0.00\" N", "", "", "", ""),
     {}},
    {"NamesAndDegreeWordIgnoreCase",
     "---- XMP ----\ngps latitude : 1 DEG 2' 3\"\nGPS LONGITUDE : 4Deg 5' 6\"\n",
     texts("1° 2' 3\"", "4° 5' 6\"", "", "", ""),
     {}},
    {"WholeNameEqualityOnly",
     "---- EXIF ----\nGPS Latitude Reference : x deg\nGPS Dest Latitude : 5 deg 1' 2\"\n",
     texts("", "", "", "", ""),
     {"#EXIF", "EXIF|GPS Latitude Reference=x deg", "EXIF|GPS Dest Latitude=5 deg 1' 2\""}},
    {"NoGpsTagsLeaveTextsEmpty", "---- EXIF ----\nMake : Canon\n", texts("", "", "", "", ""), {}},
    {"DroppedGroupsDoNotSetTexts", "---- File ----\nGPS Latitude : 1 deg 2' 3\"\n", texts("", "", "", "", ""), {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, GpsRule, ::testing::ValuesIn(kGpsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A parse writes just the texts it finds rows for. A GpsTexts used again for another file would
// therefore keep the first file's values, so each file needs a new one.
TEST(GpsRuleTexts, AreNeverClearedByALaterListing)
{
    NodeList rows;
    GpsTexts gps;
    ListingParser::ParseGroupedListing(QStringLiteral("---- EXIF ----\nGPS Latitude Ref : South\n"), kPath, rows, gps);
    ListingParser::ParseGroupedListing(QStringLiteral("---- EXIF ----\nMake : A\n"), kPath, rows, gps);
    EXPECT_EQ(gps.GPSLatitudeRef, QStringLiteral("South"));
}

struct MediaCase
{
    const char* name;
    const char* listing;
    // The group for fields that come before the first section. It takes what ParseGroupedListing
    // returned when both listings fill one list.
    const char* startGroup;
    Texts rows;
};

class MediaInfoListing : public ::testing::TestWithParam<MediaCase>
{
};

TEST_P(MediaInfoListing, GivesSectionsAndFields)
{
    const MediaCase& c = GetParam();
    NodeList rows;
    ListingParser::ParseMediaInfoListing(QString::fromUtf8(c.listing), kPath, rows, QString::fromUtf8(c.startGroup));
    EXPECT_EQ(rowTexts(rows), toList(c.rows));
}

// Here the first colon splits a line, with or without a blank after it, so the chapter line
// "00:00:00.000 : Chapter 1" becomes the name "00" and the value "00:00.000 : Chapter 1". Text is
// shown as SUBTITLE and Menu as CHAPTERS, and a number such as "#2" is left out of the heading.
// General must be the whole line, but a line that just begins with Video opens a section:
// "Video_Delay : 0" gives a heading and no field. A blank line does not end a section.
const MediaCase kMediaCases[] = {
    {"SevenSectionTitles",
     "General\nFormat : MPEG-4\n\nVideo\nID : 1\n\nAudio\nID : 2\n\nImage\nWidth : 4\n\nText\nID : 3\n\nMenu\n"
     "00:00:00.000 : Chapter 1\n\nOther\nType : Time code\n\n",
     "EXIF",
     {"#GENERAL (MEDIAINFO)", "GENERAL (MEDIAINFO)|Format=MPEG-4", "#VIDEO (MEDIAINFO)", "VIDEO (MEDIAINFO)|ID=1",
      "#AUDIO (MEDIAINFO)", "AUDIO (MEDIAINFO)|ID=2", "#IMAGE (MEDIAINFO)", "IMAGE (MEDIAINFO)|Width=4",
      "#SUBTITLE (MEDIAINFO)", "SUBTITLE (MEDIAINFO)|ID=3", "#CHAPTERS (MEDIAINFO)",
      "CHAPTERS (MEDIAINFO)|00=00:00.000 : Chapter 1", "#OTHER (MEDIAINFO)", "OTHER (MEDIAINFO)|Type=Time code"}},
    {"NumberedSections",
     "Video #1\nID : 1\nText #2\nID : 3\nAudio #1\nID : 2\nAudio #2\nID : 4\n",
     "",
     {"#VIDEO (MEDIAINFO)", "VIDEO (MEDIAINFO)|ID=1", "#SUBTITLE (MEDIAINFO)", "SUBTITLE (MEDIAINFO)|ID=3",
      "#AUDIO (MEDIAINFO)", "AUDIO (MEDIAINFO)|ID=2", "#AUDIO (MEDIAINFO)", "AUDIO (MEDIAINFO)|ID=4"}},
    {"SectionWordsIgnoreCase", "GENERAL\nvideo\n", "", {"#GENERAL (MEDIAINFO)", "#VIDEO (MEDIAINFO)"}},
    {"GeneralOnlyAsTheWholeLine", "General settings : x\n", "", {"|General settings=x"}},
    {"FieldNamedLikeASectionOpensOne",
     "General\nVideo_Delay : 0\nFormat : AAC\n",
     "",
     {"#GENERAL (MEDIAINFO)", "#VIDEO (MEDIAINFO)", "VIDEO (MEDIAINFO)|Format=AAC"}},
    {"ValuesKeepTheirColons",
     "Video\nDisplay aspect ratio : 16:9\nEncoded date : UTC 2020-01-01 10:11:12\n",
     "",
     {"#VIDEO (MEDIAINFO)", "VIDEO (MEDIAINFO)|Display aspect ratio=16:9",
      "VIDEO (MEDIAINFO)|Encoded date=UTC 2020-01-01 10:11:12"}},
    {"LinesWithoutColonGiveNoRow", "General\nno colon here\n\nFormat : JPEG\n", "",
     {"#GENERAL (MEDIAINFO)", "GENERAL (MEDIAINFO)|Format=JPEG"}},
    {"LinesBeforeTheFirstSectionStayInTheStartGroup",
     "Complete name : a.mov\nGeneral\n",
     "COMPOSITE",
     {"COMPOSITE|Complete name=a.mov", "#GENERAL (MEDIAINFO)"}},
    {"PaddedNamesAndValuesAreTrimmed",
     "General\nMovie_More                               : PENTAX DIGITAL CAMERA        \n",
     "",
     {"#GENERAL (MEDIAINFO)", "GENERAL (MEDIAINFO)|Movie_More=PENTAX DIGITAL CAMERA"}},
    {"LastLineWithoutLineEndIsLost", "General\nFormat : JPEG", "", {"#GENERAL (MEDIAINFO)"}},
    {"EmptyListing", "", "EXIF", {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, MediaInfoListing, ::testing::ValuesIn(kMediaCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs both parsers over one list, ExifTool's first, handing its last group on as the start group.
// The General heading then gets ID 2 and its Format row ID 3.
TEST(MediaInfoRows, ContinueTheNumberingAndAreReadOnly)
{
    NodeList rows;
    GpsTexts gps;
    const QString group =
        ListingParser::ParseGroupedListing(QStringLiteral("---- EXIF ----\nMake : A\n"), kPath, rows, gps);
    ListingParser::ParseMediaInfoListing(QStringLiteral("General\nFormat : JPEG\n"), kPath, rows, group);
    ASSERT_EQ(rows.size(), 4);
    for (int i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->ID, i);
        EXPECT_EQ(rows[i]->FilePath, kPath);
    }
    EXPECT_TRUE(rows[2]->isTitle);
    EXPECT_FALSE(rows[2]->Writable); // only ExifTool's groups are headings a writer may act on
    // For a heading, group and shown text are the same string, with the MediaInfo suffix in both.
    EXPECT_EQ(rows[2]->Group, rows[2]->Data);
    EXPECT_FALSE(rows[3]->Writable);
    EXPECT_EQ(rows[3]->OriginalValue, QStringLiteral("JPEG"));
}

} // namespace
