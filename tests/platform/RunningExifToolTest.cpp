/*
 * Holds a kept ExifTool process to the behaviour of one-shot runs: the same files, output,
 * messages and exit codes. The first three tests need no ExifTool and check the text sent to the
 * process and the numbered frames that close its replies. The others run the real tool, either
 * through ToolRunner, with the pool's mode choosing the way, or by driving one process object
 * directly. A command's number ties its reply to it, so commandLines and execute must be given the
 * same one. The later tests end processes by kill, hang, stop token, shutdown and application
 * quit, and check what is left.
 */
#include "platform/ExifToolArgumentFile.h"
#include "platform/ExifToolPool.h"
#include "platform/RunningExifTool.h"
#include "platform/ToolRunner.h"
#include "RealExifToolFixture.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <gtest/gtest.h>

#include <cerrno>
#include <signal.h>
#include <thread>

namespace {

// Gives an empty array both for an empty file and for one that cannot be opened, so a comparison
// of two results needs a separate check that they are not empty.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Signal 0 is not delivered, it only asks whether the pid could be signalled. An error other than
// ESRCH, such as a lack of permission, still means that the process is there. A dead child that
// has not been waited for counts as existing too, so false also proves that it was reaped.
bool processExists(pid_t pid)
{
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

class RunningExifToolTest : public RealExifToolTest
{
protected:
    // Sets the mode for the whole pool, not just for this call; it stays set until the next change
    // or the fixture's TearDown.
    ProcessResult run(ExifToolPool::Mode mode, const QStringList& arguments,
                      ToolRunner::Manner manner = ToolRunner::Manner::Yielding)
    {
        ExifToolPool::setMode(mode);
        return ToolRunner::exifTool(arguments, manner);
    }

    QString copyOfPicture(const QString& name)
    {
        const QString copy = dir.filePath(name);
        // QFile::copy does not overwrite, so an older copy has to go first. The tests write to
        // copies, which keeps the fixture's picture the same for each command.
        QFile::remove(copy);
        EXPECT_TRUE(QFile::copy(picture, copy));
        return copy;
    }

};

// What each way of running printed, with the file's own name taken out (the copies differ in name).
struct Outcome
{
    int exitCode;
    QByteArray output;
    QByteArray errors;
    QByteArray file;
};

} // namespace

// A line cannot carry an argument that is empty, starts with a blank, a tab or "#", or holds a
// newline or carriage return anywhere. In an option, a blank on either side of the first "=" is
// lost as well, also with "+=", "<=" and "#=". Blanks at the end survive, and the last case shows
// that " = " does no harm in an argument that is not an option.
TEST(ExifToolArgumentFileTest, LinesThatExifToolReadsBackUnchanged)
{
    const struct
    {
        const char* argument;
        // False means that the argument would come back changed, or not at all, from a line.
        bool exact;
    } cases[] = {
        {"-XMP-dc:Description=plain", true},
        {"-Artist=", true},
        {"-XMP-dc:Description=trailing blank ", true},
        {"-XMP-dc:Description=a  =  b", true},      // only the first "=" is an assignment's
        {"-XMP-dc:Description=$Artist @x %f 'q' \"q\"", true},
        {"-XMP-dc:Description=Grüße 東京", true},
        {"-XMP-dc:Description= leading value blank", false},
        {"-XMP-dc:Description =x", false},
        {"-XMP-dc:Description+= x", false},
        {"-XMP-dc:Description<= x", false},
        {"-Title#= x", false},
        {" -Artist=x", false},
        {"\t/tmp/x.jpg", false},
        {"#comment", false},
        {"", false},
        {"-XMP-dc:Description=two\nlines", false},
        {"-XMP-dc:Description=carriage\rreturn", false},
        {"-XMP-dc:Description=ends in return\r", false},
        {"/tmp/-x.jpg", true},
        {"-if", true},
        {"$Artist eq \"a = b\"", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExifToolArgumentFile::carriesExactly(QString::fromUtf8(c.argument)), c.exact) << c.argument;
}

TEST(ExifToolArgumentFileTest, CommandsDropTheEndOfOptionsAndRefuseWhatTheProcessOwns)
{
    // The "--" can be dropped here because the file name is absolute: "/a/-b.jpg" starts with a
    // slash and cannot be read as an option.
    const std::optional<QByteArray> lines = ExifToolArgumentFile::commandLines(
        {QStringLiteral("-g"), QStringLiteral("--"), QStringLiteral("/a/-b.jpg")}, 7);
    ASSERT_TRUE(lines.has_value());
    // The number 7 comes back in each closing line. ExifTool prints the -echo3 text to standard
    // output and the -echo4 text to standard error once the command is done, and -execute7 makes
    // it print {ready7} to standard output. So both channels get an end mark, and standard output
    // carries the exit status as well.
    EXPECT_EQ(*lines, QByteArray("-g\n/a/-b.jpg\n-echo3\n{status7=${status}}\n-echo4\n{ready7}\n-execute7\n"));

    // Without the "--", a name starting with a dash would turn into an option, and a relative name
    // is refused alike. The other entries would end the command early, feed in further arguments,
    // apply to the process as a whole or, with the bare "-", name standard input. "-EXECUTE3"
    // shows that neither case nor an attached number hides an option.
    const QList<QStringList> refused = {
        {QStringLiteral("--"), QStringLiteral("relative.jpg")},
        {QStringLiteral("--"), QStringLiteral("-starts-with-dash.jpg")},
        {QStringLiteral("-execute"), QStringLiteral("/a.jpg")},
        {QStringLiteral("-EXECUTE3")},
        {QStringLiteral("-stay_open"), QStringLiteral("False")},
        {QStringLiteral("-@"), QStringLiteral("/args.txt")},
        {QStringLiteral("-config"), QStringLiteral("/c.cfg")},
        {QStringLiteral("-common_args")},
        {QStringLiteral("-")},
    };
    for (const QStringList& arguments : refused)
        EXPECT_FALSE(ExifToolArgumentFile::commandLines(arguments, 1).has_value()) << arguments.join(u' ').toStdString();
}

TEST(ExifToolArgumentFileTest, FramesAreCutOffOnlyWhenComplete)
{
    // Binary output may end without a line break, so the status mark can follow the last byte
    // directly. The call returns the status, here 1, and cuts the frame off the buffer, leaving
    // just the command's output.
    QByteArray output("binary without line break{status3=1}\n{ready3}\n");
    EXPECT_EQ(ExifToolArgumentFile::takeOutputFrame(output, 3), 1);
    EXPECT_EQ(output, QByteArray("binary without line break"));

    // The ready mark has arrived only in part, so there is no result yet and the reader has to
    // wait for more.
    QByteArray partial("text\n{status3=0}\n{read");
    EXPECT_FALSE(ExifToolArgumentFile::takeOutputFrame(partial, 3).has_value());
    // A complete frame with number 2 does not end command 3.
    QByteArray other("text\n{status2=0}\n{ready2}\n");
    EXPECT_FALSE(ExifToolArgumentFile::takeOutputFrame(other, 3).has_value());

    // The error frame has no status, only the ready mark. The line break before it belongs to the
    // message and stays.
    QByteArray errors("Warning: x\n{ready3}\n");
    EXPECT_TRUE(ExifToolArgumentFile::takeErrorFrame(errors, 3));
    EXPECT_EQ(errors, QByteArray("Warning: x\n"));
}

// Every awkward value and file name, written and read back both ways: the same files, the same
// output, the same status, whether the running process carried it or a one-shot run took over.
TEST_F(RunningExifToolTest, AwkwardArgumentsGiveTheSameFilesAndOutputsBothWays)
{
    // By the rules tested above, the first four values cannot stand in an argument line, so they
    // go one-shot even in Running mode.
    const QStringList values = {
        QStringLiteral("line one\nline two"),
        QStringLiteral("carriage\rreturn"),
        QStringLiteral("   leading blanks"),
        QStringLiteral(" one leading blank"),
        QStringLiteral("trailing blanks  "),
        QStringLiteral("#not a comment"),
        QStringLiteral("$Artist ${FileName} $$"),
        QStringLiteral("@ at @-@"),
        QStringLiteral("100% %f %d %-.3c"),
        QStringLiteral("it's \"quoted\" `id`"),
        QStringLiteral("Grüße – 東京 🙂"),
        QStringLiteral("-overwrite_original"),
        QStringLiteral("a = b = c"),
        QStringLiteral("tab\there"),
        QStringLiteral("back\\slash\\n"),
    };
    const QStringList names = {QStringLiteral("plain.jpg"), QStringLiteral("-starts with dash.jpg"),
                               QStringLiteral(" leading blank.jpg"), QStringLiteral("$dollar @at %percent.jpg"),
                               QStringLiteral("#hash 'quote\".jpg"), QStringLiteral("Grüße 東京.jpg")};

    const QStringList arguments[] = {
        {QStringLiteral("-a"), QStringLiteral("-G1"), QStringLiteral("-s"), QStringLiteral("-XMP-dc:Description"),
         QStringLiteral("-EXIF:Artist")},
    };
    int index = 0;
    for (const QString& value : values) {
        // Blanks around "=" are trimmed in an argument line, so this form always goes one-shot.
        QStringList assignments{QStringLiteral("-XMP-dc:Description=") + value};
        // Taken for values 0, 5 and 10 of the fifteen; for the others the value alone decides
        // whether a line can carry it.
        if (index % 5 == 0)
            assignments << QStringLiteral("-EXIF:Artist = ") + value;
        Outcome outcomes[2];
        for (int way = 0; way < 2; ++way) {
            const QString name = names.at(index % names.size());
            // Each way writes to its own fresh copy, so the second never sees what the first
            // wrote. The name goes by the index: value 7 takes name 7 % 6 = 1, the one with the
            // dash.
            const QString file = copyOfPicture(QStringLiteral("w%1 ").arg(way) + name);
            const ExifToolPool::Mode mode = way == 0 ? ExifToolPool::Mode::OneShot : ExifToolPool::Mode::Running;
            const ProcessResult written =
                run(mode, assignments + QStringList{QStringLiteral("-overwrite_original"), QStringLiteral("--"), file});
            const ProcessResult read = run(mode, arguments[0] + QStringList{QStringLiteral("--"), file});
            // Both runs must at least have started, or two equal failures to start could pass for
            // equal results.
            ASSERT_TRUE(written.started && read.started);
            // Output and messages hold the path as encoded bytes, so the replacement needs it in
            // that form. Without it, the w0 and w1 in the names would make the two ways differ.
            const QByteArray own = QFile::encodeName(file);
            // Puts both exit codes into one number: a write that ends with 1 and a read that ends
            // with 0 give 10.
            outcomes[way] = {written.exitCode * 10 + read.exitCode,
                             QByteArray(written.standardOutput + read.standardOutput).replace(own, "FILE"),
                             QByteArray(written.standardError + read.standardError).replace(own, "FILE"),
                             fileBytes(file)};
        }
        const std::string what = assignments.join(u' ').toStdString();
        EXPECT_EQ(outcomes[0].exitCode, outcomes[1].exitCode) << what;
        EXPECT_EQ(outcomes[0].output, outcomes[1].output) << what;
        EXPECT_EQ(outcomes[0].errors, outcomes[1].errors) << what;
        EXPECT_EQ(outcomes[0].file, outcomes[1].file) << what;
        // Two files that cannot be read would compare as equal, so the content must also be there.
        EXPECT_FALSE(outcomes[1].file.isEmpty()) << what;
        ++index;
    }
    // Shows that a kept process really took part; if each command had gone one-shot, the
    // comparisons above would prove nothing.
    EXPECT_FALSE(ExifToolPool::processIds().isEmpty());
}

TEST_F(RunningExifToolTest, StatusAndMessagesMatchAOneShotRun)
{
    const QString missing = dir.filePath(QStringLiteral("missing.jpg"));
    const QList<QStringList> commands = {
        {QStringLiteral("-ver")},
        {QStringLiteral("-XMP-dc:NoSuchTag=3"), QStringLiteral("--"), picture},             // "Nothing to do."
        {QStringLiteral("-Artist=x"), QStringLiteral("-o"), dir.filePath(QStringLiteral("out.jpg")),
         QStringLiteral("--"), picture},                                                    // a write
        {QStringLiteral("-if"), QStringLiteral("$Artist eq \"nobody\""), QStringLiteral("-Artist"),
         QStringLiteral("--"), picture},                                                    // condition fails: 2
        {QStringLiteral("-g"), QStringLiteral("--"), missing},                               // file not found
        {QStringLiteral("-b"), QStringLiteral("-FileType"), QStringLiteral("--"), picture}, // no line break at the end
        {QStringLiteral("-g"), QStringLiteral("-lang"), QStringLiteral("de"), QStringLiteral("--"), picture},
        {QStringLiteral("-g"), QStringLiteral("--"), picture},                               // options reset after -lang
    };
    for (const QStringList& command : commands) {
        QFile::remove(dir.filePath(QStringLiteral("out.jpg")));
        const ProcessResult once = run(ExifToolPool::Mode::OneShot, command);
        // ExifTool does not write its -o file over an existing one. A copy left by the run before
        // would change the status and messages of the next, so it is removed before each run.
        QFile::remove(dir.filePath(QStringLiteral("out.jpg")));
        for (ToolRunner::Manner manner : {ToolRunner::Manner::Yielding, ToolRunner::Manner::Blocking}) {
            QFile::remove(dir.filePath(QStringLiteral("out.jpg")));
            const ProcessResult kept = run(ExifToolPool::Mode::Running, command, manner);
            const std::string what = command.join(u' ').toStdString();
            EXPECT_EQ(kept.succeeded(), once.succeeded()) << what;
            EXPECT_EQ(kept.exitCode, once.exitCode) << what;
            EXPECT_EQ(kept.standardOutput, once.standardOutput) << what;
            EXPECT_EQ(kept.standardError, once.standardError) << what;
        }
    }
    EXPECT_EQ(ExifToolPool::processIds().size(), 1); // all on the GUI thread's process
}

TEST_F(RunningExifToolTest, AKilledProcessFailsItsCommandLeavesTheFileAndIsReplaced)
{
    const QString file = copyOfPicture(QStringLiteral("target.jpg"));
    const QByteArray before = fileBytes(file);
    // Starts the kept process ahead of time, so that its pid is known before the command to be
    // interrupted.
    ASSERT_TRUE(run(ExifToolPool::Mode::Running, {QStringLiteral("-ver")}).succeeded());
    ASSERT_EQ(ExifToolPool::processIds().size(), 1);
    const pid_t first = ExifToolPool::processIds().first();

    QTimer::singleShot(400, [first] { ::kill(first, SIGKILL); });
    QElapsedTimer clock;
    clock.start();
    // Perl's four-argument select sleeps for 20 seconds here and returns 0, and "|| 1" makes the
    // condition true after that. Left alone, the command would go on to write the file, so the
    // unchanged bytes below show that it ended during the sleep.
    const ProcessResult killed = run(ExifToolPool::Mode::Running,
                                     {QStringLiteral("-if"), QStringLiteral("select(undef,undef,undef,20) || 1"),
                                      QStringLiteral("-Artist=never"), QStringLiteral("-overwrite_original"),
                                      QStringLiteral("--"), file});
    // Less than the 20 seconds of sleep: the call returns because the process died, not because
    // the command ended.
    EXPECT_LT(clock.elapsed(), 10000);
    // The program did start, which sets this failure apart from that of a missing tool.
    EXPECT_TRUE(killed.started);
    EXPECT_FALSE(killed.succeeded());
    EXPECT_TRUE(killed.crashed);
    EXPECT_EQ(fileBytes(file), before);
    EXPECT_FALSE(processExists(first));

    // No step in between brings the process back; the next command has to do that itself.
    const ProcessResult next = run(ExifToolPool::Mode::Running,
                                   {QStringLiteral("-Artist=after"), QStringLiteral("-overwrite_original"),
                                    QStringLiteral("--"), file});
    EXPECT_TRUE(next.succeeded()) << next.standardError.constData();
    EXPECT_EQ(TestSupport::exiftoolRead(file, {QStringLiteral("-s3"), QStringLiteral("-Artist")}).trimmed(),
              QStringLiteral("after"));
    ASSERT_EQ(ExifToolPool::processIds().size(), 1);
    EXPECT_NE(ExifToolPool::processIds().first(), first);
}

TEST_F(RunningExifToolTest, AProcessWaitingForTheRestOfACommandIsKilled)
{
    // The limits are set by a static call, not on one object; the fixture's TearDown puts the old
    // ones back.
    RunningExifTool::setLimits({300, 60000});
    RunningExifTool process(QStandardPaths::findExecutable(QStringLiteral("exiftool")));
    // "--" turns the closing options into file names: ExifTool waits for an -execute that never comes.
    const QByteArray swallowed("-ver\n--\n-echo3\n{status5=${status}}\n-echo4\n{ready5}\n-execute5\n");
    // Both rounds use the same object, so the second begins with the process that replaced the
    // hung one.
    for (RunningExifTool::Wait wait : {RunningExifTool::Wait::Yielding, RunningExifTool::Wait::Blocking}) {
        QElapsedTimer clock;
        clock.start();
        // The number 5 matches the marks inside the swallowed text, so it is the missing frame and
        // not a wrong number that keeps the reply from ending.
        const ProcessResult hung = process.execute(swallowed, 5, wait);
        EXPECT_FALSE(hung.succeeded());
        EXPECT_TRUE(hung.crashed);
        EXPECT_LT(clock.elapsed(), 5000);
        EXPECT_FALSE(process.isRunning());
        const std::optional<QByteArray> fine = ExifToolArgumentFile::commandLines({QStringLiteral("-ver")}, 6);
        // The object has no running process at this point, so execute must start a new one before
        // it can send command 6.
        const ProcessResult after = process.execute(*fine, 6, wait);
        EXPECT_TRUE(after.succeeded());
        // The reply must begin with the version itself, with nothing from the hung command before
        // it. Major versions 12 and 13 are accepted.
        EXPECT_TRUE(after.standardOutput.startsWith("12.") || after.standardOutput.startsWith("13."));
    }
}

TEST_F(RunningExifToolTest, OutputOutsideACommandReplacesTheProcessBeforeTheNextCommand)
{
    RunningExifTool process(QStandardPaths::findExecutable(QStringLiteral("exiftool")));
    QByteArray lines = *ExifToolArgumentFile::commandLines({QStringLiteral("-ver")}, 20);
    lines += "-ver\n-execute21\n"; // answered after our frame
    process.execute(lines, 20, RunningExifTool::Wait::Blocking);
    const pid_t before = process.pid();
    // Gives ExifTool time to print the answer to command 21, so that it is already waiting when
    // command 22 is sent.
    QThread::msleep(300);
    const ProcessResult next =
        process.execute(*ExifToolArgumentFile::commandLines({QStringLiteral("-ver")}, 22), 22, RunningExifTool::Wait::Blocking);
    EXPECT_TRUE(next.succeeded());
    // The mark of command 21 in this reply would mean that the stray output was taken for the
    // answer to command 22.
    EXPECT_FALSE(next.standardOutput.contains("{ready21}"));
    EXPECT_NE(process.pid(), before);
}

TEST_F(RunningExifToolTest, WorkerThreadsShareAtMostFourProcessesAndQuitEndsThemAll)
{
    ExifToolPool::setMode(ExifToolPool::Mode::Running);
    QList<QString> files;
    for (int i = 0; i < 8; ++i) {
        files << copyOfPicture(QStringLiteral("reader%1.jpg").arg(i));
        // Each file gets its own Artist, so a reply handed to the wrong reader shows up as a wrong
        // name.
        ASSERT_EQ(TestSupport::exiftoolWrite(files.last(), {QStringLiteral("-Artist=reader %1").arg(i)}), 0);
    }
    QList<QFuture<QByteArray>> readers;
    // Three rounds over eight files queue 24 reads, more than the allowed processes can serve at
    // once.
    for (int round = 0; round < 3; ++round)
        for (const QString& file : std::as_const(files))
            readers << QtConcurrent::run([file] {
                return ToolRunner::exifTool({QStringLiteral("-s3"), QStringLiteral("-Artist"), QStringLiteral("--"), file},
                                            ToolRunner::Manner::Blocking)
                    .standardOutput;
            });
    // Runs on the GUI thread and so brings up that thread's own process beside those of the
    // workers.
    ASSERT_TRUE(run(ExifToolPool::Mode::Running, {QStringLiteral("-ver")}).succeeded());
    // Waiting for a read still queued would run it here, on the GUI thread, in the GUI's process.
    QThreadPool::globalInstance()->waitForDone();
    // The readers were queued round by round in file order, so reader 11 has read file 11 % 8 = 3
    // and must return "reader 3".
    for (int i = 0; i < readers.size(); ++i)
        EXPECT_EQ(readers[i].result(), QStringLiteral("reader %1\n").arg(i % files.size()).toUtf8());
    const QList<pid_t> running = ExifToolPool::processIds();
    // At least the GUI thread's process and one worker's. How many more there are depends on how
    // many reads ran side by side.
    EXPECT_GE(running.size(), 2);
    // The 1 stands for the GUI thread's process, which does not count towards the workers' share.
    EXPECT_LE(running.size(), 1 + ExifToolPool::WorkerProcesses);

    QElapsedTimer clock;
    clock.start();
    ExifToolPool::shutdown();
    // One limit for ending all the processes together, not for each.
    EXPECT_LT(clock.elapsed(), 1500);
    EXPECT_TRUE(ExifToolPool::processIds().isEmpty());
    // The pids were noted before the shutdown, since the pool lists none afterwards. This asks the
    // system instead of the pool's own list.
    for (pid_t pid : running)
        EXPECT_FALSE(processExists(pid)) << pid;
}

TEST_F(RunningExifToolTest, ACommandStartedWhileTheGuiProcessIsBusyRunsOnItsOwn)
{
    ExifToolPool::setMode(ExifToolPool::Mode::Running);
    ProcessResult nested;
    // Fires inside the event loop that the slow command below runs while it waits. The handler
    // sits on top of that call in the stack, so the nested result is filled in before the slow
    // call can return.
    QTimer::singleShot(100, [&] {
        nested = ToolRunner::exifTool({QStringLiteral("-s3"), QStringLiteral("-FileType"), QStringLiteral("--"), picture});
    });
    // The condition sleeps for 1.5 seconds, so the GUI thread's process is still busy when the
    // nested command comes at 100 ms.
    const ProcessResult slow = ToolRunner::exifTool(
        {QStringLiteral("-if"), QStringLiteral("select(undef,undef,undef,1.5) || 1"), QStringLiteral("-s3"),
         QStringLiteral("-FileType"), QStringLiteral("--"), picture});
    EXPECT_TRUE(slow.succeeded());
    // The whole output is compared, so a reply mixed with the nested command's would fail even
    // though both print the same word.
    EXPECT_EQ(slow.standardOutput, QByteArray("JPEG\n"));
    EXPECT_TRUE(nested.succeeded());
    EXPECT_EQ(nested.standardOutput, QByteArray("JPEG\n"));
}

TEST_F(RunningExifToolTest, AProgramThatCannotStartIsReportedLikeAOneShotRun)
{
    ExifToolPool::setMode(ExifToolPool::Mode::Running);
    // The temporary directory has no bin folder. The locator is given a path all the same, so the
    // failure comes from starting the program and not from a tool reported as missing.
    const QString absent = dir.filePath(QStringLiteral("bin/exiftool"));
    ToolLocator::setPath(Tool::ExifTool, absent);
    const ProcessResult result = ToolRunner::exifTool({QStringLiteral("-ver")});
    EXPECT_FALSE(result.started);
    EXPECT_TRUE(result.errorText.contains(absent));
}

TEST_F(RunningExifToolTest, AStopTokenEndsAWorkersCommandAndTheNextOneRunsOnAFreshProcess)
{
    ExifToolPool::setMode(ExifToolPool::Mode::Running);
    // Handed to the worker by pointer, so it must outlive the command; the join below sees to
    // that.
    ProcessStop stop;
    QElapsedTimer clock;
    clock.start();
    ProcessResult stopped;
    std::thread slow([&] {
        stopped = ToolRunner::run(Tool::ExifTool,
                                  {QStringLiteral("-if"), QStringLiteral("select(undef,undef,undef,20) || 1"),
                                   QStringLiteral("-FileType"), QStringLiteral("--"), picture},
                                  ToolRunner::Manner::Blocking, OutputChannels::Separate, &stop);
    });
    // Long enough for the command to be under way, yet far short of its 20 seconds of sleep.
    QThread::msleep(500);
    stop.stop();
    // The thread writes the result, so it may be read only after the join.
    slow.join();
    EXPECT_LT(clock.elapsed(), 5000);
    // A stop asked for by the caller is reported as killed, while the process killed from outside
    // in the earlier test is reported as crashed.
    EXPECT_TRUE(stopped.killed);
    EXPECT_FALSE(stopped.succeeded());

    // A token of its own, as the first one has already been told to stop.
    ProcessStop fresh;
    // Runs off the GUI thread like the stopped command; on the GUI thread it would use that
    // thread's process and say nothing about the workers'.
    const ProcessResult next = TestSupport::onWorkerThread([&] {
        return ToolRunner::run(Tool::ExifTool, {QStringLiteral("-s3"), QStringLiteral("-FileType"), QStringLiteral("--"), picture},
                               ToolRunner::Manner::Blocking, OutputChannels::Separate, &fresh);
    });
    EXPECT_TRUE(next.succeeded());
    EXPECT_EQ(next.standardOutput, QByteArray("JPEG\n"));
}

TEST_F(RunningExifToolTest, QuittingTheAppLeavesNoExifToolBehind)
{
    ExifToolPool::setMode(ExifToolPool::Mode::Running);
    ExifToolPool::shutdown(); // the processes seen are this test's own: the GUI thread's and a worker's
    QList<pid_t> seen;
    // Queued now, but run only once exec() is serving events. The commands have to run inside the
    // loop because exit() has no effect before it has started.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(ToolRunner::exifTool({QStringLiteral("-ver")}).succeeded());
        EXPECT_TRUE(TestSupport::onWorkerThread([] {
                        return ToolRunner::exifTool({QStringLiteral("-ver")}, ToolRunner::Manner::Blocking);
                    }).succeeded());
        // Noted while both processes are still alive, because the pool's list is empty after
        // quitting.
        seen = ExifToolPool::processIds();
        QCoreApplication::exit(0);
    });
    QElapsedTimer clock;
    // Starts the clock when the application begins to quit, so the time the two commands took does
    // not count.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&] { clock.start(); });
    QCoreApplication::exec();
    EXPECT_LT(clock.elapsed(), 900) << "asked to end, not killed after the second's grace";
    EXPECT_EQ(seen.size(), 2);
    // The test does not call shutdown after the loop, so the empty list shows that quitting alone
    // ends the processes.
    EXPECT_TRUE(ExifToolPool::processIds().isEmpty());
    for (pid_t pid : std::as_const(seen))
        EXPECT_FALSE(processExists(pid)) << pid;
}
