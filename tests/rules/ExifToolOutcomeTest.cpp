// Plain literals keep the case tables readable; the source is UTF-8, as QString reads them.
#undef QT_NO_CAST_FROM_ASCII

#include "rules/ExifToolOutcome.h"

#include <gtest/gtest.h>

// The texts are what ExifTool 12.57 prints for these cases.
TEST(ExifToolOutcome, Classification)
{
    // A run counts as failed on any one of three signs: an exit code other than 0, an "Error" line
    // on the error output, or a count of files not updated due to errors. The message prefers the
    // error output to the count: the row "not a picture" has both and reports the "Error:" line.
    // With neither, the exit code itself is told, so a failure is not left without a message.
    struct Case
    {
        const char* what;
        int exit;
        QString out, err;
        bool failed;
        QString message;
        // Warnings are collected whether or not the run failed, and a run with only warnings still
        // counts as successful.
        QStringList warnings;
    };
    const Case cases[] = {
        {"updated", 0, "    1 image files updated\n", "", false, {}, {}},
        {"nothing there to remove", 0, "    0 image files updated\n    1 image files unchanged\n", "", false, {}, {}},
        {"copied to another folder", 0, "    1 image files copied\n", "", false, {}, {}},
        {"nothing to copy is a warning", 0, "    0 image files updated\n    1 image files unchanged\n",
         "Warning: No writable tags set from a/p.jpg\n", false, {}, {"Warning: No writable tags set from a/p.jpg"}},
        {"not a picture", 1, "    0 image files updated\n    1 files weren't updated due to errors\n",
         "Error: Not a valid JPG (looks more like a TXT) - bad.jpg\n", true,
         "Error: Not a valid JPG (looks more like a TXT) - bad.jpg", {}},
        {"error line with exit 0", 0, "    1 image files updated\n", "Error: something odd\n", true,
         "Error: something odd", {}},
        {"files not updated with exit 0", 0, "    1 files weren't updated due to errors\n", "", true,
         "1 files weren't updated due to errors", {}},
        {"missing source file, no Error prefix", 1, "", "File '/nonexist.jpg' does not exist for -tagsFromFile option\n",
         true, "File '/nonexist.jpg' does not exist for -tagsFromFile option", {}},
        {"silent non-zero exit", 2, "", "", true, "ExifTool ended with exit code 2.", {}},
        {"warning and error", 1, "", "Warning: [minor] odd\nError: bad\n", true, "Error: bad", {"Warning: [minor] odd"}},
    };
    for (const Case& c : cases) {
        const ExifToolOutcome o = ExifToolOutcome::classify(c.exit, c.out, c.err);
        EXPECT_EQ(o.failed, c.failed) << c.what;
        EXPECT_EQ(o.message, c.message) << c.what;
        EXPECT_EQ(o.warnings, c.warnings) << c.what;
    }
}

// ExifTool 12.57's counts: a file it left as it was is "unchanged" in place and "copied" to a
// new name; "updated" and "created" files hold the change.
TEST(ExifToolOutcome, WriteThatChangedNothingFailsWhenTagsWereSent)
{
    // Only the three assignments are tags here. The ", " after -sep and the path after -o are
    // option values, and "--" ends the options, so the input path is not read as a tag. The
    // deletion and the added list item ("+=") count as sent just as a plain value does.
    const QStringList sent = {"-sep", ", ", "-EXIF:GPSLatitude=35", "-QuickTime:Title=", "-IPTC:Keywords+=cat",
                              "-o", "/out/.clip.mp4.quorvel-tmp", "--", "/in/clip.mp4"};
    const struct
    {
        const char* what;
        QString out, err;
        // True when the counts show a file left as it was and none updated or created. Without
        // counts there is nothing to conclude from, so it stays false.
        bool changedNothing;
    } cases[] = {
        {"updated", "    1 image files updated\n", "", false},
        {"created", "    1 image files created\n", "", false},
        {"unchanged", "    0 image files updated\n    1 image files unchanged\n", "", true},
        {"copied", "    1 image files copied\n", "", true},
        {"unchanged with a minor warning", "    0 image files updated\n    1 image files unchanged\n",
         "Warning: [minor] Odd thing\n", true},
        {"no counts at all", "", "", false},
    };
    for (const auto& c : cases) {
        const ExifToolOutcome o = ExifToolOutcome::classify(0, c.out, c.err);
        EXPECT_FALSE(o.failed) << c.what; // by itself, as a removal takes it
        EXPECT_EQ(o.changedNothing, c.changedNothing) << c.what;
        // requiringChange takes the same run more strictly: an outcome that changed nothing
        // becomes a failure. It returns a new outcome and leaves o as it was, so both readings can
        // be checked side by side.
        const ExifToolOutcome r = o.requiringChange(sent, "/in/clip.mp4");
        EXPECT_EQ(r.failed, c.changedNothing) << c.what;
        if (c.changedNothing) {
            // ExifTool said only that it changed nothing: no reason is named that it did not give.
            EXPECT_EQ(r.message, "Nothing was written: ExifTool left this MP4 file as it was, without an error or a "
                                 "warning, though it was sent EXIF:GPSLatitude, QuickTime:Title, IPTC:Keywords.")
                << c.what;
            EXPECT_TRUE(r.reportLines().contains(r.message)) << c.what;
        }
    }
    // A failure keeps its own reason.
    const ExifToolOutcome error = ExifToolOutcome::classify(1, "", "Error: bad\n").requiringChange(sent, "/in/x");
    // Tags were sent here too, yet the message built from them must not replace the cause ExifTool
    // gave.
    EXPECT_EQ(error.message, "Error: bad");
    // The path names the kind of file by its extension in capitals: "/in/clip.mp4" gives "this MP4
    // file", and "/in/x", having none, gives "this file".
    EXPECT_EQ(ExifToolOutcome::changedNothingMessage({"XMP:Title"}, "/in/x"),
              "Nothing was written: ExifTool left this file as it was, without an error or a warning, though it was "
              "sent XMP:Title.");
    EXPECT_EQ(ExifToolOutcome::leftOutMessage({"QuickTime:Title", "PNG:Title"}, "/in/p.jpg"),
              "Nothing was written: ExifTool left QuickTime:Title, PNG:Title out of this JPG file, without an error or "
              "a warning.");
}

// The counts are read for whether they are 0, however many digits they have: no sum of them
// can overflow, and a count too large for a number still counts.
TEST(ExifToolOutcome, CountsOfAnySizeAreRead)
{
    // The large numbers sit where a fixed-size integer would go wrong. Two counts of 2147483647
    // already overflow a signed 32-bit sum, 4294967296 is 2^32 and would be cut to 0 in 32 bits,
    // and 18446744073709551616 is 2^64, one more than an unsigned 64-bit integer holds.
    const struct
    {
        const char* what;
        QString out;
        bool failed;
        bool changedNothing;
    } cases[] = {
        {"counts near the largest int", "    2147483647 image files updated\n    2147483647 image files created\n"
                                        "    2147483647 image files unchanged\n", false, false},
        {"an updated count past any int", "    99999999999999999999 image files updated\n"
                                          "    1 image files unchanged\n", false, false},
        {"an unchanged count past any int", "    0 image files updated\n    4294967296 image files unchanged\n", false,
         true},
        {"a count of zeros", "    000 image files updated\n    1 image files unchanged\n", false, true},
        {"errors past any int", "    1 image files updated\n    18446744073709551616 files weren't updated due to errors\n",
         true, false},
        {"no errors in many digits", "    1 image files updated\n    0000000000000000000000 files weren't updated due to errors\n",
         false, false},
    };
    for (const auto& c : cases) {
        const ExifToolOutcome o = ExifToolOutcome::classify(0, c.out, "");
        // The exit code is 0 and the error output empty, so a failure here can come from the error
        // count alone.
        EXPECT_EQ(o.failed, c.failed) << c.what;
        EXPECT_EQ(o.changedNothing, c.changedNothing) << c.what;
    }
}

TEST(ExifToolOutcome, SentTagsLeaveOutOptionsAndPaths)
{
    // The file after -TagsFromFile is that option's value, and "-exif:all", given twice, is listed
    // once at its first place. A name without "=" counts here, as a copy names its tags that way.
    EXPECT_EQ(ExifToolOutcome::sentTags({"-overwrite_original", "-TagsFromFile", "/a/src.jpg", "-exif:all", "-gps:all",
                                         "-exif:all", "--", "/a/t.jpg"}),
              (QStringList{"exif:all", "gps:all"}));
    // Only the operator's "-" is taken off "-IPTC:By-line-=Ann": the hyphen inside the name stays.
    // A copy is listed under the tag it writes, so "-EXIF:Artist<XMP:Creator" gives EXIF:Artist.
    EXPECT_EQ(ExifToolOutcome::sentTags({"-o", "/out", "-AllDates=2020:01:01 00:00:00", "-IPTC:By-line-=Ann",
                                         "-EXIF:Artist<XMP:Creator", "-P", "--", "-odd=name.jpg"}),
              (QStringList{"AllDates", "IPTC:By-line", "EXIF:Artist"}));
}

TEST(ExifToolOutcome, SetTagsAreTheAssignmentsThatGiveAValue)
{
    // setTags is narrower than sentTags: it keeps the tags that should hold a value once the
    // command is done. Order counts, so "=A", "=", "=B" on EXIF:Artist leaves it in and "=A", "="
    // takes it out. Names match without regard to case and keep their first spelling. The first
    // operator splits the argument: in "-XMP:Title=a=b<c" the tag is XMP:Title and the rest is
    // value, not a copy.
    const struct
    {
        const char* what;
        QStringList arguments;
        QStringList tags;
    } cases[] = {
        {"an editor's save", {"-sep", ", ", "-EXIF:Artist=Ann", "-XMP-dc:Subject=a, b", "-o", "/x/.p.jpg.1-1.quorvel-tmp", "--", "/x/p.jpg"},
         {"EXIF:Artist", "XMP-dc:Subject"}},
        {"deletions ask for an absence", {"-EXIF:Artist=", "-EXIF:EXIF=", "-XMP:Title=T", "--", "p.jpg"}, {"XMP:Title"}},
        {"a list item added, one taken out", {"-XMP:Subject+=c", "-XMP:Subject-=a", "--", "p.jpg"}, {"XMP:Subject"}},
        {"a value without conversion", {"-EXIF:Orientation#=6", "--", "p.jpg"}, {"EXIF:Orientation"}},
        {"each tag once", {"-EXIF:Artist=A", "-exif:artist=B", "--", "p.jpg"}, {"EXIF:Artist"}},
        {"option values are no tags", {"-sep", "-a=b", "-d", "%Y=x", "-api", "Filter=1", "-EXIF:Artist=A", "--", "p.jpg"},
         {"EXIF:Artist"}},
        {"copies are left out", {"-TagsFromFile", "s.jpg", "-EXIF:all<EXIF:all", "-XMP:Title<EXIF:Artist", "--", "p.jpg"}, {}},
        {"after the end of options nothing is a tag", {"-EXIF:Artist=A", "--", "-XMP:Title=T.jpg"}, {"EXIF:Artist"}},
        {"a value holding '=' and '<'", {"-XMP:Title=a=b<c", "--", "p.jpg"}, {"XMP:Title"}},
        {"a print format's value is no tag, the kept date takes none", {"-p", "$EXIF:Artist=x", "-P", "-XMP:Title=T", "--", "p.jpg"},
         {"XMP:Title"}},
        // The command's last word on a tag: a later deletion by the same name asks for its absence.
        {"set, then deleted", {"-EXIF:Artist=A", "-XMP:Title=T", "-exif:artist=", "--", "p.jpg"}, {"XMP:Title"}},
        {"deleted, then set", {"-EXIF:Artist=", "-EXIF:Artist=A", "--", "p.jpg"}, {"EXIF:Artist"}},
        {"set, deleted, set again", {"-EXIF:Artist=A", "-EXIF:Artist=", "-EXIF:Artist=B", "--", "p.jpg"}, {"EXIF:Artist"}},
        {"an item taken out is no deletion of the tag", {"-XMP:Subject=a", "-XMP:Subject-=", "--", "p.jpg"}, {"XMP:Subject"}},
        {"another group's deletion is another tag's", {"-EXIF:Artist=A", "-XMP:Artist=", "--", "p.jpg"}, {"EXIF:Artist"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExifToolOutcome::setTags(c.arguments), c.tags) << c.what;
}
