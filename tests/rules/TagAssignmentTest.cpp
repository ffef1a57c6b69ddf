// Plain literals keep the case tables readable; the source is UTF-8, as QString reads them.
#undef QT_NO_CAST_FROM_ASCII

#include "rules/TagAssignment.h"
#include "rules/TagNameRule.h"

#include <gtest/gtest.h>

TEST(TagAssignment, NamesAssignmentsAndDeletions)
{
    struct Case
    {
        QString group, listed, value, name, assignment, deletion;
        bool oneTag = true; // the tag-name rule lets it through
    };
    const Case cases[] = {
        {"EXIF", "GPS Latitude", "33° 30' 12.5\"", "GPSLatitude", "-EXIF:GPSLatitude=33° 30' 12.5\"",
         "-EXIF:GPSLatitude="},
        {"EXIF", "Date/Time Original", "2020:01:02 03:04:05", "DateTimeOriginal",
         "-EXIF:DateTimeOriginal=2020:01:02 03:04:05", "-EXIF:DateTimeOriginal="},
        {"EXIF", "Camera Model Name", "X100", "Model", "-EXIF:Model=X100", "-EXIF:Model="},
        {"exif", "camera model name", "X100", "Model", "-exif:Model=X100", "-exif:Model="},
        // Known to the catalogue: ExifTool's own names, not the description without blanks.
        {"XMP", "Camera Model Name", "X100", "Model", "-XMP:Model=X100", "-XMP:Model="},
        {"QUICKTIME", "Camera Model Name", "X100", "Model", "-QUICKTIME:Model=X100", "-QUICKTIME:Model="},
        {"EXIF", "Interoperability Index", "R98", "InteropIndex", "-EXIF:InteropIndex=R98", "-EXIF:InteropIndex="},
        {"EXIF", "GPS Dilution Of Precision", "2", "GPSDOP", "-EXIF:GPSDOP=2", "-EXIF:GPSDOP="},
        {"MAKERNOTES", "WB RGGB Levels Auto", "1 2 3 4", "WB_RGGBLevelsAuto", "-MAKERNOTES:WB_RGGBLevelsAuto=1 2 3 4",
         "-MAKERNOTES:WB_RGGBLevelsAuto="},
        // Unknown to it: blanks and "/" go, and Camera Model Name is Model in any group.
        {"MPF", "Camera Model Name", "X", "Model", "-MPF:Model=X", "-MPF:Model="},
        {"IPTC", "Caption-Abstract", "", "Caption-Abstract", "-IPTC:Caption-Abstract=", "-IPTC:Caption-Abstract="},
        // A tag with a value per language: its default language, so the others stay.
        {"XMP", "Title", "a \"b\" 'c' $(rm -rf) \\n", "Title-x-default",
         "-XMP:Title-x-default=a \"b\" 'c' $(rm -rf) \\n", "-XMP:Title-x-default="},
        {"XMP", "Title-de", "Titel", "Title-de", "-XMP:Title-de=Titel", "-XMP:Title-de="},
        {"XMP", "Headline", "H", "Headline", "-XMP:Headline=H", "-XMP:Headline="},
        {"0xmp", "Title", "T", "Title-x-default", "-0xmp:Title-x-default=T", "-0xmp:Title-x-default="},
        {"XMP-dc", "Title", "T", "Title-x-default", "-XMP-dc:Title-x-default=T", "-XMP-dc:Title-x-default="},
        {"XMP-iptcExt", "Headline", "H", "Headline-x-default", "-XMP-iptcExt:Headline-x-default=H",
         "-XMP-iptcExt:Headline-x-default="},
        {"XMP-photoshop", "Headline", "H", "Headline", "-XMP-photoshop:Headline=H", "-XMP-photoshop:Headline="},
        {"PNG", "Title", "T", "Title", "-PNG:Title=T", "-PNG:Title="},
        // The whole EXIF block: formed the same way, refused by the rule.
        {"EXIF", "EXIF", "", "EXIF", "-EXIF:EXIF=", "-EXIF:EXIF=", false},
        {"XMP", "My Own/Tag", "v", "MyOwnTag", "-XMP:MyOwnTag=v", "-XMP:MyOwnTag="},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TagAssignment::exifToolName(c.group, c.listed), c.name) << c.listed.toStdString();
        EXPECT_EQ(TagAssignment::assignment(c.group, c.listed, c.value), c.assignment);
        EXPECT_EQ(TagAssignment::deletion(c.group, c.listed), c.deletion);
        EXPECT_EQ(TagNameRule::nameProblem(c.group, c.listed).isEmpty(), c.oneTag) << c.listed.toStdString();
    }
}

// The name the assignment writes and the name the rule judges are one: a name the rule lets
// through is the name ExifTool gets.
TEST(TagAssignment, ANameLosesItsBlanksAndSlashesAlikeForTheRuleAndTheAssignment)
{
    const struct
    {
        QString listed, compacted;
    } cases[] = {
        {"Date/Time Original", "DateTimeOriginal"},
        {" My  Own Tag ", "MyOwnTag"},
        {"a/b/c", "abc"},
        {"/", ""},
        {"  ", ""},
        {"Title-en-US", "Title-en-US"},
        // Only the plain blank goes: another white space stays and the rule refuses it.
        {"Tab\tName", "Tab\tName"},
        {QString("No") + QChar(0x00A0) + "Break", QString("No") + QChar(0x00A0) + "Break"},
        {"Price (€)", "Price(€)"},
    };
    for (const auto& c : cases) {
        const std::string name = c.listed.toStdString();
        EXPECT_EQ(TagAssignment::compacted(c.listed), c.compacted) << name;
        // A group the catalogue does not know: the listed name goes as compacted.
        EXPECT_EQ(TagAssignment::exifToolName("OwnGroup", c.listed), c.compacted) << name;
        EXPECT_EQ(TagNameRule::tagProblem(c.listed), TagNameRule::tagProblem(c.compacted)) << name;
    }
    EXPECT_TRUE(TagNameRule::tagProblem("Date/Time Original").isEmpty());
    EXPECT_FALSE(TagNameRule::tagProblem("Tab\tName").isEmpty());
    EXPECT_FALSE(TagNameRule::tagProblem("/").isEmpty());
}

TEST(TagAssignment, NamesExifToolCannotTakeAsATagAreRefused)
{
    const struct { const char* group; const char* listed; } refused[] = {
        {"EXIF", "Price (€)"},        {"EXIF", "a:b"},          {"XMP", "Tag=Value"},
        {"EXIF", "File Name"},        {"EXIF", "Directory"},    {"XMP", "Test Name"},
        {"EXIF", "Hard Link"},        {"XMP", "Geotag"},        {"EXIF", "All"},
        {"EXIF", "*"},                {"GENERAL (MEDIAINFO)", "Format"}, {"File", "File Size"},
        {"SYSTEM", "File Permissions"}, {"EXIF", ""},
    };
    for (const auto& r : refused)
        EXPECT_FALSE(TagNameRule::nameProblem(r.group, r.listed).isEmpty()) << r.group << ":" << r.listed;
}

// ExifTool reads "-" at the end of a name as its delete-if-equal or shift operator, "all" as a
// word anywhere as its wildcard, and a language code after a name as that tag's language. A name
// passes only when it means exactly one tag.
TEST(TagAssignment, NamesThatMeanMoreThanOneTagAreRefused)
{
    const struct
    {
        const char* group;
        const char* listed;
        const char* reason; // a piece of the reason given
    } refused[] = {
        {"EXIF", "Artist-", "ending in \"-\""},
        {"EXIF", "Artist -", "ending in \"-\""},
        {"EXIF", "-Artist", "begins with \"-\""},
        {"XMP", "Title--en", "\"--\""},
        {"XMP", "all-en", "\"all\""},
        {"PNG", "All-x", "\"all\""},
        {"XMP", "Title-all", "\"all\""},
        {"XMP", "x-ALL-y", "\"all\""},
        {"XMP-all", "Title", "\"all\""},
        {"all", "Title", "\"all\""},
        {"XMP-", "Title", "ending in \"-\""},
        {"XMP--dc", "Title", "\"--\""},
        {"EXIF", "Art?st", "any number of tags"},
        {"EXIF", "Art*", "any number of tags"},
        {"EX?F", "Artist", "any number of tags"},
        {"Time", "FileModifyDate-", "ending in \"-\""},
        {"XMP", "FileModifyDate-en", "change the file itself"},
        {"XMP", "File Name-x", "move, rename or link"},
        {"XMP", "Directory-en-US", "move, rename or link"},
        {"EXIF", "Common", "list of tags"},
        {"XMP", "All Dates", "list of tags"},
        {"EXIF", "ls-l", "list of tags"},
        {"EXIF", "Maker Notes", "list of tags"},
        {"XMP", "Common-en", "list of tags"},
        {"0", "Title-en-US", "only a family number"},
        {"12", "Artist", "only a family number"},
        // Whole blocks: "-XMP:XMP=" with any XMP ExifTool accepts empties the file's XMP.
        {"XMP", "XMP", "whole block"},
        {"xmp", "xmp", "whole block"},
        {"XMP", "XMP-x-default", "whole block"},
        {"EXIF", "EXIF", "whole block"},
        {"IPTC", "IPTC", "whole block"},
        {"ICC_Profile", "ICC_Profile", "whole block"},
        {"IPTC", "ICC Profile", "whole block"},
        {"APP14", "Adobe", "whole block"},
        {"Trailer", "Trailer", "whole block"},
        {"EXIF", "Maker Note Canon", "whole block"},
        {"EXIF", "Maker Note Unknown Binary", "whole block"},
        {"EXIF", "IPTC-NAA", "whole block"},
        {"EXIF", "Application Notes", "whole block"},
        {"EXIF", "Print Image Matching", "whole block"},
        {"EXIF", "Thumbnail Image", "whole block"},
        {"MAKERNOTES", "Preview Image", "whole block"},
        {"QUICKTIME", "Preview Image", "whole block"},
        {"EXIF", "Jpg From Raw", "whole block"},
    };
    for (const auto& r : refused) {
        const QString problem = TagNameRule::nameProblem(r.group, r.listed);
        EXPECT_TRUE(problem.contains(r.reason)) << r.group << ":" << r.listed << " gave " << problem.toStdString();
    }

    // One tag each: a tag name with words joined by "-", and a tag with its language code.
    const struct { const char* group; const char* listed; } accepted[] = {
        {"XMP", "Title-en-US"}, {"XMP", "Title-x"},        {"PNG", "Title-de"},    {"XMP", "Title-zh-Hant-TW"},
        {"MIE", "Title-en_CA"}, {"IPTC", "Caption-Abstract"}, {"IPTC", "By-line"}, {"XMP-dc", "Title"},
        {"1IPTC", "Keywords"},  {"EXIF", "Small"},           {"XMP", "Allow"},     {"XMP", "Tall-en"},
        // Tags beside the blocks, named after them.
        {"XMP", "XMP Toolkit"}, {"EXIF", "Maker Note Safety"}, {"MAKERNOTES", "Maker Note Version"},
        {"EXIF", "Thumbnail Offset"}, {"IPTC", "Coded Character Set"}, {"XMP", "Maker Note"},
    };
    for (const auto& a : accepted)
        EXPECT_EQ(TagNameRule::nameProblem(a.group, a.listed), QString()) << a.group << ":" << a.listed;

    EXPECT_EQ(TagAssignment::withoutLanguageCode("Title-en-US"), "Title");
    EXPECT_EQ(TagAssignment::withoutLanguageCode("Title-x"), "Title");
    EXPECT_EQ(TagAssignment::withoutLanguageCode("Caption-Abstract"), "Caption-Abstract");
    EXPECT_EQ(TagAssignment::withoutLanguageCode("By-line"), "By-line");
}
