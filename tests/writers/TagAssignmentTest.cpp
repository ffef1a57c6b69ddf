// Plain literals keep the case tables readable; the source is UTF-8, as QString reads them.
#undef QT_NO_CAST_FROM_ASCII

#include "editor/TagAssignment.h"

#include <gtest/gtest.h>

TEST(TagAssignment, NamesAssignmentsAndDeletions)
{
    struct Case
    {
        QString group, listed, value, name, assignment, deletion;
    };
    const Case cases[] = {
        {"EXIF", "GPS Latitude", "33° 30' 12.5\"", "GPSLatitude", "-EXIF:GPSLatitude=33° 30' 12.5\"", "-GPSLatitude="},
        {"EXIF", "Date/Time Original", "2020:01:02 03:04:05", "DateTimeOriginal",
         "-EXIF:DateTimeOriginal=2020:01:02 03:04:05", "-DateTimeOriginal="},
        {"EXIF", "Camera Model Name", "X100", "Model", "-EXIF:Model=X100", "-Model="},
        {"exif", "camera model name", "X100", "Model", "-exif:Model=X100", "-Model="},
        {"XMP", "Camera Model Name", "X100", "CameraModelName", "-XMP:CameraModelName=X100", "-CameraModelName="},
        {"IPTC", "Caption-Abstract", "", "Caption-Abstract", "-IPTC:Caption-Abstract=", "-Caption-Abstract="},
        {"XMP", "Title", "a \"b\" 'c' $(rm -rf) \\n", "Title", "-XMP:Title=a \"b\" 'c' $(rm -rf) \\n", "-Title="},
        {"EXIF", "EXIF", "", "EXIF", "-EXIF:EXIF=", "-EXIF="},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TagAssignment::exifToolName(c.group, c.listed), c.name);
        EXPECT_EQ(TagAssignment::assignment(c.group, c.listed, c.value), c.assignment);
        EXPECT_EQ(TagAssignment::deletion(c.group, c.listed), c.deletion);
    }
}

TEST(TagAssignment, RowPassKeepsRowOrderAndIgnoresCase)
{
    auto row = [](QString group, QString data, QString original, QString value, bool check, bool title = false) {
        ExifDataNodesPtr n = makeNode();
        n->Group = group;
        n->Data = data;
        n->OriginalValue = original;
        n->Value = value;
        n->Check = check;
        n->isTitle = title;
        return n;
    };
    NodeList unchanged{row("EXIF", "Make", "Canon", "CANON", false), row("EXIF", "Artist", "a", "a", false)};
    TagAssignment::RowPass none = TagAssignment::rowPass(unchanged);
    EXPECT_TRUE(none.arguments.isEmpty());
    EXPECT_FALSE(none.anyArgument);
    EXPECT_FALSE(none.anyDeletion);

    NodeList rows{row("EXIF", "EXIF", "", "", true, true), row("EXIF", "Artist", "a", "b", true),
                  row("XMP", "Title", "t", "", false), row("EXIF", "Make", "Canon", "canon", false),
                  row("IPTC", "Keywords", "k", "k", true)};
    TagAssignment::RowPass pass = TagAssignment::rowPass(rows);
    EXPECT_EQ(pass.arguments,
              (QStringList{"-EXIF=", "-EXIF:Artist=b", "-Artist=", "-XMP:Title=", "-Keywords="}));
    EXPECT_TRUE(pass.anyArgument);
    EXPECT_TRUE(pass.anyDeletion);

    NodeList onlyChange{row("XMP", "Title", "t", "u", false)};
    TagAssignment::RowPass change = TagAssignment::rowPass(onlyChange);
    EXPECT_TRUE(change.anyArgument);
    EXPECT_FALSE(change.anyDeletion);
}
