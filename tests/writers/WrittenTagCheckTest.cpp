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
    const WrittenTagCheck::Reading back = WrittenTagCheck::read(
        {"EXIF:Artist", "IFD0:Artist", "XMP:Subject", "XMP-dc:Title-de", "QuickTime:Title", "PNG:Title", "EXIF:Copyright"},
        hidden);
    EXPECT_TRUE(back.read) << back.problem.toStdString();
    EXPECT_EQ(back.missing, (QStringList{"QuickTime:Title", "PNG:Title", "EXIF:Copyright"}));
    const WrittenTagCheck::Reading none = WrittenTagCheck::read({}, hidden);
    EXPECT_TRUE(none.read);
    EXPECT_EQ(none.missing, QStringList{});

    // A default language is read back under the bare name; only another language is there yet.
    EXPECT_EQ(WrittenTagCheck::read({"XMP:Title-x-default", "XMP:Title-de"}, hidden).missing,
              QStringList{"XMP:Title-x-default"});
    const QString both = TestSupport::makeImage(dir.filePath("both.jpg"));
    ASSERT_EQ(TestSupport::exiftoolWrite(both, {"-XMP-dc:Title-de=Hallo", "-XMP:Title-x-default=Hello"}), 0);
    const WrittenTagCheck::Reading languages = WrittenTagCheck::read({"XMP:Title-x-default", "XMP:Title-de"}, both);
    EXPECT_TRUE(languages.read) << languages.problem.toStdString();
    EXPECT_EQ(languages.missing, QStringList{});

    // A file that cannot be read tells nothing, and says so with ExifTool's words.
    const WrittenTagCheck::Reading gone = WrittenTagCheck::read({"QuickTime:Title"}, dir.filePath("gone.jpg"));
    EXPECT_FALSE(gone.read);
    EXPECT_EQ(gone.missing, QStringList{});
    EXPECT_TRUE(gone.problem.startsWith("Error: File not found")) << gone.problem.toStdString();
    QFile text(dir.filePath("text.jpg"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("no picture at all\n");
    text.close();
    const WrittenTagCheck::Reading garbage = WrittenTagCheck::read({"EXIF:Artist"}, text.fileName());
    if (garbage.read) {
        EXPECT_EQ(garbage.missing, QStringList{"EXIF:Artist"}) << "read or not, it is never taken for a file holding it";
    }
}

// How a run of the check that told nothing is named: ExifTool's error lines, else the way it ended.
TEST(WrittenTagCheck, ARunThatToldNothingIsNamed)
{
    const auto run = [](int exit, const char* out, const char* err) {
        ProcessResult r;
        r.started = true;
        r.exitCode = exit;
        r.standardOutput = out;
        r.standardError = err;
        return r;
    };
    EXPECT_EQ(WrittenTagCheck::runProblem(run(0, "0 1\n", "")), "");
    EXPECT_EQ(WrittenTagCheck::runProblem(run(0, "", "Warning: [Minor] Tag 'EXIF:Artist' not defined - p.jpg\n")), "")
        << "a missing tag is an answer";
    EXPECT_EQ(WrittenTagCheck::runProblem(run(1, "", "Error: File not found - p.jpg\n")), "Error: File not found - p.jpg");
    EXPECT_EQ(WrittenTagCheck::runProblem(run(0, "0 1\n", "Error: Truncated\n")), "Error: Truncated");
    EXPECT_EQ(WrittenTagCheck::runProblem(run(2, "", "")), "ExifTool ended with exit code 2.");
    ProcessResult killed = run(-1, "", "");
    killed.killed = true;
    EXPECT_EQ(WrittenTagCheck::runProblem(killed), "ExifTool stopped before it finished.");
    ProcessResult notRun;
    notRun.errorText = "ExifTool was not found.";
    EXPECT_EQ(WrittenTagCheck::runProblem(notRun), "ExifTool was not found.");
}
