/*
 * Starting a child opens three stream pipes and a fourth that reports a failed exec, builds argv,
 * then has one permanent thread do the fork while the caller waits. The caller closes the child's
 * ends and reads the fourth pipe to learn whether the program started. A Child with a pid owns
 * three descriptors and a process still to be reaped, which release gives back; one with
 * startErrno set owns nothing.
 */
#include "platform/ChildSpawner.h"

#include "platform/ProcessLaunches.h"

#include <QFile>

#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// The dying-with-us signal follows the thread that forked, so every fork happens on this one
// thread, which is never ended. Its state is never freed: it must outlive static destruction.
class ForkThread
{
public:
    static ForkThread& instance()
    {
        static ForkThread* thread = new ForkThread;
        return *thread;
    }

    // Returns only after the job has run, so a job may capture the caller's locals by reference.
    // Jobs finish in the order they were queued, which lets a count stand for completion: with
    // callers holding tickets 4 and 5, m_finished = 4 lets the first go and keeps the second
    // waiting.
    void run(const std::function<void()>& job)
    {
        std::unique_lock lock(m_mutex);
        const unsigned long long ticket = ++m_submitted;
        m_jobs.push_back(job);
        m_wake.notify_all();
        m_done.wait(lock, [&] { return m_finished >= ticket; });
    }

private:
    ForkThread()
    {
        std::thread([this] { loop(); }).detach();
    }

    void loop()
    {
        for (;;) {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [&] { return !m_jobs.empty(); });
            const std::function<void()> job = m_jobs.front();
            m_jobs.erase(m_jobs.begin());
            // The job runs unlocked so that other threads can queue theirs meanwhile.
            lock.unlock();
            job();
            lock.lock();
            ++m_finished;
            m_done.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::vector<std::function<void()>> m_jobs;
    unsigned long long m_submitted = 0;
    unsigned long long m_finished = 0;
};

void closeBoth(int fds[2])
{
    for (int i = 0; i < 2; ++i)
        if (fds[i] >= 0)
            ::close(fds[i]);
}

} // namespace

namespace ChildSpawner {

Child spawn(const QByteArray& program, const QList<QByteArray>& arguments)
{
    // A child that died makes our next write fail with EPIPE instead of ending the program.
    static const bool ignoredPipeSignal = [] {
        // Only the default action is replaced; a handler the program installed itself stays.
        struct sigaction current = {};
        if (::sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
            ::signal(SIGPIPE, SIG_IGN);
        return true;
    }();
    Q_UNUSED(ignoredPipeSignal);

    Child child;
    int in[2] = {-1, -1}, out[2] = {-1, -1}, err[2] = {-1, -1};
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
        // Saved before the closes, which may change errno. Ends that were not opened are still -1
        // and are skipped.
        child.startErrno = errno;
        closeBoth(in);
        closeBoth(out);
        closeBoth(err);
        return child;
    }

    // Everything the child needs is prepared before the fork: after it only exec-safe calls.
    std::vector<QByteArray> storage;
    storage.push_back(program);
    for (const QByteArray& argument : arguments)
        storage.push_back(argument);
    std::vector<char*> argv;
    // The pointers lead into storage's buffers, so storage must stay alive and unchanged until the
    // exec.
    for (QByteArray& s : storage)
        argv.push_back(s.data());
    argv.push_back(nullptr);

    int execPipe[2] = {-1, -1};
    // Close-on-exec is what makes a successful start visible here: the exec itself closes the
    // child's write end. The copies dup2 makes on 0, 1 and 2 do not carry the flag and stay open
    // in the new program.
    if (::pipe2(execPipe, O_CLOEXEC) != 0) {
        child.startErrno = errno;
        closeBoth(in);
        closeBoth(out);
        closeBoth(err);
        return child;
    }

    ProcessLaunches::note(ProcessLaunches::Way::Kept, QFile::decodeName(program));
    pid_t pid = -1;
    int forkErrno = 0;
    ForkThread::instance().run([&] {
        // Taken before the fork, for the child to compare with. If the parent ended before the
        // child asked for its death signal, that signal would not come, so the child leaves by
        // itself.
        const pid_t parent = ::getpid();
        pid = ::fork();
        if (pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != parent)
                ::_exit(127);
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            ::dup2(err[1], 2);
            ::execve(argv[0], argv.data(), environ);
            const int e = errno;
            [[maybe_unused]] const ssize_t w = ::write(execPipe[1], &e, sizeof e);
            ::_exit(127);
        }
        // errno belongs to the thread, so it has to be copied here, on the thread that forked.
        if (pid < 0)
            forkErrno = errno;
    });
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    ::close(execPipe[1]);
    if (pid < 0) {
        child.startErrno = forkErrno;
        ::close(in[1]);
        ::close(out[0]);
        ::close(err[0]);
        ::close(execPipe[0]);
        return child;
    }
    // The exec pipe closes without a word when the program started; otherwise it carries errno.
    int execErrno = 0;
    ssize_t got;
    // Our own write end is closed by now; were it open, this read would not see end of file after
    // a good start. It yields 0 bytes then, or a whole int when exec failed.
    do {
        got = ::read(execPipe[0], &execErrno, sizeof execErrno);
    } while (got < 0 && errno == EINTR);
    ::close(execPipe[0]);
    if (got == static_cast<ssize_t>(sizeof execErrno)) {
        ::waitpid(pid, nullptr, 0);
        ::close(in[1]);
        ::close(out[0]);
        ::close(err[0]);
        child.startErrno = execErrno;
        return child;
    }
    for (int fd : {in[1], out[0], err[0]})
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    child.pid = pid;
    child.input = in[1];
    child.output = out[0];
    child.errors = err[0];
    return child;
}

// Without `kill` the wait has no time limit: the closed pipes are the only hint the child gets to
// exit. The fields are reset to -1, so a second call does nothing.
void release(Child& child, bool kill)
{
    for (int* fd : {&child.input, &child.output, &child.errors}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
    if (child.pid > 0) {
        if (kill)
            ::kill(child.pid, SIGKILL);
        while (::waitpid(child.pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    child.pid = -1;
}

} // namespace ChildSpawner
