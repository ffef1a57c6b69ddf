/*
 * Sends each command down the standard input of a long-lived process and collects its output and
 * error text until both carry the end frame for the command's number. execute() starts or replaces
 * the process, writes the lines and then calls pump() from an event loop or a poll loop until it
 * reports Done or Died, a stop is asked for or stoppedAnswering() gives up. The buffers and flags
 * belong to the one open command and are reset before it is written. A command that fails once
 * sent goes through failed(), which kills the process, so no late answer can reach the next
 * command.
 */
#include "platform/RunningExifTool.h"

#include "platform/ExifToolArgumentFile.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Shared by all instances and atomic, so setLimits() can change them while another thread is
// inside a command.
std::atomic<int> waitingForInputLimit{RunningExifTool::Limits{}.waitingForInputMs};
std::atomic<int> idleLimit{RunningExifTool::Limits{}.idleMs};

constexpr int CheckEveryMs = 1000;
// A stop token is a flag without a wake-up; a worker thread looks at it this often.
constexpr int StopCheckMs = 10;

enum class Drain { Open, Closed };

// Reads what is there without waiting; Closed once the other end is gone.
Drain drain(int fd, QByteArray& into)
{
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            into.append(buffer, got);
            continue;
        }
        // A result of 0 means end of file. The descriptors must be non-blocking, since an empty
        // pipe has to return EAGAIN to end this loop.
        if (got == 0)
            return Drain::Closed;
        if (errno == EINTR)
            continue;
        return errno == EAGAIN || errno == EWOULDBLOCK ? Drain::Open : Drain::Closed;
    }
}

bool onGuiThread()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

struct ProcessState
{
    char state = '?';
    unsigned long long cpuTicks = 0;
};

ProcessState processState(pid_t pid)
{
    ProcessState s;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return s;
    const QByteArray text = stat.readAll();
    // The command name may hold blanks and parentheses; the fields start after the last ")".
    const qsizetype close = text.lastIndexOf(')');
    if (close < 0)
        return s;
    // From "42 (a b) S 1 ..." this leaves "S 1 ...", so field 0 is the state and fields 11 and 12
    // are user and system time in clock ticks.
    const QList<QByteArray> fields = text.mid(close + 2).split(' ');
    if (fields.size() < 13)
        return s;
    s.state = fields.at(0).isEmpty() ? '?' : fields.at(0).at(0);
    s.cpuTicks = fields.at(11).toULongLong() + fields.at(12).toULongLong();
    return s;
}

// Whether the process sits in read() on its standard input, i.e. waits for more arguments.
bool readsItsInput(pid_t pid)
{
    QFile file(QStringLiteral("/proc/%1/syscall").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The kernel shows the call number in decimal, then its arguments in hexadecimal; a process on
    // the processor shows just "running", which has one field and gives false.
    const QList<QByteArray> fields = file.readAll().trimmed().split(' ');
    if (fields.size() < 2)
        return false;
    bool ok = false;
    const long number = fields.at(0).toLong(&ok);
    return ok && number == SYS_read && fields.at(1).toULongLong(nullptr, 16) == 0;
}

} // namespace

RunningExifTool::RunningExifTool(const QString& program) : m_program(program) {}

RunningExifTool::~RunningExifTool()
{
    kill();
}

void RunningExifTool::setLimits(const Limits& limits)
{
    waitingForInputLimit = limits.waitingForInputMs;
    idleLimit = limits.idleMs;
}

RunningExifTool::Limits RunningExifTool::limits()
{
    return {waitingForInputLimit.load(), idleLimit.load()};
}

bool RunningExifTool::ensureStarted(ProcessResult& failure)
{
    // A set pid does not prove that the process is alive; one that died between commands is found
    // by its closed pipes in hasUnframedOutput().
    if (m_child.pid > 0)
        return true;
    m_child = ChildSpawner::spawn(QFile::encodeName(m_program), {"-stay_open", "True", "-@", "-"});
    if (m_child.pid > 0)
        return true;
    failure = ProcessResult{};
    failure.errorText = ProcessRunnerDetail::failureText(m_program, QProcess::FailedToStart,
                                                         QString::fromLocal8Bit(std::strerror(m_child.startErrno)));
    return false;
}

// Called with no command open, when both pipes should be open and empty; text read here is
// dropped, and execute() replaces the process.
bool RunningExifTool::hasUnframedOutput()
{
    QByteArray stray;
    const bool closed = drain(m_child.output, stray) == Drain::Closed;
    const bool closedErrors = drain(m_child.errors, stray) == Drain::Closed;
    return closed || closedErrors || !stray.isEmpty();
}

bool RunningExifTool::writeAll(const QByteArray& data)
{
    qsizetype written = 0;
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    while (written < data.size()) {
        const ssize_t n = ::write(m_child.input, data.constData() + written, size_t(data.size() - written));
        if (n > 0) {
            // The pipe may take part of the data, and each accepted part restarts the idle limit,
            // so it bounds a standstill and not the whole write.
            written += n;
            sinceProgress.restart();
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return false; // EPIPE: it died
        // It reads arguments as fast as they come until the command's end; a full pipe that
        // stays full means it no longer reads.
        if (sinceProgress.elapsed() > idleLimit)
            return false;
        pollfd fd{m_child.input, POLLOUT, 0};
        ::poll(&fd, 1, CheckEveryMs);
    }
    return true;
}

RunningExifTool::Pump RunningExifTool::pump(int number)
{
    QByteArray fresh;
    const bool outputClosed = drain(m_child.output, fresh) == Drain::Closed;
    // Both streams share one buffer: with 10 bytes of output and 4 of errors, the first 10 go to
    // m_output and the last 4 to m_errors.
    const qsizetype freshOutput = fresh.size();
    const bool errorsClosed = drain(m_child.errors, fresh) == Drain::Closed;
    if (!fresh.isEmpty())
        m_sinceProgress.restart();
    // Anything after a finished stream's frame was printed outside the command.
    if ((m_outputDone && freshOutput > 0) || (m_errorsDone && fresh.size() > freshOutput))
        return Pump::Died;
    m_output.append(fresh.constData(), freshOutput);
    m_errors.append(fresh.constData() + freshOutput, fresh.size() - freshOutput);
    if (!m_outputDone) {
        if (const std::optional<int> status = ExifToolArgumentFile::takeOutputFrame(m_output, number)) {
            m_status = *status;
            m_outputDone = true;
        }
    }
    if (!m_errorsDone)
        m_errorsDone = ExifToolArgumentFile::takeErrorFrame(m_errors, number);
    // Tested before the closed pipes: a process that ended right after both frames has still
    // answered the command.
    if (m_outputDone && m_errorsDone)
        return Pump::Done;
    // Covers the new bytes plus 64 older ones, so a long output is not searched again at each
    // read; the older ones are there for a frame begun in an earlier read.
    const qsizetype window = fresh.size() + 64;
    if (outputClosed || errorsClosed
        || ExifToolArgumentFile::hasFrameWithTrailingText(m_output.right(window), m_errors.right(window), number))
        return Pump::Died;
    return Pump::Waiting;
}

// Runs two clocks: one for lack of progress, which output, used processor time or a disk wait
// restart, and one for waiting on input, which runs only while look after look finds the process
// in that read.
bool RunningExifTool::stoppedAnswering()
{
    const ProcessState now = processState(m_child.pid);
    // The first look at a command's processor time has nothing to compare with: it counts as
    // progress, so the idle limit runs from there.
    if (now.state == 'D' || !m_cpuTicks || now.cpuTicks != *m_cpuTicks)
        m_sinceProgress.restart();
    m_cpuTicks = now.cpuTicks;
    if (readsItsInput(m_child.pid)) {
        if (!m_waitingForInput) {
            m_waitingForInput = true;
            // The first look only starts this clock; with the default 2000 ms and looks about a
            // second apart, the command is given up two or three looks later.
            m_sinceInputWait.start();
        } else if (m_sinceInputWait.elapsed() >= waitingForInputLimit) {
            return true;
        }
    } else {
        m_waitingForInput = false;
    }
    return m_sinceProgress.elapsed() >= idleLimit;
}

ProcessResult RunningExifTool::execute(const QByteArray& lines, int number, Wait wait, const ProcessStop* stop)
{
    if (stop && stop->stopped()) {
        ProcessResult stoppedBefore;
        stoppedBefore.started = true;
        stoppedBefore.killed = true;
        return stoppedBefore;
    }
    ProcessResult failure;
    if (!ensureStarted(failure))
        return failure;
    if (hasUnframedOutput()) {
        kill();
        if (!ensureStarted(failure))
            return failure;
    }
    m_output.clear();
    m_errors.clear();
    m_status = -1;
    m_outputDone = m_errorsDone = false;
    m_waitingForInput = false;
    // Read at the first check, not here: most commands end long before it, and reading the
    // process's state costs as much as the rest of a short command's own work.
    m_cpuTicks.reset();
    m_sinceProgress.start();
    if (!writeAll(lines))
        return failed(QStringLiteral("ExifTool stopped reading its commands."));

    Pump state = Pump::Waiting;
    bool hung = false;
    bool stopped = false;
    // A yielding wait asked for on another thread falls back to the poll loop, which is also the
    // one that watches the stop token.
    if (wait == Wait::Yielding && onGuiThread()) {
        QEventLoop loop;
        QSocketNotifier outputReady(m_child.output, QSocketNotifier::Read);
        QSocketNotifier errorsReady(m_child.errors, QSocketNotifier::Read);
        QTimer check;
        check.setInterval(CheckEveryMs);
        const auto step = [&] {
            // An activation still due after the last pump() must not read again or change the
            // state.
            if (state != Pump::Waiting)
                return;
            state = pump(number);
            if (state != Pump::Waiting)
                loop.quit();
        };
        QObject::connect(&outputReady, &QSocketNotifier::activated, &loop, step);
        QObject::connect(&errorsReady, &QSocketNotifier::activated, &loop, step);
        QObject::connect(&check, &QTimer::timeout, &loop, [&] {
            // Output is read first, so that text already in the pipe counts as progress and a
            // finished command is not called hung.
            step();
            if (state == Pump::Waiting && stoppedAnswering()) {
                hung = true;
                loop.quit();
            }
        });
        step();
        // A quit() before exec() has no effect, so the loop is entered only while an answer is
        // still due.
        if (state == Pump::Waiting) {
            check.start();
            loop.exec(QEventLoop::AllEvents);
        }
    } else {
        QElapsedTimer sinceCheck;
        sinceCheck.start();
        // Pumping before looking at the token lets a command that has already finished win over a
        // stop.
        while ((state = pump(number)) == Pump::Waiting) {
            if (stop && stop->stopped()) {
                stopped = true;
                break;
            }
            if (sinceCheck.elapsed() >= CheckEveryMs) {
                sinceCheck.restart();
                if (stoppedAnswering()) {
                    hung = true;
                    break;
                }
            }
            pollfd fds[2] = {{m_child.output, POLLIN, 0}, {m_child.errors, POLLIN, 0}};
            ::poll(fds, 2, stop ? StopCheckMs : CheckEveryMs);
        }
    }
    if (stopped)
        return failed(QStringLiteral("The command was stopped."), true);
    if (hung)
        return failed(QStringLiteral("ExifTool stopped answering."));
    if (state == Pump::Died)
        return failed(QStringLiteral("ExifTool ended in the middle of a command."));
    return finish(number);
}

ProcessResult RunningExifTool::finish(int)
{
    ProcessResult result;
    result.started = true;
    result.exitCode = m_status;
    result.standardOutput = std::move(m_output);
    result.standardError = std::move(m_errors);
    m_output.clear();
    m_errors.clear();
    return result;
}

ProcessResult RunningExifTool::failed(const QString& why, bool stopped)
{
    ProcessResult result;
    result.started = true;
    result.crashed = !stopped;
    result.killed = stopped;
    result.standardOutput = std::move(m_output);
    result.standardError = std::move(m_errors);
    result.errorText = why;
    m_output.clear();
    m_errors.clear();
    kill();
    return result;
}

void RunningExifTool::requestStop()
{
    if (m_child.pid <= 0 || m_child.input < 0)
        return;
    static const QByteArray stop("-stay_open\nFalse\n");
    [[maybe_unused]] const ssize_t n = ::write(m_child.input, stop.constData(), size_t(stop.size()));
    ::close(m_child.input);
    // Keeps a second call from writing to or closing a descriptor number that may be in use again;
    // the pid stays set until waitStopped() or kill() deals with the process.
    m_child.input = -1;
}

bool RunningExifTool::waitStopped(int graceMs)
{
    if (m_child.pid <= 0)
        return true;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const pid_t done = ::waitpid(m_child.pid, nullptr, WNOHANG);
        if (done == m_child.pid || (done < 0 && errno == ECHILD)) {
            // Cleared before the release because the system may hand a reaped pid to another
            // process.
            m_child.pid = -1;
            ChildSpawner::release(m_child, false);
            return true;
        }
        if (waited.elapsed() >= graceMs)
            return false;
        // Its output pipe closes when it ends: wait on that rather than on a clock.
        QByteArray ignored;
        // Reading also frees a process that is blocked writing to a full pipe and could not end
        // otherwise.
        if (drain(m_child.output, ignored) == Drain::Closed && drain(m_child.errors, ignored) == Drain::Closed) {
            ::usleep(1000); // both pipes closed: it is in its last steps
            continue;
        }
        // Waits at most 10 ms, so the exit is noticed even if a descendant holds the pipes open;
        // with 5 ms of grace left it waits 5.
        pollfd fds[2] = {{m_child.output, POLLIN, 0}, {m_child.errors, POLLIN, 0}};
        ::poll(fds, 2, int(qMax<qint64>(1, qMin<qint64>(10, graceMs - waited.elapsed()))));
    }
}

void RunningExifTool::kill()
{
    ChildSpawner::release(m_child, true);
    m_waitingForInput = false;
}
