/*
 * Starts a child, closes its standard input, waits for its end and turns exit status and both
 * streams into a ProcessResult. The blocking form is static and keeps the QProcess on its own
 * stack, so a worker thread needs no runner; the yielding form keeps it in m_process, where kill()
 * and a second call can find it while the event loop runs. Both forms kill a child that passes its
 * time limit and then wait without limit, so collect() reads the streams only after the child is
 * gone.
 */
#include "platform/ProcessRunner.h"

#include "platform/ProcessLaunches.h"
#include "platform/ProcessStop.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

namespace ProcessRunnerDetail {

QString failureText(const QString& program, QProcess::ProcessError error, const QString& detail)
{
    const QString name = program.isEmpty() ? QStringLiteral("(no program)") : program;
    if (program.isEmpty())
        return QStringLiteral("No program was given to run.");
    if (error == QProcess::FailedToStart) {
        // A missing file gets its own sentence; other start failures, such as a file without
        // execute permission, pass on the system's text.
        if (!QFileInfo::exists(program))
            return QStringLiteral("Could not run %1\n\nThe program does not exist.").arg(name);
        return QStringLiteral("Could not run %1\n\n%2").arg(name, detail);
    }
    return QStringLiteral("%1 failed\n\n%2").arg(name, detail);
}

void configure(QProcess& process, const ProcessRequest& request)
{
    process.setProgram(request.program);
    process.setArguments(request.arguments);
    process.setProcessChannelMode(request.channels == OutputChannels::Merged ? QProcess::MergedChannels
                                                                             : QProcess::SeparateChannels);
    if (!request.workingDirectory.isEmpty())
        process.setWorkingDirectory(request.workingDirectory);
    // Children never read from us; a closed stdin keeps a tool that waits for input from hanging.
    process.setInputChannelMode(QProcess::ManagedInputChannel);
}

ProcessResult collect(QProcess& process, bool finished, bool timedOut, bool killed)
{
    ProcessResult result;
    result.started = true;
    result.standardOutput = process.readAllStandardOutput();
    result.standardError = process.readAllStandardError();
    result.timedOut = timedOut;
    result.killed = killed;
    if (finished) {
        // A killed child also reports CrashExit, so the killed flag keeps a requested end from
        // counting as a crash. Without a normal exit there is no code to pass on and -1 stands.
        result.crashed = process.exitStatus() == QProcess::CrashExit && !killed;
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    return result;
}

} // namespace ProcessRunnerDetail

using namespace ProcessRunnerDetail;

ProcessRunner::ProcessRunner(QObject* parent) : QObject(parent) {}

ProcessRunner::~ProcessRunner()
{
    kill();
}

ProcessResult ProcessRunner::runBlocking(const ProcessRequest& request, const ProcessStop* stop)
{
    ProcessResult failed;
    if (request.program.isEmpty()) {
        failed.errorText = failureText(request.program, QProcess::FailedToStart, {});
        return failed;
    }
    QProcess process;
    configure(process, request);
    ProcessLaunches::note(ProcessLaunches::Way::OneShot, request.program);
    process.start();
    if (!process.waitForStarted(-1)) {
        failed.errorText = failureText(request.program, process.error(), process.errorString());
        return failed;
    }
    process.closeWriteChannel();
    // A stop that came before or during the start ends the child here, without waiting out a first
    // slice.
    if (stop && stop->stopped()) {
        process.kill();
        process.waitForFinished(-1);
        return collect(process, false, false, true);
    }
    bool finished = false;
    bool killed = false;
    if (!stop) {
        finished = process.waitForFinished(request.timeoutMs);
    } else {
        QDeadlineTimer deadline(request.timeoutMs < 0 ? QDeadlineTimer::Forever : QDeadlineTimer(request.timeoutMs));
        while (!finished && !deadline.hasExpired()) {
            // waitForFinished() also returns false for a process that has already ended, hence the
            // look at the state. Slices of 10 ms can overrun the limit: with 25 ms the third slice
            // ends near 30.
            finished = process.waitForFinished(10) || process.state() == QProcess::NotRunning;
            if (!finished && stop->stopped()) {
                killed = true;
                break;
            }
        }
    }
    bool timedOut = false;
    if (!finished) {
        timedOut = !killed;
        process.kill();
        process.waitForFinished(-1);
    }
    return collect(process, finished, timedOut, killed);
}

QFuture<ProcessResult> ProcessRunner::runOnWorker(const ProcessRequest& request)
{
    // The request is copied into the lambda because the caller's may be gone before a pool thread
    // starts.
    return QtConcurrent::run([request] { return runBlocking(request); });
}

ProcessResult ProcessRunner::runYielding(const ProcessRequest& request, int)
{
    ProcessResult failed;
    // Events served by the loop below can call in here again; a second child would replace
    // m_process and put the first out of kill()'s reach.
    if (m_process) {
        failed.errorText = QStringLiteral("A command is still running.");
        return failed;
    }
    if (request.program.isEmpty()) {
        failed.errorText = failureText(request.program, QProcess::FailedToStart, {});
        return failed;
    }
    QProcess* process = new QProcess(this);
    m_process = process;
    m_killRequested = false;
    configure(*process, request);
    ProcessLaunches::note(ProcessLaunches::Way::OneShot, request.program);
    process->start();
    if (!process->waitForStarted(-1)) {
        failed.errorText = failureText(request.program, process->error(), process->errorString());
        process->deleteLater();
        m_process = nullptr;
        return failed;
    }
    process->closeWriteChannel();

    bool timedOut = false;
    // The runner itself may be destroyed while the loop runs (its window closed); the QPointer tells.
    QPointer<ProcessRunner> self(this);
    // A child that ended during waitForStarted() has already emitted finished(), so a loop entered
    // now would not be woken by it.
    if (process->state() != QProcess::NotRunning) {
        // Woken by the child's end (or by the runner going away), never by a clock.
        QEventLoop loop;
        connect(process, &QProcess::finished, &loop, &QEventLoop::quit);
        connect(process, &QObject::destroyed, &loop, &QEventLoop::quit);
        QTimer deadline;
        deadline.setSingleShot(true);
        connect(&deadline, &QTimer::timeout, &loop, [&] {
            if (process->state() == QProcess::NotRunning)
                return;
            timedOut = true;
            process->kill();
            process->waitForFinished(-1);
            loop.quit();
        });
        if (request.timeoutMs >= 0)
            deadline.start(request.timeoutMs);
        if (process->state() != QProcess::NotRunning)
            loop.exec(QEventLoop::AllEvents);
    }
    // The QProcess is a child object of the runner and went with it, so neither the members nor
    // the process may be touched from here on.
    if (!self) {
        ProcessResult gone;
        gone.started = true;
        gone.killed = true;
        return gone;
    }
    const ProcessResult result = collect(*process, true, timedOut, m_killRequested);
    process->deleteLater();
    m_process = nullptr;
    return result;
}

void ProcessRunner::kill()
{
    if (m_process && m_process->state() != QProcess::NotRunning) {
        // Set before the kill, so that runYielding(), once its loop returns, reports killed rather
        // than crashed. Waiting here means that the child has ended when kill() returns, also in
        // the destructor.
        m_killRequested = true;
        m_process->kill();
        m_process->waitForFinished(-1);
    }
}

bool ProcessRunner::isRunning() const
{
    return m_process && m_process->state() != QProcess::NotRunning;
}
