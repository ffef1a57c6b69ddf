// Reads on worker threads under load: a burst shares the kept ExifTools (waiting for one rather
// than starting ExifTool again), a command no argument line can carry still runs on its own, a
// kept process that stops answering is replaced without holding the others up for good, and a
// stopped read stops waiting. Processes are counted where they are started.
#include "platform/ExifToolPool.h"
#include "platform/ProcessLaunches.h"
#include "platform/ProcessStop.h"
#include "platform/RunningExifTool.h"
#include "platform/ToolRunner.h"
#include "RealExifToolFixture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <gtest/gtest.h>

namespace {

const QString ExifTool = QStringLiteral("exiftool");

// Gives each test a freshly shut down pool, its own worker threads and launch counts from zero, so
// the counts can be checked as exact numbers or upper limits.
class ExifToolPoolTest : public RealExifToolTest
{
protected:
    void SetUp() override
    {
        RealExifToolTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here. GoogleTest still calls TearDown afterwards.
        if (IsSkipped() || HasFatalFailure())
            return;
        ExifToolPool::shutdown();
        ExifToolPool::setMode(ExifToolPool::Mode::Running);
        // As many reading threads as the editors' old shared pool had.
        threads.setMaxThreadCount(15);
        ProcessLaunches::reset();
    }

    void TearDown() override
    {
        // Reads still on the workers use the pool and the fixture's files, so they must end before
        // either is taken down.
        threads.waitForDone();
        ExifToolPool::shutdown();
        RealExifToolTest::TearDown();
    }

    // Each copy carries its own index as Artist, so a reply that reached the wrong reader shows up
    // in the text.
    QStringList taggedCopies(int count)
    {
        QStringList files;
        for (int i = 0; i < count; ++i) {
            files << dir.filePath(QStringLiteral("reader %1.jpg").arg(i));
            EXPECT_TRUE(QFile::copy(picture, files.last()));
            EXPECT_EQ(TestSupport::exiftoolWrite(files.last(), {QStringLiteral("-Artist=reader %1").arg(i)}), 0);
        }
        return files;
    }

    // The arguments are copied into the task, but stop is passed as a bare pointer: the caller
    // must keep it alive until the read has finished.
    QFuture<ProcessResult> readOnWorker(const QStringList& arguments, const ProcessStop* stop = nullptr)
    {
        return QtConcurrent::run(&threads, [arguments, stop] {
            return ToolRunner::run(Tool::ExifTool, arguments, ToolRunner::Manner::Blocking, OutputChannels::Separate, stop);
        });
    }

    // Keeps a kept process busy for about `seconds` without using the processor.
    QFuture<ProcessResult> sleeper(double seconds, const ProcessStop* stop = nullptr)
    {
        // Perl's four-argument select with no handles just sleeps, then returns 0. The "|| 1"
        // turns that into a true condition; otherwise ExifTool would skip the picture and the read
        // would not succeed.
        return readOnWorker({QStringLiteral("-if"), QStringLiteral("select(undef,undef,undef,%1) || 1").arg(seconds),
                             QStringLiteral("-s3"), QStringLiteral("-FileType"), QStringLiteral("--"), picture},
                            stop);
    }

    static int oneShots() { return ProcessLaunches::count(ProcessLaunches::Way::OneShot, ExifTool); }
    static int kept() { return ProcessLaunches::count(ProcessLaunches::Way::Kept, ExifTool); }

    QThreadPool threads;
};

} // namespace

TEST_F(ExifToolPoolTest, ABurstOfReadsStartsNoExifToolBeyondTheKeptOnes)
{
    const QStringList files = taggedCopies(10);
    // Drops whatever preparing the copies added, leaving only the burst to be counted.
    ProcessLaunches::reset();
    QList<QFuture<ProcessResult>> reads;
    for (int i = 0; i < 40; ++i)
        reads << readOnWorker({QStringLiteral("-s3"), QStringLiteral("-Artist"), QStringLiteral("--"), files.at(i % 10)});
    // Waiting for a read still queued would run it here, on the GUI thread, in the GUI's process.
    threads.waitForDone();
    // Forty reads go round ten files, so read 23 must answer "reader 3".
    for (int i = 0; i < reads.size(); ++i) {
        const ProcessResult result = reads[i].result();
        EXPECT_TRUE(result.succeeded()) << i;
        EXPECT_EQ(result.standardOutput, QStringLiteral("reader %1\n").arg(i % 10).toUtf8()) << i;
    }
    EXPECT_EQ(oneShots(), 0);
    // An upper limit, not an exact number, as the burst may be served by fewer processes than the
    // pool may keep.
    EXPECT_LE(kept(), ExifToolPool::WorkerProcesses);
    EXPECT_LE(ExifToolPool::processIds().size(), ExifToolPool::WorkerProcesses);
}

TEST_F(ExifToolPoolTest, ACommandNoArgumentLineCanCarryStillRunsOnItsOwnWhileTheKeptOnesAreBusy)
{
    const QString copy = dir.filePath(QStringLiteral("two lines.jpg"));
    ASSERT_TRUE(QFile::copy(picture, copy));
    QList<QFuture<ProcessResult>> busy;
    for (int i = 0; i < ExifToolPool::WorkerProcesses; ++i)
        busy << sleeper(3);
    // Gives the sleepers time to occupy the kept processes before the write is sent.
    QThread::msleep(300);
    QElapsedTimer clock;
    clock.start();
    const ProcessResult written =
        readOnWorker({QStringLiteral("-XMP-dc:Description=first\nsecond"), QStringLiteral("-overwrite_original"),
                      QStringLiteral("--"), copy})
            .result();
    EXPECT_TRUE(written.succeeded()) << written.standardError.constData();
    // The sleepers began about 300 ms before the clock and last 3 s, so the first kept process
    // comes free near 2700 ms. Ending below 2500 ms means the write didn't wait for one.
    EXPECT_LT(clock.elapsed(), 2500) << "it waited for a kept process it cannot use";
    EXPECT_EQ(oneShots(), 1);
    // Comes after the launch count, so this check's own read can't change it.
    EXPECT_EQ(TestSupport::exiftoolRead(copy, {QStringLiteral("-b"), QStringLiteral("-XMP-dc:Description")}),
              QStringLiteral("first\nsecond"));
    for (QFuture<ProcessResult>& f : busy)
        EXPECT_TRUE(f.result().succeeded());
}

TEST_F(ExifToolPoolTest, KeptProcessesThatStopAnsweringAreReplacedAndTheWaitingReadGoesOn)
{
    // No output and no processor time for half a second: stopped answering.
    RunningExifTool::setLimits({2000, 500});
    QList<QFuture<ProcessResult>> hung;
    // Sleeping for 60 s produces neither output nor processor time, which is what the 500 ms limit
    // looks for.
    for (int i = 0; i < ExifToolPool::WorkerProcesses; ++i)
        hung << sleeper(60);
    QThread::msleep(300);
    QElapsedTimer clock;
    clock.start();
    const ProcessResult waiting =
        readOnWorker({QStringLiteral("-s3"), QStringLiteral("-FileType"), QStringLiteral("--"), picture}).result();
    EXPECT_TRUE(waiting.succeeded());
    EXPECT_EQ(waiting.standardOutput, QByteArray("JPEG\n"));
    // Far below the sleepers' 60 s, so the read can't have got its turn by one of them finishing.
    EXPECT_LT(clock.elapsed(), 10000);
    // The hung reads themselves are given up as crashed and not repeated on the replacement
    // processes.
    for (QFuture<ProcessResult>& f : hung) {
        const ProcessResult result = f.result();
        EXPECT_FALSE(result.succeeded());
        EXPECT_TRUE(result.crashed);
    }
    EXPECT_EQ(oneShots(), 0);
}

TEST_F(ExifToolPoolTest, AReadWaitingForAKeptProcessEndsWhenStopped)
{
    QList<QFuture<ProcessResult>> busy;
    for (int i = 0; i < ExifToolPool::WorkerProcesses; ++i)
        busy << sleeper(3);
    QThread::msleep(300);
    // Declared before the read that points to it, and result() below waits for that read, so it
    // outlives its use.
    ProcessStop stop;
    QFuture<ProcessResult> waiting =
        readOnWorker({QStringLiteral("-s3"), QStringLiteral("-FileType"), QStringLiteral("--"), picture}, &stop);
    QThread::msleep(200);
    // Shows that the read is really held up behind the sleepers; had it finished already, stopping
    // it would prove nothing.
    EXPECT_FALSE(waiting.isFinished());
    QElapsedTimer clock;
    clock.start();
    stop.stop();
    const ProcessResult stopped = waiting.result();
    // The sleepers have over two seconds left at this point, so an end within 500 ms comes from
    // the stop and not from a process coming free.
    EXPECT_LT(clock.elapsed(), 500);
    EXPECT_TRUE(stopped.killed);
    EXPECT_FALSE(stopped.succeeded());
    // The stop reaches only the read that was given it: the sleepers had none and finish normally.
    for (QFuture<ProcessResult>& f : busy)
        EXPECT_TRUE(f.result().succeeded());
    EXPECT_EQ(oneShots(), 0);
}
