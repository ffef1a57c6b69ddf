// CTest runs every test a second time with ExifTool run one command at a time; that pass is only
// worth its time if the way asked on the command line is the way commands really run, here and
// in a copy of this executable a test starts as a child.
#include "platform/ExifToolPool.h"
#include "platform/ProcessLaunches.h"
#include "platform/ToolRunner.h"
#include "RealExifToolFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

const QString ExifTool = QStringLiteral("exiftool");

// The way this process was started with, read from the kernel rather than from argv and the
// environment, which the test main has already changed: the command line's option, else
// QUORVEL_EXIFTOOL as it was at the start. Empty when neither was given.
QString wayAskedAtTheStart()
{
    const auto entries = [](const char* path) {
        QFile file(QString::fromLatin1(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll().split('\0') : QList<QByteArray>();
    };
    const QList<QByteArray> arguments = entries("/proc/self/cmdline");
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i].startsWith("--exiftool="))
            return QString::fromUtf8(arguments[i].mid(int(qstrlen("--exiftool="))));
    }
    for (const QByteArray& variable : entries("/proc/self/environ")) {
        if (variable.startsWith("QUORVEL_EXIFTOOL="))
            return QString::fromUtf8(variable.mid(int(qstrlen("QUORVEL_EXIFTOOL="))));
    }
    return QString();
}

class ExifToolWayTest : public RealExifToolTest
{
protected:
    void SetUp() override
    {
        RealExifToolTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ExifToolPool::shutdown();
        ProcessLaunches::reset();
    }

    void TearDown() override
    {
        ExifToolPool::shutdown();
        RealExifToolTest::TearDown();
    }
};

TEST_F(ExifToolWayTest, CommandsRunTheWayTheCommandLineAsked)
{
    const QString asked = wayAskedAtTheStart();
    const bool oneShot = asked == QStringLiteral("one-shot");
    ASSERT_TRUE(asked.isEmpty() || oneShot || asked == QStringLiteral("running")) << asked.toStdString();
    if (!asked.isEmpty()) {
        // A test that starts this executable again hands its environment on.
        EXPECT_EQ(QProcessEnvironment::systemEnvironment().value(QStringLiteral("QUORVEL_EXIFTOOL")), asked);
    }
    EXPECT_EQ(ExifToolPool::mode(), oneShot ? ExifToolPool::Mode::OneShot : ExifToolPool::Mode::Running);

    for (int i = 0; i < 2; ++i) {
        const ProcessResult read = ToolRunner::run(Tool::ExifTool, {QStringLiteral("-s3"), QStringLiteral("-FileType"), picture},
                                                   ToolRunner::Manner::Blocking, OutputChannels::Separate);
        EXPECT_TRUE(read.succeeded()) << read.errorOutputText().toStdString();
        EXPECT_EQ(read.standardOutput.trimmed(), QByteArray("JPEG"));
    }
    EXPECT_EQ(ProcessLaunches::count(ProcessLaunches::Way::OneShot, ExifTool), oneShot ? 2 : 0);
    EXPECT_EQ(ProcessLaunches::count(ProcessLaunches::Way::Kept, ExifTool), oneShot ? 0 : 1);
    EXPECT_EQ(ExifToolPool::processIds().isEmpty(), oneShot);
}

// Both ways and a misspelt one, asked of a child whatever way this pass runs, so each pass proves
// the other's road too and a wrong word never quietly runs the default.
TEST_F(ExifToolWayTest, AChildRunsTheWayItIsAskedAndRefusesAWayThatIsNone)
{
    struct Case
    {
        QString argument;
        QString environment;
        int exitCode;
    };
    const QList<Case> cases = {
        {QStringLiteral("--exiftool=one-shot"), QString(), 0},
        {QStringLiteral("--exiftool=running"), QString(), 0},
        {QString(), QStringLiteral("one-shot"), 0},
        {QStringLiteral("--exiftool=oneshot"), QString(), 2},
        {QString(), QStringLiteral("kept"), 2},
    };
    for (const Case& c : cases) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QUORVEL_EXIFTOOL"));
        if (!c.environment.isEmpty())
            env.insert(QStringLiteral("QUORVEL_EXIFTOOL"), c.environment);
        QStringList arguments{QStringLiteral("--gtest_filter=ExifToolWayTest.CommandsRunTheWayTheCommandLineAsked")};
        if (!c.argument.isEmpty())
            arguments << c.argument;
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), arguments);
        ASSERT_TRUE(child.waitForFinished(60000));
        const QString output = QString::fromLocal8Bit(child.readAll());
        const std::string label = QString(c.argument + c.environment).toStdString();
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << label;
        EXPECT_EQ(child.exitCode(), c.exitCode) << label << "\n" << output.toStdString();
        if (c.exitCode == 0)
            EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test."))) << label << "\n" << output.toStdString();
        else
            EXPECT_TRUE(output.contains(QStringLiteral("is no way of running ExifTool"))) << label << "\n" << output.toStdString();
    }
}

} // namespace
