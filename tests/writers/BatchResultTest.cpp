// Plain literals keep the case tables readable; the source is UTF-8, as QString reads them.
#undef QT_NO_CAST_FROM_ASCII

#include "WriterFixture.h"

// What the batch writers leave in the file, read back with the real ExifTool, and what they
// report when ExifTool wrote nothing.
using namespace GlobalMethodes;

namespace {

void writeSet(const QString& file, const QByteArray& lines)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<?xml version='1.0' encoding='UTF-8'?>\n" + lines);
}

} // namespace

// ExifTool counts such a file "unchanged" (or "copied" into another folder) without a warning:
// the tags it was given do not fit this kind of file.
TEST_F(WriterTest, BatchThatChangedNothingFailsNamingTheTags)
{
    REQUIRE_EXIFTOOL();
    const QString video = TestSupport::makeVideo(path("clip.mp4"));
    if (video.isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    const QByteArray before = bytes(video);

    options.SwitchChangeGPS = true;
    options.TextFieldLat = "35.01";
    options.TextFieldLon = "135.75";
    WriteOutcome outcome = ChangeAll(batch, video);
    EXPECT_TRUE(outcome.failed());
    EXPECT_EQ(outcome.message, "Nothing was written: ExifTool left this MP4 file as it was, without an error or a "
                               "warning, though it was sent EXIF:GPSLongitudeRef, EXIF:GPSLongitude, "
                               "EXIF:GPSLatitudeRef, EXIF:GPSLatitude.");
    EXPECT_EQ(bytes(video), before);
    options.SwitchChangeGPS = false;

    options.SwitchCopyFileExif = true;
    GlobalProperties::sourceFile = picture("source.jpg", {"-EXIF:Artist=A"});
    outcome = CopyAll(batch, GlobalProperties::sourceFile, video);
    EXPECT_TRUE(outcome.failed());
    EXPECT_TRUE(outcome.message.contains("ExifTool left this MP4 file as it was, without an error or a warning, though "
                                         "it was sent exif:all."))
        << outcome.message.toStdString();
    EXPECT_EQ(bytes(video), before);
    options.SwitchCopyFileExif = false;

    const QString photo = picture("p.jpg", {"-EXIF:Artist=A"});
    const QByteArray photoBefore = bytes(photo);
    writeSet(path("Metadata.xml"), "<QuickTime:Title>T</QuickTime:Title>\n");
    metadataXMLFileForAddMetadataBatch = path("Metadata.xml");
    outcome = AddMetadataBatch(batch, photo);
    EXPECT_TRUE(outcome.failed());
    EXPECT_TRUE(outcome.message.contains("ExifTool left this JPG file as it was, without an error or a warning, though "
                                         "it was sent QuickTime:Title."))
        << outcome.message.toStdString();
    EXPECT_EQ(bytes(photo), photoBefore);

    // Into another folder ExifTool copies the file as it was: that copy does not stay either.
    const QString out = folder("out");
    settings.SwitchSaveToTargetFolder = true;
    SettargetFolder = out;
    outcome = AddMetadataBatch(batch, photo);
    EXPECT_TRUE(outcome.failed());
    EXPECT_TRUE(QDir(out).entryList(QDir::Files | QDir::Hidden).isEmpty());
    settings.SwitchSaveToTargetFolder = false;

    // Removing what a file does not hold leaves it as asked: not a failure.
    options.SwitchRemoveGPS = true;
    outcome = RemoveAll(batch, photo);
    EXPECT_TRUE(outcome.written()) << outcome.message.toStdString();
}

TEST_F(WriterTest, SetBatchWritesAListTagItemByItem)
{
    REQUIRE_EXIFTOOL();
    const QString photo = picture("p.jpg", {"-IPTC:Keywords=old", "-EXIF:Artist=A"});
    const QMap<QString, QString> before = TestSupport::exiftoolTags(photo);
    writeSet(path("Metadata.xml"), "<IPTC:Keywords>cat, dog, bird</IPTC:Keywords>\n"
                                   "<XMP:Subject>cat, dog</XMP:Subject>\n"
                                   "<EXIF:Copyright>Doe, Jane</EXIF:Copyright>\n");
    metadataXMLFileForAddMetadataBatch = path("Metadata.xml");
    const WriteOutcome outcome = AddMetadataBatch(batch, photo);
    ASSERT_TRUE(outcome.written()) << outcome.message.toStdString();
    QMap<QString, QString> changed = TestSupport::tagChanges(before, TestSupport::exiftoolTags(photo));
    changed.remove("XMP-x:XMPToolkit"); // the XMP that ExifTool began names ExifTool as its maker
    EXPECT_EQ(TestSupport::tagsText(changed), TestSupport::tagsText({{"IPTC:Keywords", "cat | dog | bird"},
                                                                      {"XMP-dc:Subject", "cat | dog"},
                                                                      {"IFD0:Copyright", "Doe, Jane"}}));
}

// A set's EXIF date with an offset or sub-seconds gives them to the tags that hold them, as the
// editors' save does; the EXIF date tag alone would drop them without a word. A date without
// them leaves the file's.
TEST_F(WriterTest, SetBatchWritesAnExifDateWithItsOffsetAndSubSeconds)
{
    REQUIRE_EXIFTOOL();
    const QStringList dated = {
        "-EXIF:DateTimeOriginal=2020:01:01 10:00:00", "-EXIF:SubSecTimeOriginal=123", "-EXIF:OffsetTimeOriginal=+02:00",
        "-EXIF:CreateDate=2020:01:01 10:00:00",       "-EXIF:SubSecTimeDigitized=45", "-EXIF:OffsetTimeDigitized=+02:00",
        "-EXIF:ModifyDate=2020:01:01 10:00:00",       "-EXIF:SubSecTime=6",           "-EXIF:OffsetTime=+02:00",
    };
    const struct
    {
        const char* line;
        QMap<QString, QString> changed;
    } cases[] = {
        {"<ExifIFD:DateTimeOriginal>2021:05:01 09:05:00.5+01:00</ExifIFD:DateTimeOriginal>",
         {{"ExifIFD:DateTimeOriginal", "2021:05:01 09:05:00"},
          {"ExifIFD:SubSecTimeOriginal", "5"},
          {"ExifIFD:OffsetTimeOriginal", "+01:00"},
          {"Composite:SubSecDateTimeOriginal", "2021:05:01 09:05:00.5+01:00"}}},
        {"<EXIF:CreateDate>2021:05:01 09:05:00Z</EXIF:CreateDate>",
         {{"ExifIFD:CreateDate", "2021:05:01 09:05:00"},
          {"ExifIFD:OffsetTimeDigitized", "+00:00"},
          {"Composite:SubSecCreateDate", "2021:05:01 09:05:00.45+00:00"}}},
        {"<EXIF:ModifyDate>2021:05:01 09:05:00</EXIF:ModifyDate>",
         {{"IFD0:ModifyDate", "2021:05:01 09:05:00"}, {"Composite:SubSecModifyDate", "2021:05:01 09:05:00.6+02:00"}}},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString photo = picture(QStringLiteral("p%1.jpg").arg(n), dated);
        const QMap<QString, QString> before = TestSupport::exiftoolTags(photo);
        const QString set = path(QStringLiteral("Metadata%1.xml").arg(n++));
        writeSet(set, QByteArray(c.line) + "\n");
        metadataXMLFileForAddMetadataBatch = set;
        const WriteOutcome outcome = AddMetadataBatch(batch, photo);
        ASSERT_TRUE(outcome.written()) << c.line << ": " << outcome.message.toStdString();
        EXPECT_EQ(TestSupport::tagsText(TestSupport::tagChanges(before, TestSupport::exiftoolTags(photo))),
                  TestSupport::tagsText(c.changed))
            << c.line;
    }
}
