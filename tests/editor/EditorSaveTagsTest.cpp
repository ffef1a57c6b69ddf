// Plain literals keep the case tables readable; the source is UTF-8, as QString reads them.
#undef QT_NO_CAST_FROM_ASCII

#include "editor/EditorSaveFixture.h"

#include "editor/AddedRows.h"

#include <QMap>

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

    static ExifDataNodesPtr entry(const char* group, const char* name, const char* value)
    {
        ExifDataNodesPtr e = makeNode();
        e->Group = group;
        e->Data = name;
        e->Value = value;
        e->Writable = true;
        e->TextType = "S";
        return e;
    }
};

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
    EXPECT_TRUE(messages.at(0).contains("ExifTool cannot write EXIF:GPSLongitudeRef, EXIF:GPSLongitude, "
                                        "EXIF:GPSLatitudeRef, EXIF:GPSLatitude into this kind of file (MP4)"))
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
    EXPECT_TRUE(messages.at(0).contains("ExifTool cannot write QuickTime:Title into this kind of file (JPG)"))
        << messages.at(0).toStdString();

    // With a tag the file does take beside it, the file is written.
    messages.clear();
    row("EXIF", "Artist")->Value = "B";
    const EditorSave::Result written = save(photo);
    EXPECT_TRUE(written.saved()) << written.outcome.message.toStdString();
    EXPECT_EQ(tag(out + "/p.jpg", "-EXIF:Artist"), "B");
}

} // namespace
