/*
 * Runs child processes in a blocking, a yielding and a worker-thread manner and checks what comes
 * back: arguments, exit codes, output channels, start failures, kills and timeouts. The child is
 * either a fake tool, whose recording object sets its replies and returns the calls it got, or
 * /bin/sleep for a child of known length. The last two tests go one layer up, where a locator
 * picks the program and a runner starts it. The locator's settings are static, so the fixture
 * resets them around each test.
 */
#include "platform/ProcessRunner.h"
#include "platform/ToolRunner.h"
#include "support/TestSupport.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Each entry would arrive changed if the arguments passed through a shell, were split at blanks or
// lost their encoding. The third would even leave a file behind, which the first test looks for.
QStringList awkwardArguments()
{
    return {QStringLiteral("/tmp/a file with blanks.jpg"),
            QStringLiteral("it's \"quoted\".jpg"),
            QStringLiteral("$(touch /tmp/quorvel-pwned).jpg"),
            QStringLiteral("line one\nline two.jpg"),
            QStringLiteral("Grüße – 東京.jpg"),
            QStringLiteral("-overwrite_original"),
            QStringLiteral("`id`;|&<>*?.jpg")};
}

class ProcessRunnerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed assertion here skips the test body, but TearDown still runs and resets the
        // locator.
        ASSERT_TRUE(dir.isValid());
        ToolLocator::reset();
    }
    void TearDown() override { ToolLocator::reset(); }
    QTemporaryDir dir;
};

TEST_F(ProcessRunnerTest, EveryArgumentArrivesIntactInEachManner)
{
    TestSupport::FakeToolRecording recording(dir.path());
    ProcessRequest request{TestSupport::fakeToolPath(), awkwardArguments()};

    EXPECT_TRUE(ProcessRunner::runBlocking(request).succeeded());
    ProcessRunner runner;
    EXPECT_TRUE(runner.runYielding(request).succeeded());
    // result() waits for the worker, so the third call has been made before the recording is read.
    EXPECT_TRUE(ProcessRunner::runOnWorker(request).result().succeeded());

    const QList<QStringList> calls = recording.calls();
    // One call per manner. Without this check an empty recording would pass, as the loop below
    // would compare nothing.
    ASSERT_EQ(calls.size(), 3);
    for (const QStringList& call : calls)
        EXPECT_EQ(call, awkwardArguments());
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/quorvel-pwned")));
}

TEST_F(ProcessRunnerTest, ExitCodeAndSeparateOrMergedChannels)
{
    TestSupport::FakeToolRecording recording(dir.path());
    recording.setStdout("out-text\n");
    recording.setStderr("err-text\n");
    // A child that ran and returned 3 has started but not succeeded; the two flags must differ
    // here.
    recording.setExitCode(3);

    ProcessRequest separate{TestSupport::fakeToolPath(), {}};
    const ProcessResult s = ProcessRunner::runBlocking(separate);
    EXPECT_TRUE(s.started);
    EXPECT_EQ(s.exitCode, 3);
    EXPECT_FALSE(s.succeeded());
    EXPECT_EQ(s.outputText(), QStringLiteral("out-text\n"));
    EXPECT_EQ(s.errorOutputText(), QStringLiteral("err-text\n"));

    ProcessRequest merged{TestSupport::fakeToolPath(), {}, OutputChannels::Merged};
    ProcessRunner runner;
    const ProcessResult m = runner.runYielding(merged);
    // Only the presence of both texts is checked, not their order.
    EXPECT_TRUE(m.outputText().contains(QStringLiteral("out-text")));
    EXPECT_TRUE(m.outputText().contains(QStringLiteral("err-text")));
    EXPECT_TRUE(m.standardError.isEmpty());
}

TEST_F(ProcessRunnerTest, ProgramThatCannotStartGivesAClearFailure)
{
    // Three ways to fail: a path that does not exist, a directory, which exists but cannot be run,
    // and an empty name.
    for (const QString& program : {QStringLiteral("/nonexistent/tool"), dir.path(), QString()}) {
        ProcessRequest request{program, {QStringLiteral("x")}};
        const ProcessResult blocking = ProcessRunner::runBlocking(request);
        EXPECT_FALSE(blocking.started) << qPrintable(program);
        EXPECT_FALSE(blocking.errorText.isEmpty());
        ProcessRunner runner;
        const ProcessResult yielding = runner.runYielding(request);
        EXPECT_FALSE(yielding.started);
        EXPECT_FALSE(yielding.errorText.isEmpty());
    }
}

TEST_F(ProcessRunnerTest, YieldingServesTheEventLoopAndCanBeKilled)
{
    ProcessRunner runner;
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(10);
    // The kill can only happen if runYielding serves the event loop. With the runner as context
    // object, the timer's call is dropped should the runner go first.
    QTimer::singleShot(200, &runner, [&] { runner.kill(); });
    QElapsedTimer clock;
    clock.start();
    const ProcessResult result = runner.runYielding({QStringLiteral("/bin/sleep"), {QStringLiteral("10")}});
    // Five seconds lies well between the kill at 200 ms and the ten seconds the child would take
    // by itself.
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_TRUE(result.killed);
    EXPECT_FALSE(result.succeeded());
    // About 20 ticks of 10 ms fit into 200 ms; asking for 5 leaves room for a slow machine.
    EXPECT_GE(ticks, 5) << "timers fired while the child ran";
}

TEST_F(ProcessRunnerTest, ATimeoutIsOnlyWhatTheCallerSets)
{
    ProcessRequest request{QStringLiteral("/bin/sleep"), {QStringLiteral("10")}};
    request.timeoutMs = 100;
    EXPECT_TRUE(ProcessRunner::runBlocking(request).timedOut);
    ProcessRunner runner;
    EXPECT_TRUE(runner.runYielding(request).timedOut);
    // No timeout is set here, and the child runs three times as long as the 100 ms limit above.
    const ProcessResult untimed = ProcessRunner::runBlocking({QStringLiteral("/bin/sleep"), {QStringLiteral("0.3")}});
    EXPECT_TRUE(untimed.succeeded());
}

TEST_F(ProcessRunnerTest, RunnerDestroyedDuringTheYieldIsSafe)
{
    auto* runner = new ProcessRunner;
    // The delete runs inside runYielding's own event loop, so that call has to return its result
    // after its object is gone. The runner is on the heap because the timer, not the scope, ends
    // its life.
    QTimer::singleShot(100, [runner] { delete runner; });
    const ProcessResult result = runner->runYielding({QStringLiteral("/bin/sleep"), {QStringLiteral("10")}});
    EXPECT_TRUE(result.killed);
}

TEST_F(ProcessRunnerTest, MissingToolIsReportedOnceWithThePackageName)
{
    ToolLocator::setPath(Tool::ExifTool, QString());
    int reports = 0;
    QString message;
    ToolLocator::setMissingToolHandler([&](Tool, const QString& text) {
        ++reports;
        message = text;
    });
    const ProcessResult first = ToolRunner::exifTool({QStringLiteral("-ver")});
    // The second run uses the other manner, so the single report holds across both.
    const ProcessResult second = ToolRunner::exifTool({QStringLiteral("-ver")}, ToolRunner::Manner::Blocking);
    EXPECT_FALSE(first.started);
    EXPECT_FALSE(second.started);
    EXPECT_TRUE(first.errorText.contains(QStringLiteral("libimage-exiftool-perl")));
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(message.contains(QStringLiteral("ExifTool")));
    // The handler above refers to this test's locals, so it must be replaced before they go out of
    // scope.
    ToolLocator::setMissingToolHandler([](Tool, const QString&) {});
}

TEST_F(ProcessRunnerTest, LocatorCanBePointedAtAFakeAndFindsTheRealTools)
{
    TestSupport::FakeToolRecording recording(dir.path());
    ToolLocator::setPath(Tool::MediaInfo, TestSupport::fakeToolPath());
    EXPECT_TRUE(ToolRunner::mediaInfo({QStringLiteral("--Full"), QStringLiteral("-x.mov")}).succeeded());
    ASSERT_EQ(recording.calls().size(), 1);
    // The tool gets just the caller's arguments, with no option added in front or behind.
    EXPECT_EQ(recording.calls().first(), (QStringList{QStringLiteral("--Full"), QStringLiteral("-x.mov")}));

    // Drops the fake so that the real tool is looked up. The skip comes only now, so the part
    // above is checked on machines without ExifTool too.
    ToolLocator::reset();
    if (!TestSupport::hasRealExifTool())
        GTEST_SKIP() << "exiftool not installed";
    const QString found = ToolLocator::path(Tool::ExifTool);
    EXPECT_TRUE(QFileInfo(found).isAbsolute());
    const ProcessResult version = ToolRunner::exifTool({QStringLiteral("-ver")});
    EXPECT_TRUE(version.succeeded());
    EXPECT_FALSE(version.outputText().trimmed().isEmpty());
}

} // namespace
