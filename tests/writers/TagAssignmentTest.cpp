// Plain literals keep the case tables readable; the source is UTF-8, as QString reads them.
#undef QT_NO_CAST_FROM_ASCII

#include "editor/CatalogueMarks.h"
#include "editor/TagAssignment.h"
#include "rules/tag_catalogue/TagCatalogue.h"
#include "user_sets/UserMetadataLines.h"

#include <gtest/gtest.h>

// The same group and label go through all four calls, so the bare name, the assignment and the
// deletion are held to one spelling. For example "XMP" with "Title" must give "Title-x-default",
// then "-XMP:Title-x-default=" with or without a value behind it. The group is passed on as typed:
// "exif" stays "exif" in the argument, although the label "camera model name" is found regardless
// of letter case.
TEST(TagAssignment, NamesAssignmentsAndDeletions)
{
    struct Case
    {
        // name is the bare tag name; assignment and deletion are whole arguments, with the leading
        // "-", the group and the "=".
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
        // The value follows the "=" unchanged: quotes, "$(" and backslashes get no escaping, as an
        // added escape would become part of what is written.
        EXPECT_EQ(TagAssignment::assignment(c.group, c.listed, c.value), c.assignment);
        EXPECT_EQ(TagAssignment::deletion(c.group, c.listed), c.deletion);
        // Forming an argument and judging its name are separate steps. The EXIF/EXIF row gets
        // well-formed texts from the calls above and is still refused here, so code that builds an
        // argument has to ask nameProblem() itself.
        EXPECT_EQ(TagAssignment::nameProblem(c.group, c.listed).isEmpty(), c.oneTag) << c.listed.toStdString();
    }
}

// The group does not rescue a name: "File Name" is refused under EXIF as well, since without its
// blank it is ExifTool's FileName, which renames the file. The group's own text is judged too, as
// the row with "GENERAL (MEDIAINFO)" and the plain tag "Format" shows.
TEST(TagAssignment, NamesExifToolCannotTakeAsATagAreRefused)
{
    const struct { const char* group; const char* listed; } refused[] = {
        {"EXIF", "Price (€)"},        {"EXIF", "a:b"},          {"XMP", "Tag=Value"},
        {"EXIF", "File Name"},        {"EXIF", "Directory"},    {"XMP", "Test Name"},
        {"EXIF", "Hard Link"},        {"XMP", "Geotag"},        {"EXIF", "All"},
        {"EXIF", "*"},                {"GENERAL (MEDIAINFO)", "Format"}, {"File", "File Size"},
        {"SYSTEM", "File Permissions"}, {"EXIF", ""},
    };
    // Just the refusal counts here; which reason is given for which kind of name is pinned in the
    // next test.
    for (const auto& r : refused)
        EXPECT_FALSE(TagAssignment::nameProblem(r.group, r.listed).isEmpty()) << r.group << ":" << r.listed;
}

// ExifTool reads "-" at the end of a name as its delete-if-equal or shift operator, "all" as a
// word anywhere as its wildcard, and a language code after a name as that tag's language. A name
// passes only when it means exactly one tag.
TEST(TagAssignment, NamesThatMeanMoreThanOneTagAreRefused)
{
    // Group and label are both judged, so "XMP-all" with a harmless "Title" fails like "Title-all"
    // does. A language code does not hide a refused name: "Common-en" is still a list of tags and
    // "XMP-x-default" still the whole block. Where two reasons apply, the table fixes which one is
    // told: "FileModifyDate-" is reported for its ending, "FileModifyDate-en" for changing the
    // file.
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
    // Looking for a piece of the reason, not just for some refusal, keeps a name from passing the
    // test because an unrelated check caught it. An accepted name fails here too, since its
    // problem is empty and contains no reason.
    for (const auto& r : refused) {
        const QString problem = TagAssignment::nameProblem(r.group, r.listed);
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
    // Comparing with an empty string makes a failure print the reason that was given. These names
    // sit right beside refused ones: "Small", "Allow" and "Tall-en" hold "all" only inside a
    // longer word, "1IPTC" has a group behind its family number where "0" has none, and "Maker
    // Note Safety" is a tag of its own where "Maker Note Canon" is a block.
    for (const auto& a : accepted)
        EXPECT_EQ(TagAssignment::nameProblem(a.group, a.listed), QString()) << a.group << ":" << a.listed;

    // The code goes with all its parts: cutting only "-US" would leave "Title-en", which is still
    // one language of the tag.
    EXPECT_EQ(UserMetadataLines::withoutLanguageCode("Title-en-US"), "Title");
    // A single "x" counts as a language code.
    EXPECT_EQ(UserMetadataLines::withoutLanguageCode("Title-x"), "Title");
    // A word that belongs to the name stays, or the rule would judge a tag called "Caption"
    // instead.
    EXPECT_EQ(UserMetadataLines::withoutLanguageCode("Caption-Abstract"), "Caption-Abstract");
    // The same for a short second word, which must not be taken for a code.
    EXPECT_EQ(UserMetadataLines::withoutLanguageCode("By-line"), "By-line");
}

namespace {

// Builds a row as the editor would hand it over. It counts as changed when value differs from
// original, and as marked for removal when check is set. Everything not given here keeps what
// makeNode() put there.
ExifDataNodesPtr row(QString group, QString data, QString original, QString value, bool check, bool title = false)
{
    ExifDataNodesPtr n = makeNode();
    n->Group = group;
    n->Data = data;
    n->OriginalValue = original;
    n->Value = value;
    n->Check = check;
    // Marks the heading of a group. It matters for whole blocks: a marked heading may delete its
    // block, while a marked row with a block's name that is no heading stops the save.
    n->isTitle = title;
    return n;
}

} // namespace

// The pass is all or nothing. One refused row that is changed or marked leaves no arguments and
// zero counts, even for good rows before it, so a save is never half done. A refused row that is
// neither changed nor marked is passed over.
TEST(TagAssignment, RowPassTable)
{
    struct Case
    {
        const char* what;
        NodeList rows;
        // Expected in row order, since comparing the lists also compares the order.
        QStringList arguments;
        // True only for rows marked for removal; a value typed to empty gives the same form of
        // argument but leaves this false.
        bool anyDeletion;
        // Rows with a changed value, including those changed to empty.
        int assigned;
        // Rows marked for removal, whether or not something was typed into them too.
        int deleted;
    };
    // The interleaved case in numbers: the marked EXIF heading, Artist and Keywords make 3
    // deletions, while the emptied Title and "Canon" typed as "canon" make 2 assignments. The five
    // arguments keep the order of the rows and are not sorted into deletions and assignments.
    const Case cases[] = {
        {"unchanged", {row("EXIF", "Make", "Canon", "Canon", false), row("EXIF", "Artist", "a", "a", false)}, {},
         false, 0, 0},
        {"changed by letter case only", {row("EXIF", "Make", "Canon", "CANON", false)}, {"-EXIF:Make=CANON"}, false,
         1, 0},
        {"changed", {row("EXIF", "Artist", "a", "b", false)}, {"-EXIF:Artist=b"}, false, 1, 0},
        {"changed to empty", {row("XMP", "Title", "t", "", false)}, {"-XMP:Title-x-default="}, false, 1, 0},
        {"marked", {row("EXIF", "Camera Model Name", "M", "M", true)}, {"-EXIF:Model="}, true, 0, 1},
        // A row marked for removal is removed, whatever was typed into it.
        {"marked and changed", {row("EXIF", "Artist", "a", "b", true)}, {"-EXIF:Artist="}, true, 0, 1},
        {"marked and changed to a value no tag can take",
         {row("EXIF", "Copyright", "c", QString("c") + QChar(0) + "d", true)}, {"-EXIF:Copyright="}, true, 0, 1},
        {"marked and changed to empty", {row("XMP", "Title", "t", "", true)}, {"-XMP:Title-x-default="}, true, 0, 1},
        {"date row", {row("EXIF", "Date/Time Original", "2020:01:01 00:00:00", "2021:02:03 04:05:06", false)},
         {"-EXIF:DateTimeOriginal=2021:02:03 04:05:06"}, false, 1, 0},
        {"value from a list", {row("EXIF", "Orientation", "Horizontal (normal)", "Rotate 90 CW", false)},
         {"-EXIF:Orientation=Rotate 90 CW"}, false, 1, 0},
        {"XMP camera model", {row("XMP", "Camera Model Name", "", "X", false)}, {"-XMP:Model=X"}, false, 1, 0},
        {"rows interleave in row order",
         {row("EXIF", "EXIF", "", "", true, true), row("EXIF", "Artist", "a", "b", true),
          row("XMP", "Title", "t", "", false), row("EXIF", "Make", "Canon", "canon", false),
          row("IPTC", "Keywords", "k", "k", true)},
         {"-EXIF:EXIF=", "-EXIF:Artist=", "-XMP:Title-x-default=", "-EXIF:Make=canon", "-IPTC:Keywords="}, true, 2, 3},
        {"a refused row stops every argument",
         {row("EXIF", "Artist", "a", "b", false), row("EXIF", "File Name", "p.jpg", "q.jpg", false)}, {}, false, 0, 0},
        {"a NUL in a changed value stops every argument",
         {row("EXIF", "Artist", "a", "b", false), row("EXIF", "Copyright", "c", QString("c") + QChar(0) + "d", false)},
         {}, false, 0, 0},
        {"a NUL in a value only marked for deletion does not count",
         {row("EXIF", "Copyright", QString("c") + QChar(0), QString("c") + QChar(0), true)}, {"-EXIF:Copyright="}, true,
         0, 1},
        {"a value for a whole block stops every argument",
         {row("EXIF", "Artist", "a", "b", false), row("XMP", "XMP", "", "<x:xmpmeta xmlns:x='adobe:ns:meta/'/>", false, true)},
         {}, false, 0, 0},
        {"a value for a whole block stops every argument, also a marked row",
         {row("EXIF", "Artist", "a", "b", false), row("EXIF", "Maker Note Canon", "x", "y", true)}, {}, false, 0, 0},
        {"a marked block row that is no heading of its group",
         {row("EXIF", "Artist", "a", "b", false), row("EXIF", "Thumbnail Image", "x", "x", true)}, {}, false, 0, 0},
        {"a marked heading deletes its group",
         {row("XMP", "XMP", "", "", true, true), row("IPTC", "IPTC", "", "", true, true)},
         {"-XMP:XMP=", "-IPTC:IPTC="}, true, 0, 2},
        {"a refused row unchanged and unmarked does not count",
         {row("EXIF", "Artist", "a", "b", false), row("EXIF", "File Name", "p.jpg", "p.jpg", false)},
         {"-EXIF:Artist=b"}, false, 1, 0},
    };
    for (const Case& c : cases) {
        const TagAssignment::RowPass pass = TagAssignment::rowPass(c.rows);
        EXPECT_EQ(pass.arguments, c.arguments) << c.what;
        // Tied to the list itself, so the flag can't claim work after a refusal has emptied the
        // arguments.
        EXPECT_EQ(pass.anyArgument, !c.arguments.isEmpty()) << c.what;
        EXPECT_EQ(pass.anyDeletion, c.anyDeletion) << c.what;
        // These counts are of rows, not arguments. They agree in this table, but a date row may
        // produce several arguments, as the date test further down shows.
        EXPECT_EQ(pass.assigned.size(), c.assigned) << c.what;
        EXPECT_EQ(pass.deleted.size(), c.deleted) << c.what;
    }
}

// The message has to name both the tag and its group, because the same tag name can occur in
// several groups and the reader must find the one row that stopped the save.
TEST(TagAssignment, RefusalNamesTheRowAndWhatIsWritten)
{
    // The good Artist row comes first on purpose: it must not leave an argument behind when the
    // second row is refused.
    NodeList rows{row("EXIF", "Artist", "a", "b", false), row("EXIF", "File Name", "p.jpg", "q.jpg", false)};
    const TagAssignment::RowPass pass = TagAssignment::rowPass(rows);
    EXPECT_TRUE(pass.refusal.contains("File Name")) << pass.refusal.toStdString();
    EXPECT_TRUE(pass.refusal.contains("EXIF"));
    EXPECT_FALSE(pass.anyArgument);

    // The written value is the one of the pass, whatever the row holds afterwards.
    NodeList one{row("EXIF", "Artist", "a", "b", false)};
    // Taken before the row is edited again, as when someone goes on typing while a save is under
    // way.
    const TagAssignment::RowPass kept = TagAssignment::rowPass(one);
    one.at(0)->Value = "c";
    // Stops the test here if the list is empty, because at(0) below needs an entry.
    ASSERT_EQ(kept.assigned.size(), 1);
    // The pass keeps its own text: reading the row again now would give "c", which was never in
    // the argument.
    EXPECT_EQ(kept.assigned.at(0).written, "b");
    // The entry points to the very node of the list, not to a copy, so the result of a save can be
    // carried back to its row.
    EXPECT_EQ(kept.assigned.at(0).row, one.at(0));
}

namespace {

// An unmarked row for the date cases, with what the catalogue knows about its tag added.
ExifDataNodesPtr dateRow(const char* group, const char* name, const char* original, const char* value)
{
    ExifDataNodesPtr n = row(group, name, original, value, false);
    // markRow() gets nothing but the catalogue and the node, so group and name have to be filled
    // in before this call.
    CatalogueMarks::markRow(TagCatalogue::shared(), *n);
    return n;
}

} // namespace

// A date typed to another second than the one it replaces takes the offset along but not the
// sub-seconds, and clears the EXIF sub-seconds tag that held the old moment's fraction, unless
// the same save gives that tag a value or deletes it.
TEST(TagAssignment, DateEditDropsTheSubSecondsOfAnotherMoment)
{
    // In the first case 2020:01:01 10:00:00.123+02:00 becomes 2021:06:01 08:00:00. The date goes
    // to EXIF although the row is COMPOSITE, +02:00 moves into OffsetTimeOriginal, and
    // SubSecTimeOriginal is emptied because .123 belonged to the old moment. In the second case
    // the second is unchanged, so 123 is written back. The XMP row has no separate tags for these
    // parts: its offset is appended to the date itself and the fraction is dropped.
    const struct
    {
        const char* what;
        // An unchanged sub-seconds row adds no argument of its own; its presence tells an EXIF
        // date row that there is a fraction to clear. Without it, as in the Modify Date case, the
        // date is written alone.
        NodeList rows;
        // The clearing argument comes right after the date that caused it. With two rows for one
        // moment it appears after the first and is not repeated after the second. When the
        // sub-seconds row was typed to "5", that row's own argument stands in its place, as an
        // extra empty one would compete with it.
        QStringList arguments;
    } cases[] = {
        {"composite row, another moment",
         {dateRow("COMPOSITE", "Date/Time Original", "2020:01:01 10:00:00.123+02:00", "2021:06:01 08:00:00"),
          dateRow("EXIF", "Sub Sec Time Original", "123", "123")},
         {"-EXIF:DateTimeOriginal=2021:06:01 08:00:00", "-EXIF:OffsetTimeOriginal=+02:00", "-EXIF:SubSecTimeOriginal="}},
        {"composite row, the same second",
         {dateRow("COMPOSITE", "Date/Time Original", "2020:01:01 10:00:00.123+02:00", "2020:01:01 10:00:00")},
         {"-EXIF:DateTimeOriginal=2020:01:01 10:00:00", "-EXIF:SubSecTimeOriginal=123", "-EXIF:OffsetTimeOriginal=+02:00"}},
        {"EXIF row beside its sub-seconds row",
         {dateRow("EXIF", "Date/Time Original", "2020:01:01 10:00:00", "2021:06:01 08:00:00"),
          dateRow("EXIF", "Sub Sec Time Original", "123", "123")},
         {"-EXIF:DateTimeOriginal=2021:06:01 08:00:00", "-EXIF:SubSecTimeOriginal="}},
        {"EXIF row without sub-seconds", {dateRow("EXIF", "Modify Date", "2020:01:01 10:00:00", "2021:06:01 08:00:00")},
         {"-EXIF:ModifyDate=2021:06:01 08:00:00"}},
        {"the sub-seconds typed too",
         {dateRow("EXIF", "Date/Time Original", "2020:01:01 10:00:00", "2021:06:01 08:00:00"),
          dateRow("EXIF", "Sub Sec Time Original", "123", "5")},
         {"-EXIF:DateTimeOriginal=2021:06:01 08:00:00", "-EXIF:SubSecTimeOriginal=5"}},
        {"two rows of one moment clear it once",
         {dateRow("COMPOSITE", "Date/Time Original", "2020:01:01 10:00:00.123+02:00", "2021:06:01 08:00:00"),
          dateRow("EXIF", "Date/Time Original", "2020:01:01 10:00:00", "2021:06:01 08:00:00"),
          dateRow("EXIF", "Sub Sec Time Original", "123", "123")},
         {"-EXIF:DateTimeOriginal=2021:06:01 08:00:00", "-EXIF:OffsetTimeOriginal=+02:00", "-EXIF:SubSecTimeOriginal=",
          "-EXIF:DateTimeOriginal=2021:06:01 08:00:00"}},
        {"XMP keeps its offset only",
         {dateRow("XMP", "Date Created", "2020:01:01 10:00:00.123+02:00", "2021:06:01 08:00:00")},
         {"-XMP:DateCreated=2021:06:01 08:00:00+02:00"}},
    };
    // The lists are compared whole, so an additional or repeated clearing argument fails as surely
    // as a lacking one.
    for (const auto& c : cases)
        EXPECT_EQ(TagAssignment::rowPass(c.rows).arguments, c.arguments) << c.what;
}
