// The editors' save over a file's rows: which rows give which ExifTool arguments, and what each
// written row is brought in line with.
// Plain literals keep the case tables readable; the source is UTF-8, as QString reads them.
#undef QT_NO_CAST_FROM_ASCII

#include "editor/CatalogueMarks.h"
#include "editor/RowPass.h"
#include "rules/TagAssignment.h"
#include "rules/tag_catalogue/TagCatalogue.h"

#include <gtest/gtest.h>

namespace {

// Builds a row as a read plus a user's edit would leave it. Nothing flags the row as changed: a
// difference between original and value is what makes it so, and check is the separate deletion
// mark. A true title makes it a group heading, for which the cases give the group name as data
// too.
ExifDataNodesPtr row(QString group, QString data, QString original, QString value, bool check, bool title = false)
{
    ExifDataNodesPtr n = makeNode();
    n->Group = group;
    n->Data = data;
    n->OriginalValue = original;
    n->Value = value;
    n->Check = check;
    n->isTitle = title;
    return n;
}

} // namespace

TEST(RowPass, Table)
{
    struct Case
    {
        const char* what;
        NodeList rows;
        // Compared as a whole, so order counts. An empty list is expected both when nothing
        // changed and when a row was refused; the table doesn't tell the two apart, which is why
        // the refusal text has a test of its own.
        QStringList arguments;
        // Stays false for a value that was merely emptied: Title going from "t" to "" yields an
        // empty assignment, yet counts under assigned and not under deleted.
        bool anyDeletion;
        // Counts rows, not arguments. The two are equal in this table, but a list tag can give
        // several arguments for one row.
        int assigned;
        // A marked heading counts as one row however many tags its group holds, so marked XMP and
        // IPTC headings give 2.
        int deleted;
    };
    // The pass is all or nothing: Artist going from "a" to "b" gives one argument by itself, but
    // beside a refused row it gives none and isn't counted either. In the interleaved case five
    // rows give five arguments in row order, split into 2 assigned (Title emptied, Make by letter
    // case) and 3 deleted (the EXIF heading, Artist, Keywords).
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
    // The checks below don't abort, so one failing case still lets the rest run; the streamed name
    // tells which case it was.
    for (const Case& c : cases) {
        const RowPass pass = RowPass::of(c.rows);
        EXPECT_EQ(pass.arguments, c.arguments) << c.what;
        // Derived from the expected arguments, so a refused pass must report that it has nothing
        // to run.
        EXPECT_EQ(pass.anyArgument, !c.arguments.isEmpty()) << c.what;
        EXPECT_EQ(pass.anyDeletion, c.anyDeletion) << c.what;
        // For the refused cases this and the next check expect 0, so rows accepted ahead of the
        // refused one must not linger in the result.
        EXPECT_EQ(pass.assigned.size(), c.assigned) << c.what;
        EXPECT_EQ(pass.deleted.size(), c.deleted) << c.what;
    }
}

TEST(RowPass, RefusalNamesTheRowAndWhatIsWritten)
{
    // The first row is acceptable and the second isn't, so the message has to pick out the right
    // one.
    NodeList rows{row("EXIF", "Artist", "a", "b", false), row("EXIF", "File Name", "p.jpg", "q.jpg", false)};
    const RowPass pass = RowPass::of(rows);
    // Looks for the row's name and group instead of the full sentence, which leaves the wording
    // free to change.
    EXPECT_TRUE(pass.refusal.contains("File Name")) << pass.refusal.toStdString();
    EXPECT_TRUE(pass.refusal.contains("EXIF"));
    EXPECT_FALSE(pass.anyArgument);

    // The written value is the one of the pass, whatever the row holds afterwards.
    NodeList one{row("EXIF", "Artist", "a", "b", false)};
    const RowPass kept = RowPass::of(one);
    // Changes the very node the pass refers to, as typing during a running save would. Had the
    // pass looked the value up later, it would report "c" as written although the argument said
    // "b".
    one.at(0)->Value = "c";
    // Stops the test here if the list is empty, since at(0) below would be out of range.
    ASSERT_EQ(kept.assigned.size(), 1);
    EXPECT_EQ(kept.assigned.at(0).written, "b");
    // The entry points at the caller's row and not at a copy, so the written value can be compared
    // with what that row holds now.
    EXPECT_EQ(kept.assigned.at(0).row, one.at(0));
}

namespace {

// Like row(), but with the catalogue's marks added and the deletion mark left off. The marking
// comes last because it is handed just the node and the catalogue, so group and name must already
// be filled in.
ExifDataNodesPtr dateRow(const char* group, const char* name, const char* original, const char* value)
{
    ExifDataNodesPtr n = row(group, name, original, value, false);
    CatalogueMarks::markRow(TagCatalogue::shared(), *n);
    return n;
}

} // namespace

// A date typed to another second than the one it replaces takes the offset along but not the
// sub-seconds, and clears the EXIF sub-seconds tag that held the old moment's fraction, unless
// the same save gives that tag a value or deletes it.
TEST(RowPass, DateEditDropsTheSubSecondsOfAnotherMoment)
{
    // With 10:00:00.123+02:00 as the original, typing the same second carries over both 123 and
    // +02:00, while typing another moment carries the offset and empties the sub-seconds. The
    // COMPOSITE row is written to the EXIF tags behind it. XMP has the offset appended to the date
    // value itself, giving 08:00:00+02:00 in a single argument.
    const struct
    {
        const char* what;
        NodeList rows;
        // Order matters here as well: sub-seconds that are carried over come before the offset,
        // but the clearing comes after it. With two rows for one moment the date is written twice,
        // and the clearing follows the first of them.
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
    for (const auto& c : cases)
        EXPECT_EQ(RowPass::of(c.rows).arguments, c.arguments) << c.what;
}

// Each item of a list tag is an assignment of its own; an item that holds a comma keeps the
// command from having ExifTool split values at commas.
TEST(RowPass, ListTagsAreWrittenOneAssignmentPerItem)
{
    ExifDataNodesPtr subject = makeNode();
    subject->Group = "XMP";
    subject->Data = "Subject";
    subject->OriginalValue = "Smith, John, dog";
    // The items as read are the evidence that "Smith, John" is one entry; the joined text alone
    // would look like three names.
    subject->OriginalItems = {"Smith, John", "dog"};
    // Splits into three items, not four, because the known item "Smith, John" is recognised whole
    // within the typed text.
    subject->Value = "Smith, John, dog, bird";
    ExifDataNodesPtr keywords = makeNode();
    keywords->Group = "IPTC";
    keywords->Data = "Keywords";
    keywords->OriginalValue = "cat";
    // No items were recorded for this row, so the text is split at the separators, and the blank
    // entry between the two commas is dropped.
    keywords->Value = "cat, , fish";
    ExifDataNodesPtr artist = makeNode();
    artist->Group = "EXIF";
    artist->Data = "Artist";
    artist->OriginalValue = "A";
    artist->Value = "Doe, , Jane"; // no list: as typed

    const RowPass pass = RowPass::of({subject, keywords, artist});
    // Items that were already there, such as "dog" and "cat", are written again along with the new
    // ones, because assigning to a list tag in ExifTool replaces the whole list.
    EXPECT_EQ(pass.arguments, (QStringList{"-XMP:Subject=Smith, John", "-XMP:Subject=dog", "-XMP:Subject=bird",
                                           "-IPTC:Keywords=cat", "-IPTC:Keywords=fish", "-EXIF:Artist=Doe, , Jane"}));
    EXPECT_TRUE(pass.itemsHoldCommas);
    // With a separator option in the command, ExifTool would break "Smith, John" into two entries.
    EXPECT_EQ(TagAssignment::listItemsOption(pass.itemsHoldCommas), QStringList{});
    // Three rows gave six arguments but three entries, one for each row.
    ASSERT_EQ(pass.assigned.size(), 3);
    EXPECT_EQ(pass.assigned.at(0).written, "Smith, John, dog, bird");
    EXPECT_EQ(pass.assigned.at(0).items, (QStringList{"Smith, John", "dog", "bird"}));
    // What counts as written is the items joined again, not the typed text: "cat, , fish" has
    // become "cat, fish".
    EXPECT_EQ(pass.assigned.at(1).written, "cat, fish");

    // No item holds a comma: values given whole are split for ExifTool's other lists as before.
    subject->Value = "dog, bird";
    // The same node is used again with its original items still set. What decides about commas is
    // the items now being written, and "Smith, John" is no longer among them.
    const RowPass plain = RowPass::of({subject});
    EXPECT_EQ(plain.arguments, (QStringList{"-XMP:Subject=dog", "-XMP:Subject=bird"}));
    EXPECT_FALSE(plain.itemsHoldCommas);
    EXPECT_EQ(TagAssignment::listItemsOption(plain.itemsHoldCommas), (QStringList{"-sep", ", "}));

    // A list emptied, or left with nothing but separators, goes.
    subject->Value = ", ";
    // No item is left to write, yet one empty assignment must remain: without any argument the
    // file would keep its old entries.
    EXPECT_EQ(RowPass::of({subject}).arguments, QStringList{"-XMP:Subject="});

    // A set line's value is typed text; a tag that is no list takes it whole.
    EXPECT_EQ(TagAssignment::valueArguments("IPTC", "Keywords", "a, , b"),
              (QStringList{"-IPTC:Keywords=a", "-IPTC:Keywords=b"}));
    // The bar is part of the item and not a separator, so "a|b" stays in one piece.
    EXPECT_EQ(TagAssignment::valueArguments("XMP", "HierarchicalSubject", "a|b, c"),
              (QStringList{"-XMP:HierarchicalSubject=a|b", "-XMP:HierarchicalSubject=c"}));
    // The blank part between the commas survives because nothing is split, and the title is
    // addressed by its default language.
    EXPECT_EQ(TagAssignment::valueArguments("XMP", "Title", "a, , b"), QStringList{"-XMP:Title-x-default=a, , b"});
}
