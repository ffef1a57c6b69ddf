#pragma once

#include "platform/ProcessRunner.h"
#include "platform/ProcessStop.h"
#include "platform/ToolRunner.h"

#include <QList>
#include <optional>
#include <sys/types.h>

// The running ExifTools behind ToolRunner: one for the GUI thread's commands (batches, saves,
// information windows, and their reading ahead, see ForWindows) and up to four for readers on worker threads, each used by one thread at
// a time. A worker thread that finds the four busy waits for one (a stop token ends the wait). A
// command the pool cannot take (an argument an argument line cannot carry, a nested command
// while the GUI thread's process or the thread's own is busy, a program that is not ExifTool
// itself) gets nothing back and runs as a one-shot process.
namespace ExifToolPool {

enum class Mode { OneShot, Running };

Mode mode();
void setMode(Mode mode); // tests and benchmarks run both ways

// Whether `program` is ExifTool itself (stand-ins used by tests are not asked to stay open).
bool isExifTool(const QString& program);

std::optional<ProcessResult> run(const QString& program, const QStringList& arguments, ToolRunner::Manner manner,
                                 OutputChannels channels, const ProcessStop* stop = nullptr);

// While one lives, the commands of the worker thread that made it go to the GUI thread's process
// when it is free, and only otherwise to one of the four: work done ahead of time for the windows
// (reading the files a batch is about to show) costs no ExifTool of its own. The GUI thread, which
// never waits, runs its command one-shot while this thread has the process.
class ForWindows
{
public:
    ForWindows();
    ~ForWindows();
    ForWindows(const ForWindows&) = delete;
    ForWindows& operator=(const ForWindows&) = delete;

private:
    bool m_outer;
};

// Ends every process with -stay_open False, killing those that take more than a second.
// Called at quit; a later command starts them again.
void shutdown();

QList<pid_t> processIds(); // the running processes, for tests
inline constexpr int WorkerProcesses = 4;

} // namespace ExifToolPool
