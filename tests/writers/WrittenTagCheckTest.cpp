// Plain literals keep the case tables readable; the source is UTF-8, as QString reads them.
#undef QT_NO_CAST_FROM_ASCII

#include "batch/WrittenTagCheck.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// Only ExifTool names go into the print format: a name that could be read as more than a name
// (an expression, another tag, a line of its own) is never asked for, so never reported missing.
TEST(WrittenTagCheck, OnlyPlainNamesAreAskedForAndAnswersAreReadByIndex)
{
    const QStringList tags = {"EXIF:Artist", "XMP-dc:Title-de", "EXIF:Artist;$_=`id`", "XMP:Title}${EXIF:Make",
                              "EXIF:Artist\n1 1", "QuickTime:Title"};
    EXPECT_EQ(WrittenTagCheck::presenceArguments(tags),
              (QStringList{"-p", "0 ${EXIF:Artist;$_=1}", "-p", "1 ${XMP-dc:Title-de;$_=1}", "-p", "5 ${QuickTime:Title;$_=1}"}));
    EXPECT_EQ(WrittenTagCheck::missingFrom(tags, "0 1\n5 1\n"), QStringList{"XMP-dc:Title-de"});
    EXPECT_EQ(WrittenTagCheck::missingFrom(tags, "0 1, 1\r\n1 1\r\n"), QStringList{"QuickTime:Title"});
    // An empty value is how ExifTool prints a missing tag when told to print them all.
    EXPECT_EQ(WrittenTagCheck::missingFrom(tags, "0 \n1 1\n5 1\n"), QStringList{"EXIF:Artist"});
    EXPECT_EQ(WrittenTagCheck::missingFrom(tags, ""), (QStringList{"EXIF:Artist", "XMP-dc:Title-de", "QuickTime:Title"}));
}

TEST(WrittenTagCheck, ReadsThePresenceOfTagsWithTheRealExifTool)
{
    if (!TestSupport::hasRealExifTool())
        GTEST_SKIP() << "exiftool is not installed";
    QTemporaryDir dir;
    // A hidden output's name says nothing of the kind of file: ExifTool tells it by its content.
    const QString file = TestSupport::makeImage(dir.filePath(".p.jpg.1-1.quorvel-tmp.jpg"));
    ASSERT_EQ(TestSupport::exiftoolWrite(file, {"-EXIF:Artist=Ann\nLee", "-XMP-dc:Subject=a", "-XMP-dc:Subject=b",
                                                "-XMP-dc:Title-de=Hallo"}),
              0);
    const QString hidden = dir.filePath(".p.jpg.1-1.quorvel-tmp");
    ASSERT_TRUE(QFile::rename(file, hidden));
    EXPECT_EQ(WrittenTagCheck::missing({"EXIF:Artist", "IFD0:Artist", "XMP:Subject", "XMP-dc:Title-de", "QuickTime:Title",
                                        "PNG:Title", "EXIF:Copyright"},
                                       hidden),
              (QStringList{"QuickTime:Title", "PNG:Title", "EXIF:Copyright"}));
    EXPECT_EQ(WrittenTagCheck::missing({"QuickTime:Title"}, dir.filePath("gone.jpg")), QStringList{})
        << "a file that cannot be read tells nothing";
    EXPECT_EQ(WrittenTagCheck::missing({}, hidden), QStringList{});
}
