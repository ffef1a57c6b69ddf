#include "platform/ExifToolPool.h"

#include "platform/ExifToolArgumentFile.h"
#include "platform/RunningExifTool.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <signal.h>
#include <vector>

namespace {

constexpr ExifToolPool::Mode DefaultMode = ExifToolPool::Mode::Running;
constexpr int StopGraceMs = 1000;

struct Slot
{
    std::unique_ptr<RunningExifTool> process;
    bool busy = false;
};

class Pool
{
public:
    ~Pool() { shutdown(); }

    enum class Outcome { Taken, OneShot, Stopped };

    // The GUI thread's process, or for a worker thread the first free worker process. A worker
    // thread waits for one rather than pay ExifTool's start: each command holds its process for
    // a bounded time, since one that stops answering is killed (RunningExifTool's limits). A
    // thread that already holds one (a command inside a command) is not made to wait for
    // itself and runs one-shot, as does the GUI thread, which must never wait.
    Outcome acquire(const QString& program, bool guiThread, const ProcessStop* stop, Slot*& slot)
    {
        std::unique_lock lock(m_mutex);
        if (!m_quitHooked && QCoreApplication::instance()) {
            m_quitHooked = true;
            QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                             QCoreApplication::instance(), [] { ExifToolPool::shutdown(); });
        }
        if (guiThread) {
            slot = take(m_gui, program);
            return slot ? Outcome::Taken : Outcome::OneShot;
        }
        if (holdsWorkerSlot)
            return Outcome::OneShot;
        for (;;) {
            // Work for the windows takes the windows' process when it is free; when it is not
            // (the GUI thread may hold it through a command whose wait is what is running this
            // batch, so it must not be waited for) one of the four.
            if (actsForWindows && (slot = take(m_gui, program))) {
                holdsWorkerSlot = true;
                return Outcome::Taken;
            }
            for (Slot& candidate : m_workers) {
                if ((slot = take(candidate, program))) {
                    holdsWorkerSlot = true;
                    return Outcome::Taken;
                }
            }
            if (stop && stop->stopped())
                return Outcome::Stopped;
            if (ExifToolPool::mode() != ExifToolPool::Mode::Running)
                return Outcome::OneShot;
            // A stop token is a flag without a wake-up: it is looked at this often.
            m_freed.wait_for(lock, std::chrono::milliseconds(stop ? 10 : 100));
        }
    }

    void release(Slot* slot)
    {
        {
            std::lock_guard lock(m_mutex);
            slot->busy = false;
            if (slot != &m_gui || actsForWindows)
                holdsWorkerSlot = false;
        }
        // Threads wait for different slots: the one freed may be another's.
        m_freed.notify_all();
    }

    void shutdown()
    {
        std::lock_guard lock(m_mutex);
        std::vector<RunningExifTool*> stopping;
        for (Slot* slot : all()) {
            if (!slot->process || !slot->process->isRunning())
                continue;
            if (slot->busy) {
                // Its thread is waiting on it and sees it end; the command is reported failed.
                ::kill(slot->process->pid(), SIGKILL);
                continue;
            }
            slot->process->requestStop();
            stopping.push_back(slot->process.get());
        }
        for (RunningExifTool* process : stopping)
            if (!process->waitStopped(StopGraceMs))
                process->kill();
    }

    QList<pid_t> processIds()
    {
        std::lock_guard lock(m_mutex);
        QList<pid_t> ids;
        for (Slot* slot : all())
            if (slot->process && slot->process->isRunning())
                ids << slot->process->pid();
        return ids;
    }

private:
    Slot* take(Slot& slot, const QString& program)
    {
        if (slot.busy)
            return nullptr;
        if (!slot.process || slot.process->program() != program)
            slot.process = std::make_unique<RunningExifTool>(program);
        slot.busy = true;
        return &slot;
    }

    std::vector<Slot*> all()
    {
        std::vector<Slot*> every{&m_gui};
        for (Slot& slot : m_workers)
            every.push_back(&slot);
        return every;
    }

    std::mutex m_mutex;
    std::condition_variable m_freed;
    static inline thread_local bool holdsWorkerSlot = false;

public:
    static inline thread_local bool actsForWindows = false;

private:
    Slot m_gui;
    Slot m_workers[ExifToolPool::WorkerProcesses];
    bool m_quitHooked = false;
};

Pool& pool()
{
    static Pool instance;
    return instance;
}

std::atomic<int> chosenMode{int(DefaultMode)};

std::atomic<int> commandNumber{0};

} // namespace

namespace ExifToolPool {

Mode mode()
{
    return Mode(chosenMode.load());
}

void setMode(Mode m)
{
    chosenMode = int(m);
    if (m == Mode::OneShot)
        shutdown();
}

bool isExifTool(const QString& program)
{
    const QStringView name = QStringView(program).mid(program.lastIndexOf(u'/') + 1);
    return name == u"exiftool" || name == u"exiftool.pl";
}

std::optional<ProcessResult> run(const QString& program, const QStringList& arguments, ToolRunner::Manner manner,
                                 OutputChannels channels, const ProcessStop* stop)
{
    // Merged channels keep the order in which both streams were printed; only one process can tell.
    if (mode() != Mode::Running || channels == OutputChannels::Merged || !isExifTool(program))
        return std::nullopt;
    const int number = ++commandNumber;
    const std::optional<QByteArray> lines = ExifToolArgumentFile::commandLines(arguments, number);
    if (!lines)
        return std::nullopt;
    const bool guiThread =
        QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
    Slot* slot = nullptr;
    switch (pool().acquire(program, guiThread, stop, slot)) {
    case Pool::Outcome::Taken:
        break;
    case Pool::Outcome::OneShot:
        return std::nullopt;
    case Pool::Outcome::Stopped: {
        ProcessResult stopped;
        stopped.started = true;
        stopped.killed = true;
        return stopped;
    }
    }
    const RunningExifTool::Wait wait =
        manner == ToolRunner::Manner::Yielding ? RunningExifTool::Wait::Yielding : RunningExifTool::Wait::Blocking;
    ProcessResult result = slot->process->execute(*lines, number, wait, stop);
    pool().release(slot);
    return result;
}

void shutdown()
{
    pool().shutdown();
}

ForWindows::ForWindows()
    : m_outer(Pool::actsForWindows)
{
    Pool::actsForWindows = true;
}

ForWindows::~ForWindows()
{
    Pool::actsForWindows = m_outer;
}

QList<pid_t> processIds()
{
    return pool().processIds();
}

} // namespace ExifToolPool
