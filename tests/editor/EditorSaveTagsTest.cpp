// Plain literals keep the case tables readable; the source is UTF-8, as QString reads them.
#undef QT_NO_CAST_FROM_ASCII

#include "editor/EditorSaveFixture.h"

#include "editor/AddedRows.h"
#include "editor/DateRows.h"
#include "editor/DateText.h"
#include "editor/EditorCommands.h"
#include "editor/ShownFile.h"

#include <QMap>
#include <QRegularExpression>

#include <array>

// What an editor's save leaves in the file, read back with the real ExifTool: every tag before
// and after the save, so a tag the edit did not name that changes or goes shows up.
namespace {

using Tags = QMap<QString, QString>;

class EditorSaveTagsTest : public EditorSaveTest
{
protected:
    // Types `value` into the row and saves; returns what changed in the file.
    Tags saveTyped(const QString& file, const QString& group, const QString& name, const QString& value)
    {
        load(file);
        const ExifDataNodesPtr r = row(group, name);
        if (!r) {
            ADD_FAILURE() << "no row " << group.toStdString() << ": " << name.toStdString();
            return {};
        }
        EXPECT_TRUE(r->Writable) << name.toStdString();
        const Tags before = TestSupport::exiftoolTags(file);
        r->Value = value;
        const EditorSave::Result result = save(file);
        EXPECT_TRUE(result.saved()) << name.toStdString() << ": " << result.outcome.message.toStdString() << " "
                                    << result.outcome.reportLines.join(" ").toStdString();
        return TestSupport::tagChanges(before, TestSupport::exiftoolTags(file));
    }

    // The date button of the shown row, with "Add to all available metadata dates" ticked.
    void pickForAllDates(const QString& group, const QString& name, const QString& date)
    {
        // A window's owner of the same row records, handed over as a read hands them.
        ShownFile owner(rows.policy());
        owner.addFile(rows.path());
        owner.takeInPending();
        ASSERT_EQ(owner.start(0), ShownFile::Start::Read);
        ASSERT_TRUE(owner.takeOver(owner.currentLoad(), rows.Nodes, rows.gps, false));
        EditorCommands commands(owner, {});
        qsizetype shown = -1;
        for (qsizetype i = 0; i < rows.NodesDisplayed.size(); ++i) {
            if (rows.NodesDisplayed.at(i)->Group == group && rows.NodesDisplayed.at(i)->Data == name)
                shown = i;
        }
        ASSERT_GE(shown, 0) << name.toStdString();
        ASSERT_TRUE(commands.hasDateButton(int(shown))) << name.toStdString();
        commands.takePickedDate(int(shown), date, true);
    }
};

// A date in its EXIF tags with sub-seconds and offsets of their own, shown again by ExifTool's
// Composite rows, and the same moment in XMP (a row the listing hides behind EXIF's).
const QStringList datedPhoto = {
    "-EXIF:DateTimeOriginal=2020:01:01 10:00:00", "-EXIF:SubSecTimeOriginal=123", "-EXIF:OffsetTimeOriginal=+02:00",
    "-EXIF:CreateDate=2020:01:01 10:00:00",       "-EXIF:SubSecTimeDigitized=45", "-EXIF:OffsetTimeDigitized=+02:00",
    "-EXIF:ModifyDate=2020:01:01 10:00:00",       "-EXIF:SubSecTime=6",           "-EXIF:OffsetTime=+02:00",
    "-XMP:DateTimeOriginal=2020:01:01 10:00:00+02:00",
};

// The offset is the place's and stays; the sub-seconds are the old moment's and stay only with
// it: a date typed to another second clears them.
TEST_F(EditorSaveTagsTest, DateEditChangesItsDateAndKeepsTheOffsetAndSubSecondsItDoesNotMention)
{
    REQUIRE_EXIFTOOL();
    const struct
    {
        const char* group;
        const char* row;
        const char* typed;
        Tags changed;
    } cases[] = {
        {"COMPOSITE", "Date/Time Original", "2021:05:01 09:05:00",
         {{"ExifIFD:DateTimeOriginal", "2021:05:01 09:05:00"},
          {"ExifIFD:SubSecTimeOriginal", "(removed)"},
          {"Composite:SubSecDateTimeOriginal", "2021:05:01 09:05:00+02:00"}}},
        {"COMPOSITE", "Create Date", "2021:05:01 09:05:00",
         {{"ExifIFD:CreateDate", "2021:05:01 09:05:00"},
          {"ExifIFD:SubSecTimeDigitized", "(removed)"},
          {"Composite:SubSecCreateDate", "2021:05:01 09:05:00+02:00"}}},
        {"COMPOSITE", "Modify Date", "2021:05:01 09:05:00",
         {{"IFD0:ModifyDate", "2021:05:01 09:05:00"},
          {"ExifIFD:SubSecTime", "(removed)"},
          {"Composite:SubSecModifyDate", "2021:05:01 09:05:00+02:00"}}},
        // The same moment to the second keeps its sub-seconds, whatever the offset.
        {"COMPOSITE", "Date/Time Original", "2020:01:01 10:00:00-05:00",
         {{"ExifIFD:OffsetTimeOriginal", "-05:00"},
          {"Composite:SubSecDateTimeOriginal", "2020:01:01 10:00:00.123-05:00"}}},
        {"EXIF", "Date/Time Original", "2020:01:01 10:00:00+05:00",
         {{"ExifIFD:OffsetTimeOriginal", "+05:00"},
          {"Composite:SubSecDateTimeOriginal", "2020:01:01 10:00:00.123+05:00"}}},
        {"COMPOSITE", "Date/Time Original", "2021:05:01 09:05:00.5-03:00",
         {{"ExifIFD:DateTimeOriginal", "2021:05:01 09:05:00"},
          {"ExifIFD:SubSecTimeOriginal", "5"},
          {"ExifIFD:OffsetTimeOriginal", "-03:00"},
          {"Composite:SubSecDateTimeOriginal", "2021:05:01 09:05:00.5-03:00"}}},
        {"COMPOSITE", "Date/Time Original", "2021:05:01 09:05:00Z",
         {{"ExifIFD:DateTimeOriginal", "2021:05:01 09:05:00"},
          {"ExifIFD:OffsetTimeOriginal", "+00:00"},
          {"ExifIFD:SubSecTimeOriginal", "(removed)"},
          {"Composite:SubSecDateTimeOriginal", "2021:05:01 09:05:00+00:00"}}},
        {"EXIF", "Date/Time Original", "2021:05:01 09:05:00",
         {{"ExifIFD:DateTimeOriginal", "2021:05:01 09:05:00"},
          {"ExifIFD:SubSecTimeOriginal", "(removed)"},
          {"Composite:SubSecDateTimeOriginal", "2021:05:01 09:05:00+02:00"}}},
        // ExifTool's EXIF date tag would drop a typed offset and sub-seconds without a word.
        {"EXIF", "Date/Time Original", "2021:05:01 09:05:00.7+05:30",
         {{"ExifIFD:DateTimeOriginal", "2021:05:01 09:05:00"},
          {"ExifIFD:SubSecTimeOriginal", "7"},
          {"ExifIFD:OffsetTimeOriginal", "+05:30"},
          {"Composite:SubSecDateTimeOriginal", "2021:05:01 09:05:00.7+05:30"}}},
        {"EXIF", "Offset Time Original", "-04:00",
         {{"ExifIFD:OffsetTimeOriginal", "-04:00"},
          {"Composite:SubSecDateTimeOriginal", "2020:01:01 10:00:00.123-04:00"}}},
        {"EXIF", "Sub Sec Time Digitized", "9",
         {{"ExifIFD:SubSecTimeDigitized", "9"}, {"Composite:SubSecCreateDate", "2020:01:01 10:00:00.9+02:00"}}},

        // Clearing the Composite row clears what it shows.
        {"COMPOSITE", "Date/Time Original", "",
         {{"ExifIFD:DateTimeOriginal", "(removed)"},
          {"ExifIFD:SubSecTimeOriginal", "(removed)"},
          {"ExifIFD:OffsetTimeOriginal", "(removed)"},
          {"Composite:SubSecDateTimeOriginal", "(removed)"}}},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString file = picture(QStringLiteral("date%1.jpg").arg(n++), datedPhoto);
        EXPECT_EQ(TestSupport::tagsText(saveTyped(file, c.group, c.row, c.typed)), TestSupport::tagsText(c.changed))
            << c.group << " " << c.row << " " << c.typed;
    }

    const QString video = TestSupport::makeVideo(path("clip.mp4"));
    if (video.isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    EXPECT_EQ(TestSupport::tagsText(saveTyped(video, "QUICKTIME", "Create Date", "2021:05:01 09:05:00")),
              TestSupport::tagsText({{"QuickTime:CreateDate", "2021:05:01 09:05:00"}}));
}

// XMP and QuickTime keep the sub-seconds and offset inside the date's own value: a typed date
// that does not give them takes the offset from the value it replaces, and the sub-seconds only
// when it names the same moment to the second.
const QStringList xmpDatedPhoto = {
    "-XMP-exif:DateTimeOriginal=2020:01:01 10:00:00.123+02:00",
    "-XMP-xmp:CreateDate=2020:01:01 10:00:00+02:00",
    "-XMP-photoshop:DateCreated=2020:01:01 10:00:00.5",
    "-XMP-xmp:ModifyDate=2020:01:01 10:00:00",
};

TEST_F(EditorSaveTagsTest, XmpAndQuickTimeDatesKeepTheOffsetAndSubSecondsTheEditDoesNotMention)
{
    REQUIRE_EXIFTOOL();
    const struct
    {
        const char* row;
        const char* typed;
        const char* written; // into its XMP tag, and what the row shows after the save
    } cases[] = {
        {"Date/Time Original", "2021:05:01 09:05:00", "2021:05:01 09:05:00+02:00"},
        {"Date/Time Original", "2021:05:01 09:05:00.7", "2021:05:01 09:05:00.7+02:00"},
        {"Date/Time Original", "2021:05:01 09:05:00-03:00", "2021:05:01 09:05:00-03:00"},
        {"Date/Time Original", "2021:05:01 09:05:00.7Z", "2021:05:01 09:05:00.7Z"},
        {"Date/Time Original", "2020:01:01 10:00:00-03:00", "2020:01:01 10:00:00.123-03:00"},
        {"Create Date", "2021:05:01 09:05:00", "2021:05:01 09:05:00+02:00"},
        {"Date Created", "2021:05:01 09:05:00", "2021:05:01 09:05:00"},
        {"Date Created", "2021:05:01 09:05:00+01:00", "2021:05:01 09:05:00+01:00"},
        {"Date Created", "2020:01:01 10:00:00+01:00", "2020:01:01 10:00:00.5+01:00"},
        // Nothing to keep, or no date and time to keep it in: as typed.
        {"Modify Date", "2021:05:01 09:05:00", "2021:05:01 09:05:00"},
        {"Date/Time Original", "2021:05:01", "2021:05:01"},
    };
    const QMap<QString, QString> tagOf = {{"Date/Time Original", "XMP-exif:DateTimeOriginal"},
                                          {"Create Date", "XMP-xmp:CreateDate"},
                                          {"Date Created", "XMP-photoshop:DateCreated"},
                                          {"Modify Date", "XMP-xmp:ModifyDate"}};
    int n = 0;
    for (const auto& c : cases) {
        const QString file = picture(QStringLiteral("xmp%1.jpg").arg(n++), xmpDatedPhoto);
        EXPECT_EQ(TestSupport::tagsText(saveTyped(file, "XMP", c.row, c.typed)),
                  TestSupport::tagsText({{tagOf.value(c.row), c.written}}))
            << c.row << " " << c.typed;
        const ExifDataNodesPtr r = row("XMP", c.row);
        EXPECT_EQ(r->Value.toStdString(), c.written) << c.row << " " << c.typed;
        EXPECT_FALSE(rows.hasUnsavedChanges()) << c.row << " " << c.typed;
    }

    // Clearing the row still deletes the date.
    const QString cleared = picture("cleared.jpg", xmpDatedPhoto);
    EXPECT_EQ(TestSupport::tagsText(saveTyped(cleared, "XMP", "Date/Time Original", "")),
              TestSupport::tagsText({{"XMP-exif:DateTimeOriginal", "(removed)"}}));

    // QuickTime's text dates; without an offset ExifTool would give them this computer's.
    const QString video = TestSupport::makeVideo(path("clip.mp4"));
    if (video.isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    ASSERT_EQ(TestSupport::exiftoolWrite(video, {"-Keys:CreationDate=2020:01:01 10:00:00.123+02:00",
                                                 "-ItemList:ContentCreateDate=2020:01:01 10:00:00+02:00"}),
              0);
    EXPECT_EQ(TestSupport::tagsText(saveTyped(video, "QUICKTIME", "Creation Date", "2021:05:01 09:05:00")),
              TestSupport::tagsText({{"Keys:CreationDate", "2021:05:01 09:05:00+02:00"}}));
    EXPECT_EQ(TestSupport::tagsText(saveTyped(video, "QUICKTIME", "Content Create Date", "2021:05:01 09:05:00")),
              TestSupport::tagsText({{"ItemList:ContentCreateDate", "2021:05:01 09:05:00+02:00"}}));
}

TEST_F(EditorSaveTagsTest, ListTagsAreWrittenItemByItemAndOtherTagsWhole)
{
    REQUIRE_EXIFTOOL();
    const QStringList photo = {"-IPTC:Keywords=cat", "-IPTC:Keywords=dog", "-XMP-dc:Subject=cat", "-XMP-dc:Subject=dog",
                               "-XMP-dc:Creator=Ann", "-EXIF:Artist=Ann", "-XMP-dc:Title=Fish"};
    const struct
    {
        const char* group;
        const char* row;
        const char* typed;
        Tags changed;
    } cases[] = {
        {"IPTC", "Keywords", "cat, dog, bird", {{"IPTC:Keywords", "cat | dog | bird"}}},
        {"IPTC", "Keywords", "dog", {{"IPTC:Keywords", "dog"}}},
        {"XMP", "Subject", "cat, dog, bird", {{"XMP-dc:Subject", "cat | dog | bird"}}},
        {"XMP", "Creator", "Ann, Bob", {{"XMP-dc:Creator", "Ann | Bob"}}},
        {"EXIF", "Artist", "Doe, Jane", {{"IFD0:Artist", "Doe, Jane"}}},
        {"XMP", "Title", "Fish, chips", {{"XMP-dc:Title", "Fish, chips"}}},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString file = picture(QStringLiteral("list%1.jpg").arg(n++), photo);
        EXPECT_EQ(TestSupport::tagsText(saveTyped(file, c.group, c.row, c.typed)), TestSupport::tagsText(c.changed))
            << c.group << " " << c.row << " " << c.typed;
    }

    // An item that holds the separator stays as it is while its list is not edited.
    const QString kept = picture("kept.jpg", {"-IPTC:Keywords=Paris, France", "-IPTC:Keywords=Eiffel", "-EXIF:Artist=A"});
    EXPECT_EQ(TestSupport::tagsText(saveTyped(kept, "EXIF", "Artist", "B")),
              TestSupport::tagsText({{"IFD0:Artist", "B"}}));
    EXPECT_EQ(TestSupport::exiftoolTags(kept).value("IPTC:Keywords"), "Paris, France | Eiffel");

    const QString video = TestSupport::makeVideo(path("clip.mp4"));
    if (video.isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    ASSERT_EQ(TestSupport::exiftoolWrite(video, {"-Microsoft:Category=a", "-Microsoft:Category=b"}), 0);
    // ExifTool writes QuickTime's Category into the item list as well, as one text there.
    EXPECT_EQ(TestSupport::tagsText(saveTyped(video, "QUICKTIME", "Category", "a, b, c")),
              TestSupport::tagsText({{"Microsoft:Category", "a | b | c"}, {"ItemList:Category", "a, b, c"}}));
}

// A list whose items hold ", " ("Smith, John", "Paris, France"): the items an edit leaves
// standing go back whole, only what was typed is split, and an empty item is none. The file's
// tags before and after each save; the rows show the lists as ExifTool lists them.
TEST_F(EditorSaveTagsTest, ListItemsHoldingCommasStayWholeThroughAnEdit)
{
    REQUIRE_EXIFTOOL();
    const QStringList photo = {"-XMP-dc:Subject=Smith, John", "-XMP-dc:Subject=dog", "-IPTC:Keywords=Paris, France",
                               "-IPTC:Keywords=cat", "-EXIF:Artist=A"};
    const struct
    {
        const char* what;
        const char* group;
        const char* row;
        const char* typed;
        Tags changed;
    } cases[] = {
        {"lists not edited", "EXIF", "Artist", "B", {{"IFD0:Artist", "B"}}},
        {"one added", "XMP", "Subject", "Smith, John, dog, bird", {{"XMP-dc:Subject", "Smith, John | dog | bird"}}},
        {"one removed", "XMP", "Subject", "Smith, John", {{"XMP-dc:Subject", "Smith, John"}}},
        {"one edited", "XMP", "Subject", "Smith, John, puppy", {{"XMP-dc:Subject", "Smith, John | puppy"}}},
        {"order changed", "XMP", "Subject", "dog, Smith, John", {{"XMP-dc:Subject", "dog | Smith, John"}}},
        {"empty items", "XMP", "Subject", "Smith, John, , dog, ", {}},
        {"keywords: one added, an empty one", "IPTC", "Keywords", "Paris, France, cat, , Eiffel",
         {{"IPTC:Keywords", "Paris, France | cat | Eiffel"}}},
        {"keywords: order changed", "IPTC", "Keywords", "cat, Paris, France", {{"IPTC:Keywords", "cat | Paris, France"}}},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString file = picture(QStringLiteral("items%1.jpg").arg(n++), photo);
        load(file);
        EXPECT_EQ(row("XMP", "Subject")->Value, "Smith, John, dog") << "shown as ExifTool lists it";
        EXPECT_EQ(TestSupport::tagsText(saveTyped(file, c.group, c.row, c.typed)), TestSupport::tagsText(c.changed))
            << c.what;
        EXPECT_FALSE(rows.hasUnsavedChanges()) << c.what;
    }

    // After a save the items written are the items as read: a second edit keeps them whole too.
    const QString again = picture("again.jpg", photo);
    saveTyped(again, "XMP", "Subject", "Smith, John, dog, bird");
    EXPECT_EQ(row("XMP", "Subject")->Value, "Smith, John, dog, bird");
    row("XMP", "Subject")->Value += ", fish";
    ASSERT_TRUE(save(again).saved());
    EXPECT_EQ(TestSupport::exiftoolTags(again).value("XMP-dc:Subject"), "Smith, John | dog | bird | fish");
}

// IPTC text reads back as typed, in ExifTool and in programs that follow IPTC's own rules: text
// outside ASCII goes in as UTF-8 with CodedCharacterSet declaring it, unless the file keeps
// Latin text that the save leaves in place; such a file stays Latin, every text readable.
TEST_F(EditorSaveTagsTest, IptcTextReadsBackAsTypedInACharacterSetTheFileDeclares)
{
    REQUIRE_EXIFTOOL();
    enum class Bytes { Utf8, Latin };
    // The declaration comes with the envelope record that holds it.
    const auto declaring = [](Tags tags) {
        tags.insert({{"IPTC:CodedCharacterSet", "UTF8"}, {"IPTC:EnvelopeRecordVersion", "4"}});
        return tags;
    };
    const struct
    {
        const char* what;
        QStringList photo; // written by ExifTool, which keeps IPTC in Latin unless told
        const char* row;
        const char* typed;
        Tags changed;
        Bytes bytes; // how the typed text lies in the file
    } cases[] = {
        {"ASCII text, Latin-1 typed", {"-IPTC:By-line=Ann"}, "By-line", "café",
         declaring({{"IPTC:By-line", "café"}}), Bytes::Utf8},
        {"ASCII text, Cyrillic typed", {"-IPTC:By-line=Ann"}, "By-line", "Пётр Ильич",
         declaring({{"IPTC:By-line", "Пётр Ильич"}}), Bytes::Utf8},
        {"Latin text stays, Latin-1 typed", {"-IPTC:By-line=Ann", "-IPTC:Caption-Abstract=Crème brûlée"}, "By-line",
         "café", {{"IPTC:By-line", "café"}}, Bytes::Latin},
        {"the only Latin text is replaced", {"-IPTC:Caption-Abstract=Crème brûlée", "-IPTC:By-line=Ann"},
         "Caption-Abstract", "Пётр", declaring({{"IPTC:Caption-Abstract", "Пётр"}}), Bytes::Utf8},
        {"declared UTF-8", {"-IPTC:CodedCharacterSet=UTF8", "-IPTC:By-line=Пётр"}, "By-line", "Мария",
         {{"IPTC:By-line", "Мария"}}, Bytes::Utf8},
        {"undeclared UTF-8 of another program",
         {"-charset", "iptc=UTF8", "-IPTC:Caption-Abstract=café", "-IPTC:By-line=Ann"}, "By-line", "Пётр",
         declaring({{"IPTC:By-line", "Пётр"}, {"IPTC:Caption-Abstract", "café"}}), Bytes::Utf8},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = picture(QStringLiteral("iptc%1.jpg").arg(n++), c.photo);
        EXPECT_EQ(TestSupport::tagsText(saveTyped(file, "IPTC", c.row, c.typed)), TestSupport::tagsText(c.changed));
        const QByteArray content = bytes(file);
        const QString typed = QString::fromUtf8(c.typed);
        if (c.bytes == Bytes::Utf8) {
            EXPECT_TRUE(content.contains(typed.toUtf8()));
        } else {
            EXPECT_TRUE(content.contains(typed.toLatin1()));
            EXPECT_FALSE(content.contains(typed.toUtf8()));
        }
    }

    // Text Latin cannot hold, in a file that keeps Latin text: the file goes to UTF-8 and its own
    // text is written again as ExifTool read it, list items whole, so it all reads back as it
    // was and the typed text as typed, with every other edit of the save.
    const QString latin = picture("latin.jpg", {"-IPTC:Caption-Abstract=café au lait", "-IPTC:By-line=Ann",
                                                "-IPTC:Keywords=Zürich, Schweiz", "-IPTC:Keywords=plain",
                                                "-IPTC:Keywords=Köln", "-EXIF:Artist=A"});
    ASSERT_TRUE(bytes(latin).contains("caf\xe9 au lait"));
    const Tags before = TestSupport::exiftoolTags(latin);
    load(latin);
    messages.clear();
    row("EXIF", "Artist")->Value = "B";
    row("IPTC", "By-line")->Value = "Пётр Ильич";
    const EditorSave::Result result = save(latin);
    EXPECT_TRUE(result.saved()) << result.outcome.message.toStdString();
    EXPECT_EQ(TestSupport::tagsText(TestSupport::tagChanges(before, TestSupport::exiftoolTags(latin))),
              TestSupport::tagsText(declaring({{"IPTC:By-line", "Пётр Ильич"}, {"IFD0:Artist", "B"}})));
    EXPECT_EQ(TestSupport::exiftoolTags(latin).value("IPTC:Keywords"), "Zürich, Schweiz | plain | Köln");
    const QByteArray content = bytes(latin);
    for (const char* text : {"café au lait", "Zürich, Schweiz", "Köln", "Пётр Ильич"})
        EXPECT_TRUE(content.contains(text)) << text << " as UTF-8";
    EXPECT_FALSE(content.contains("caf\xe9 au lait"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.at(0).startsWith("Succesfully saved")) << messages.at(0).toStdString();
    EXPECT_FALSE(messages.at(0).contains("could not be encoded")) << messages.at(0).toStdString();
    EXPECT_FALSE(rows.hasUnsavedChanges());
    EXPECT_EQ(row("IPTC", "By-line")->Value, "Пётр Ильич");
}

// No IPTC value is cut at its tag's byte limit, which ExifTool enforces with a minor warning
// only: text that outgrows it in UTF-8 keeps Latin where Latin holds it, and a save that would
// cut a value, typed or the file's own, is refused naming the tag, the file as it was and the
// edits kept.
TEST_F(EditorSaveTagsTest, IptcTextIsNeverCutAtItsTagsByteLimit)
{
    REQUIRE_EXIFTOOL();
    // 61 letters, 61 bytes in Latin and 65 in UTF-8: Keywords holds 64 bytes an item.
    const QString keyword = "Crème brûlée à la vanille de Madagascar, tradition parisienne";
    ASSERT_EQ(keyword.size(), 61);
    const QString accents = QString("é").repeated(20); // By-line holds 32 bytes: 20 in Latin, 40 in UTF-8
    const struct
    {
        const char* what;
        QStringList photo;
        QString typed;       // into By-line, beside Artist
        const char* refusal; // a piece of the message; null: saved, By-line read back whole
        bool utf8;           // saved: the file declares UTF-8
    } cases[] = {
        {"a Latin keyword that would outgrow its tag in UTF-8", {"-IPTC:Keywords=" + keyword}, "Пётр", "Keywords",
         false},
        {"the same file with Latin typed stays Latin", {"-IPTC:Keywords=" + keyword}, "Zoë", nullptr, false},
        {"typed text that outgrows its tag in UTF-8 only", {"-IPTC:City=Bern"}, accents, nullptr, false},
        {"typed text that outgrows its tag in UTF-8", {"-IPTC:City=Bern"}, QString("Ж").repeated(20), "By-line",
         false},
        {"typed text that fits", {"-IPTC:City=Bern"}, QString("Ж").repeated(16), nullptr, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file =
            picture(QStringLiteral("long%1.jpg").arg(n++), c.photo + QStringList{"-IPTC:By-line=Ann", "-EXIF:Artist=A"});
        const QByteArray before = bytes(file);
        const Tags tagsBefore = TestSupport::exiftoolTags(file);
        load(file);
        messages.clear();
        row("EXIF", "Artist")->Value = "B";
        row("IPTC", "By-line")->Value = c.typed;
        const EditorSave::Result result = save(file);
        ASSERT_EQ(messages.size(), 1);
        if (c.refusal) {
            EXPECT_EQ(result.step, EditorSave::Step::Refused);
            EXPECT_EQ(bytes(file), before);
            EXPECT_TRUE(messages.at(0).startsWith("Metadata couldn't be saved.")) << messages.at(0).toStdString();
            EXPECT_TRUE(messages.at(0).contains(c.refusal)) << messages.at(0).toStdString();
            EXPECT_TRUE(messages.at(0).contains("cut")) << messages.at(0).toStdString();
            EXPECT_TRUE(rows.hasUnsavedChanges());
            continue;
        }
        EXPECT_TRUE(result.saved()) << result.outcome.message.toStdString();
        EXPECT_EQ(messages.at(0), "Succesfully saved") << "no warning of a cut value";
        Tags changed = {{"IPTC:By-line", c.typed}, {"IFD0:Artist", "B"}};
        if (c.utf8)
            changed.insert({{"IPTC:CodedCharacterSet", "UTF8"}, {"IPTC:EnvelopeRecordVersion", "4"}});
        EXPECT_EQ(TestSupport::tagsText(TestSupport::tagChanges(tagsBefore, TestSupport::exiftoolTags(file))),
                  TestSupport::tagsText(changed));
        EXPECT_TRUE(bytes(file).contains(c.utf8 ? c.typed.toUtf8() : c.typed.toLatin1()));
    }
}

// Text all ASCII is held to its tag's limit as well: one byte over, the save is refused naming
// the tag, its size and the limit, the file as it was and the edits kept; at the limit it is
// written whole. A list's limit holds for each item, and a time is held in the form ExifTool
// stores it in.
TEST_F(EditorSaveTagsTest, IptcTextAllAsciiIsNeverCutAtItsTagsByteLimit)
{
    REQUIRE_EXIFTOOL();
    const QString caption = QString(2000, 'c');
    const struct
    {
        const char* row;
        QString typed;
        const char* refusal; // the message's middle; null: written whole
        QString readBack = {}; // as ExifTool lists it, if not as typed
    } cases[] = {
        {"By-line", QString(33, 'b'), "IPTC By-line, which holds 32 bytes: it takes 33"},
        {"By-line", QString(32, 'b'), nullptr},
        {"Caption-Abstract", caption + "!", "IPTC Caption-Abstract, which holds 2000 bytes: it takes 2001"},
        {"Caption-Abstract", caption, nullptr},
        {"Keywords", QString(80, 'k'), "IPTC Keywords, which holds 64 bytes: it takes 80"},
        {"Keywords", "cat, " + QString(65, 'k'), "IPTC Keywords, which holds 64 bytes: it takes 65"},
        {"Keywords", "cat, " + QString(64, 'k'), nullptr, "cat | " + QString(64, 'k')},
        {"Time Created", "10:00:00+02:00", nullptr}, // stored as its 11 bytes "100000+0200"
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " of " + std::to_string(c.typed.size()));
        const QString file = picture(QStringLiteral("ascii%1.jpg").arg(n++),
                                     {"-IPTC:By-line=Ann", "-IPTC:Caption-Abstract=Short", "-IPTC:Keywords=old",
                                      "-IPTC:TimeCreated=09:00:00+01:00", "-EXIF:Artist=A"});
        const QByteArray before = bytes(file);
        const Tags tagsBefore = TestSupport::exiftoolTags(file);
        load(file);
        messages.clear();
        ASSERT_TRUE(row("IPTC", c.row)) << c.row;
        row("EXIF", "Artist")->Value = "B";
        row("IPTC", c.row)->Value = c.typed;
        const EditorSave::Result result = save(file);
        ASSERT_EQ(messages.size(), 1);
        if (c.refusal) {
            EXPECT_EQ(result.step, EditorSave::Step::Refused);
            EXPECT_EQ(bytes(file), before);
            // The item too long, told by its beginning where it is long.
            const QString item = c.typed.startsWith("cat, ") ? c.typed.mid(5) : c.typed;
            const QString quoted = "\"" + (item.size() > 60 ? item.left(50) + "…" : item) + "\"";
            EXPECT_EQ(messages.at(0), QString("Metadata couldn't be saved.\n\n%1 does not fit into %2, and ExifTool "
                                              "would cut it.\n\nNothing has been written.")
                                          .arg(quoted, c.refusal));
            EXPECT_TRUE(rows.hasUnsavedChanges());
            EXPECT_EQ(row("IPTC", c.row)->Value, c.typed);
            EXPECT_EQ(row("EXIF", "Artist")->Value, "B");
            continue;
        }
        EXPECT_TRUE(result.saved()) << result.outcome.message.toStdString();
        EXPECT_EQ(messages.at(0), "Succesfully saved") << "no warning of a cut value";
        const QString listed = QString("IPTC:") + QString(c.row).remove(' ');
        EXPECT_EQ(TestSupport::tagsText(TestSupport::tagChanges(tagsBefore, TestSupport::exiftoolTags(file))),
                  TestSupport::tagsText({{listed, c.readBack.isEmpty() ? c.typed : c.readBack}, {"IFD0:Artist", "B"}}));
    }
}

// A row with a value list takes what ExifTool can read as one of its values (whole in any
// letter case, or a part that fits only one); any other text fails the save with the values the
// tag takes named, not with ExifTool's "Can't convert ... (not in PrintConv)".
TEST_F(EditorSaveTagsTest, ValueOutsideARowsValueListFailsNamingTheValuesItTakes)
{
    REQUIRE_EXIFTOOL();
    const struct
    {
        const char* group;
        const char* row;
        const char* typed;
        const char* written; // as ExifTool reads it back; null: the save fails
        const char* told;    // a piece of the failure's message
    } cases[] = {
        {"EXIF", "Orientation", "Rotate 90 CW", "Rotate 90 CW", nullptr},
        {"EXIF", "Orientation", "rotate 90 cw", "Rotate 90 CW", nullptr},
        {"EXIF", "Orientation", "Sideways", nullptr, "\"Sideways\" is not one of them"},
        {"EXIF", "Orientation", "Rotate", nullptr, "\"Rotate\" fits more than one of them"},
        {"IPTC", "Urgency", "very", nullptr, "\"Urgency\" (IPTC) takes one of these values: \"0 (reserved)\", "
                                             "\"1 (most urgent)\""},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString file = picture(QStringLiteral("list%1.jpg").arg(n++),
                                     {"-EXIF:Orientation=Horizontal (normal)", "-IPTC:Urgency=5", "-EXIF:Artist=A"});
        const QByteArray before = bytes(file);
        load(file);
        messages.clear();
        ASSERT_TRUE(row(c.group, c.row)) << c.row;
        ASSERT_FALSE(row(c.group, c.row)->ComboBoxContent.isEmpty()) << c.row;
        row("EXIF", "Artist")->Value = "B";
        row(c.group, c.row)->Value = QString::fromUtf8(c.typed);
        const EditorSave::Result result = save(file);
        if (c.written) {
            EXPECT_TRUE(result.saved()) << result.outcome.message.toStdString();
            EXPECT_EQ(tag(file, QStringLiteral("-%1:%2").arg(c.group, c.row)), c.written);
            continue;
        }
        EXPECT_EQ(result.step, EditorSave::Step::Failed);
        EXPECT_EQ(bytes(file), before);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages.at(0).contains(QString::fromUtf8(c.told))) << messages.at(0).toStdString();
        EXPECT_FALSE(messages.at(0).contains("PrintConv")) << messages.at(0).toStdString();
        if (QString::fromUtf8(c.row) == "Orientation") {
            EXPECT_TRUE(messages.at(0).contains("\"Orientation\" (EXIF) takes one of these values: \"Horizontal (normal)\", "
                                                "\"Mirror horizontal\", \"Rotate 180\""))
                << messages.at(0).toStdString();
        }
        EXPECT_TRUE(rows.hasUnsavedChanges());
    }
}

// ExifTool leaves out, without a warning, the tags a kind of file cannot hold and counts the
// file "unchanged" (or "copied" into another folder): nothing was saved.
TEST_F(EditorSaveTagsTest, SaveThatChangedNothingFailsNamingTheTagsAndKeepsTheEdits)
{
    REQUIRE_EXIFTOOL();
    const QString video = TestSupport::makeVideo(path("own/clip.mp4"));
    if (video.isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    settings.SwitchOptionsAllwaysBackup = true;
    const QByteArray before = bytes(video);
    load(video);
    ASSERT_TRUE(AddedRows::addGps(rows, "35° 0' 40.1\"", "135° 45' 3.2\"", "North", "East"));
    const EditorSave::Result result = save(video);
    EXPECT_EQ(result.step, EditorSave::Step::Failed);
    EXPECT_EQ(bytes(video), before);
    EXPECT_EQ(QDir(path("own")).entryList(QDir::Files | QDir::Hidden), QStringList{"clip.mp4"}); // no backup left
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.at(0).startsWith("Metadata couldn't be saved.")) << messages.at(0).toStdString();
    EXPECT_TRUE(messages.at(0).contains("ExifTool left this MP4 file as it was, without an error or a warning, though "
                                        "it was sent EXIF:GPSLongitudeRef, EXIF:GPSLongitude, EXIF:GPSLatitudeRef, "
                                        "EXIF:GPSLatitude."))
        << messages.at(0).toStdString();
    EXPECT_TRUE(rows.hasUnsavedChanges());
    EXPECT_FALSE(rows.isSaved);
    EXPECT_EQ(row("EXIF", "GPS Latitude")->OriginalValue, "");

    // A QuickTime tag added to a photo, saved as a copy into another folder.
    messages.clear();
    const QString photo = picture("own/p.jpg", {"-EXIF:Artist=A"});
    const QString out = folder("out");
    settings.SwitchSaveToTargetFolder = true;
    GlobalMethodes::SettargetFolder = out;
    load(photo);
    ASSERT_TRUE(AddedRows::addUserRows(rows, {entry("QuickTime", "Title", "T")}));
    const EditorSave::Result copy = save(photo);
    EXPECT_EQ(copy.step, EditorSave::Step::Failed);
    EXPECT_TRUE(QDir(out).entryList(QDir::Files | QDir::Hidden).isEmpty());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.at(0).contains("ExifTool left this JPG file as it was, without an error or a warning, though "
                                        "it was sent QuickTime:Title."))
        << messages.at(0).toStdString();

    // Beside a tag the file does take, the one it cannot hold still fails the save as a whole:
    // ExifTool would write the other and count the file "updated".
    messages.clear();
    row("EXIF", "Artist")->Value = "B";
    const EditorSave::Result partly = save(photo);
    EXPECT_EQ(partly.step, EditorSave::Step::Failed);
    EXPECT_TRUE(QDir(out).entryList(QDir::Files | QDir::Hidden).isEmpty());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.at(0).contains("ExifTool left QuickTime:Title out of this JPG file, without an error or a warning."))
        << messages.at(0).toStdString();
    EXPECT_TRUE(rows.hasUnsavedChanges());

    // Once the user takes the QuickTime tag back, the file is written.
    messages.clear();
    ExifDataNodesPtr title = row("QuickTime", "Title");
    ASSERT_TRUE(title);
    title->Value.clear();
    const EditorSave::Result written = save(photo);
    EXPECT_TRUE(written.saved()) << written.outcome.message.toStdString();
    EXPECT_EQ(tag(out + "/p.jpg", "-EXIF:Artist"), "B");
}

// A tag the kind of file cannot hold, beside ones it takes: ExifTool writes the others without
// a word about it and counts the file "updated". The save is all or nothing, so it fails, names
// the tag, and leaves the file as it was; what every kind of file does take still saves.
TEST_F(EditorSaveTagsTest, EveryTagTheSaveSetsIsInTheFileOrNothingIsWritten)
{
    REQUIRE_EXIFTOOL();
    const QString video = TestSupport::makeVideo(path("clip.mp4"));
    const struct
    {
        const char* file; // made at test time; an MP4 only where ffmpeg is there
        QList<std::array<const char*, 3>> added;
        const char* leftOut; // the tags the failure names; null: the save goes through
    } cases[] = {
        {"a.jpg", {{"EXIF", "Artist", "Ann"}, {"QuickTime", "Title", "T"}}, "QuickTime:Title"},
        {"b.jpg", {{"XMP", "Title", "X"}, {"PNG", "Title", "P"}}, "PNG:Title"},
        {"c.jpg", {{"PNG", "Title", "P"}, {"EXIF", "Artist", "Ann"}, {"QuickTime", "Artist", "Q"}},
         "PNG:Title, QuickTime:Artist"}, // sorted
        {"d.png", {{"EXIF", "Artist", "Ann"}, {"QuickTime", "Title", "T"}}, "QuickTime:Title"},
        {"e.jpg", {{"EXIF", "Artist", "Ann"}, {"XMP", "Subject", "cat, dog"}, {"IPTC", "Keywords", "a, b"}}, nullptr},
        {"f.jpg", {{"XMP-dc", "Title-de", "Hallo"}, {"EXIF", "DateTimeOriginal", "2021:05:01 09:05:00"}}, nullptr},
        {"g.png", {{"PNG", "Title", "P"}, {"XMP", "Title", "X"}, {"EXIF", "Artist", "Ann"}}, nullptr},
        {"h.tif", {{"EXIF", "Artist", "Ann"}, {"XMP", "Title", "X"}, {"IPTC", "Keywords", "a"}}, nullptr},
        {"clip.mp4", {{"QuickTime", "Title", "T"}, {"XMP", "Title", "X"}, {"Keys", "Artist", "K"}}, nullptr},
        {"clip.mp4", {{"QuickTime", "Title", "T"}, {"PNG", "Title", "P"}}, "PNG:Title"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        QString file;
        if (QString::fromUtf8(c.file).endsWith(".mp4")) {
            if (video.isEmpty())
                continue;
            file = video;
        } else {
            file = TestSupport::makeImage(path(QString::fromUtf8(c.file)));
        }
        ASSERT_FALSE(file.isEmpty());
        const QByteArray before = bytes(file);
        const Tags tagsBefore = TestSupport::exiftoolTags(file);
        messages.clear();
        load(file);
        NodeList added;
        for (const auto& a : c.added)
            added.append(entry(a[0], a[1], a[2]));
        ASSERT_TRUE(AddedRows::addUserRows(rows, added));
        const EditorSave::Result result = save(file);
        if (!c.leftOut) {
            EXPECT_TRUE(result.saved()) << result.outcome.message.toStdString();
            for (const auto& a : c.added) {
                const QString tag = QStringLiteral("-%1:%2").arg(QString::fromUtf8(a[0]), QString::fromUtf8(a[1]));
                EXPECT_EQ(TestSupport::exiftoolRead(file, {"-s3", tag}).trimmed(), QString::fromUtf8(a[2])) << tag.toStdString();
            }
            continue;
        }
        EXPECT_EQ(result.step, EditorSave::Step::Failed);
        EXPECT_EQ(bytes(file), before) << "nothing of the save is in the file";
        EXPECT_EQ(QDir(QFileInfo(file).path()).entryList({"." + QFileInfo(file).fileName() + "*"}, QDir::Files | QDir::Hidden),
                  QStringList{}) << "no hidden output stays behind";
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages.at(0).startsWith("Metadata couldn't be saved.")) << messages.at(0).toStdString();
        // The tags named are those left out, in the order the save sent them.
        const QRegularExpression named("ExifTool left (.*) out of this (\\w+) file, without an error or a warning\\.");
        const QRegularExpressionMatch m = named.match(messages.at(0));
        ASSERT_TRUE(m.hasMatch()) << messages.at(0).toStdString();
        QStringList leftOut = m.captured(1).split(", ");
        leftOut.sort();
        EXPECT_EQ(leftOut.join(", "), QString::fromUtf8(c.leftOut));
        EXPECT_EQ(m.captured(2), QFileInfo(file).suffix().toUpper());
        EXPECT_TRUE(rows.hasUnsavedChanges());
    }
}

// The forms that bring no date warning are those ExifTool writes as typed: each saves, and the
// file reads back the moment typed (an offset in ExifTool's spelling). One that warns does not.
TEST_F(EditorSaveTagsTest, DateFormsWithoutAWarningAreWrittenAsTyped)
{
    REQUIRE_EXIFTOOL();
    const struct
    {
        const char* group;
        const char* row;
        const char* typed;
        const char* tag;  // where the file shows the date
        const char* reads;
    } cases[] = {
        {"XMP", "Date Created", "2021:05:01 09:05:00+01:00", "XMP-photoshop:DateCreated", "2021:05:01 09:05:00+01:00"},
        {"XMP", "Date Created", "2021:05:01 09:05:00.123456-0300", "XMP-photoshop:DateCreated",
         "2021:05:01 09:05:00.123456-03:00"},
        {"XMP", "Date Created", "2021:05:01 09:05+01:00", "XMP-photoshop:DateCreated", "2021:05:01 09:05+01:00"},
        {"XMP", "Date Created", "2021:05", "XMP-photoshop:DateCreated", "2021:05"},
        {"EXIF", "Date/Time Original", "2021:05:01 09:05:00.5+01:00", "Composite:SubSecDateTimeOriginal",
         "2021:05:01 09:05:00.5+01:00"},
        {"COMPOSITE", "Date/Time Original", "2021:05:01 09:05:00Z", "Composite:SubSecDateTimeOriginal",
         "2021:05:01 09:05:00+00:00"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString file = picture(QStringLiteral("form%1.jpg").arg(n++), {"-EXIF:DateTimeOriginal=2020:01:01 10:00:00",
                                                                             "-EXIF:OffsetTimeOriginal=+02:00",
                                                                             "-XMP-photoshop:DateCreated=2020:01:01"});
        load(file);
        ASSERT_TRUE(row(c.group, c.row)) << c.group << " " << c.row;
        EXPECT_TRUE(DateText::isWrittenAsTyped(c.group, c.typed)) << c.typed;
        saveTyped(file, c.group, c.row, c.typed);
        EXPECT_EQ(TestSupport::exiftoolTags(file).value(c.tag), c.reads) << c.typed;
    }
    // A form that warns is one ExifTool would write as something else.
    const QString other = picture("other.jpg", {"-XMP-photoshop:DateCreated=2020:01:01"});
    EXPECT_FALSE(DateText::isWrittenAsTyped("XMP", "01.05.2021"));
    saveTyped(other, "XMP", "Date Created", "01.05.2021");
    EXPECT_EQ(TestSupport::exiftoolTags(other).value("XMP-photoshop:DateCreated"), "2021");
}

// "Add to all available metadata dates" gives the picked date to the rows that hold a date and
// time: offsets, sub-seconds and rows with a value list keep theirs, so the save goes through.
// The file keeps the offsets; the sub-seconds were the old moment's and go.
TEST_F(EditorSaveTagsTest, DatePickedForAllDatesLeavesOffsetsAndSubSecondsAlone)
{
    REQUIRE_EXIFTOOL();
    const QString file = picture("p.jpg", datedPhoto);
    load(file);
    const Tags before = TestSupport::exiftoolTags(file);
    pickForAllDates("EXIF", "Date/Time Original", "2022:06:07 08:09:10");
    for (const char* name : {"Offset Time", "Offset Time Original", "Offset Time Digitized", "Sub Sec Time",
                             "Sub Sec Time Original", "Sub Sec Time Digitized"})
        EXPECT_FALSE(row("EXIF", name)->isChanged()) << name;

    const EditorSave::Result result = save(file);
    ASSERT_TRUE(result.saved()) << result.outcome.message.toStdString() << " "
                                << result.outcome.reportLines.join(" ").toStdString();
    EXPECT_EQ(TestSupport::tagsText(TestSupport::tagChanges(before, TestSupport::exiftoolTags(file))),
              TestSupport::tagsText({{"ExifIFD:DateTimeOriginal", "2022:06:07 08:09:10"},
                    {"ExifIFD:CreateDate", "2022:06:07 08:09:10"},
                    {"IFD0:ModifyDate", "2022:06:07 08:09:10"},
                    {"ExifIFD:SubSecTimeOriginal", "(removed)"},
                    {"ExifIFD:SubSecTimeDigitized", "(removed)"},
                    {"ExifIFD:SubSecTime", "(removed)"},
                    {"Composite:SubSecDateTimeOriginal", "2022:06:07 08:09:10+02:00"},
                    {"Composite:SubSecCreateDate", "2022:06:07 08:09:10+02:00"},
                    {"Composite:SubSecModifyDate", "2022:06:07 08:09:10+02:00"}}));
}

// The date picker's pick for all dates: each XMP date keeps the offset it held (the sub-seconds
// were the old moment's);
// XMP Darwin Core's year, month and day (numbers, which ExifTool refuses a date for) and the
// copyright year keep their values, so the save goes through.
TEST_F(EditorSaveTagsTest, DatePickedForAllDatesKeepsXmpPartsAndLeavesYearsAndDaysAlone)
{
    REQUIRE_EXIFTOOL();
    const QString file = picture("p.jpg", xmpDatedPhoto + QStringList{
        "-XMP-dwc:EventDate=2019:07:03", "-XMP-dwc:EventYear=2019", "-XMP-dwc:EventMonth=7",
        "-XMP-dwc:EventDay=3", "-XMP-dwc:EventStartDayOfYear=184", "-XMP-iptcExt:CopyrightYear=2019"});
    load(file);
    const Tags before = TestSupport::exiftoolTags(file);
    for (const char* name : {"Event Year", "Event Month", "Event Day", "Event Start Day Of Year", "Copyright Year"}) {
        ASSERT_TRUE(row("XMP", name)) << name;
        EXPECT_FALSE(DateRows::takesFullDate(*row("XMP", name))) << name;
    }
    pickForAllDates("XMP", "Date/Time Original", "2022:06:07 08:09:10");

    const EditorSave::Result result = save(file);
    ASSERT_TRUE(result.saved()) << result.outcome.message.toStdString() << " "
                                << result.outcome.reportLines.join(" ").toStdString();
    EXPECT_EQ(TestSupport::tagsText(TestSupport::tagChanges(before, TestSupport::exiftoolTags(file))),
              TestSupport::tagsText({{"XMP-exif:DateTimeOriginal", "2022:06:07 08:09:10+02:00"},
                                     {"XMP-xmp:CreateDate", "2022:06:07 08:09:10+02:00"},
                                     {"XMP-photoshop:DateCreated", "2022:06:07 08:09:10"},
                                     {"XMP-xmp:ModifyDate", "2022:06:07 08:09:10"},
                                     {"XMP-dwc:EventDate", "2022:06:07 08:09:10"}}));
    EXPECT_FALSE(rows.hasUnsavedChanges());
}

} // namespace
