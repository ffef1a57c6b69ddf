#pragma once

#include "platform/ChildSpawner.h"
#include "platform/ProcessRunner.h"
#include "platform/ProcessStop.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <optional>

// One `exiftool -stay_open True -@ -` process, used by one thread at a time. A command either
// ends with its own frame, or the process is killed and the command reported failed: it died,
// stopped answering, or printed something outside a command. The next command then starts a
// fresh process; nothing is ever sent twice.
class RunningExifTool
{
public:
    enum class Wait { Blocking, Yielding };

    struct Limits
    {
        // Waiting on its argument pipe while a command is open: it has read the command and
        // found no end to it.
        int waitingForInputMs = 2000;
        // No output, no processor time and not waiting on a disk: it has stopped answering.
        // A command working for minutes on a huge file keeps using the processor or the disk.
        int idleMs = 120000;
    };

    explicit RunningExifTool(const QString& program);
    ~RunningExifTool();
    RunningExifTool(const RunningExifTool&) = delete;
    RunningExifTool& operator=(const RunningExifTool&) = delete;

    const QString& program() const { return m_program; }
    pid_t pid() const { return m_child.pid; }
    bool isRunning() const { return m_child.pid > 0; }

    // Runs the command lines made by ExifToolArgumentFile::commandLines for `number`.
    // Yielding waits serve the event loop (GUI thread only) and wake on the process's output.
    // A stop token (blocking waits) kills the process within a few milliseconds of stop().
    ProcessResult execute(const QByteArray& lines, int number, Wait wait, const ProcessStop* stop = nullptr);

    // Asks the process to end (-stay_open False); stop() waits at most `graceMs` for it.
    void requestStop();
    bool waitStopped(int graceMs);
    void kill();

    static void setLimits(const Limits& limits); // all processes; for tests
    static Limits limits();

private:
    bool ensureStarted(ProcessResult& failure);
    bool hasUnframedOutput();
    bool writeAll(const QByteArray& data);
    enum class Pump { Waiting, Done, Died };
    Pump pump(int number);
    bool stoppedAnswering();
    ProcessResult finish(int number);
    ProcessResult failed(const QString& why, bool stopped = false);

    QString m_program;
    ChildSpawner::Child m_child;
    QByteArray m_output;
    QByteArray m_errors;
    int m_status = -1;
    bool m_outputDone = false;
    bool m_errorsDone = false;
    // For telling a working process from one that stopped answering.
    QElapsedTimer m_sinceProgress;
    QElapsedTimer m_sinceInputWait;
    bool m_waitingForInput = false;
    std::optional<unsigned long long> m_cpuTicks;
};
