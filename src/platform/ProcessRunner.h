#pragma once

#include <QByteArray>
#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QStringList>

class ProcessStop;

// How a child process's two output streams reach the caller.
enum class OutputChannels { Separate, Merged };

struct ProcessRequest
{
    QString program;         // absolute path of the program
    QStringList arguments;   // each element reaches the child as one argument; no shell is involved
    OutputChannels channels = OutputChannels::Separate;
    int timeoutMs = -1;      // -1: wait as long as the child runs
    QString workingDirectory;
};

struct ProcessResult
{
    bool started = false;    // false: the program could not be run at all (see errorText)
    bool crashed = false;
    bool timedOut = false;
    bool killed = false;
    int exitCode = -1;
    QByteArray standardOutput; // with Merged channels this holds both streams
    QByteArray standardError;
    QString errorText;       // a sentence for the user when started is false

    bool succeeded() const { return started && !crashed && !timedOut && !killed && exitCode == 0; }
    QString outputText() const { return QString::fromUtf8(standardOutput); }
    QString errorOutputText() const { return QString::fromUtf8(standardError); }
};

// Runs one child process per call. Three manners:
//  - runBlocking: waits without serving the event loop (also the form used on worker threads);
//  - runYielding: serves the event loop until the child ends (woken by its end, not by polling), so
//    windows stay responsive.
//    Anything may happen during those steps, including the caller's window closing: callers that
//    touch themselves afterwards keep a QPointer to themselves and check it after the call;
//  - runOnWorker: runs on the thread pool and hands back a future.
class ProcessRunner : public QObject
{
    Q_OBJECT
public:
    explicit ProcessRunner(QObject* parent = nullptr);
    ~ProcessRunner() override;

    // With a stop token the child is killed as soon as the token is stopped (polled every 10 ms).
    static ProcessResult runBlocking(const ProcessRequest& request, const ProcessStop* stop = nullptr);
    static QFuture<ProcessResult> runOnWorker(const ProcessRequest& request);

    // One child at a time per runner; kill() ends the running one (its result says killed).
    ProcessResult runYielding(const ProcessRequest& request, int unusedStepMs = 5);
    void kill();
    bool isRunning() const;

private:
    QPointer<QProcess> m_process;
    bool m_killRequested = false;
};

namespace ProcessRunnerDetail {
QString failureText(const QString& program, QProcess::ProcessError error, const QString& detail);
void configure(QProcess& process, const ProcessRequest& request);
ProcessResult collect(QProcess& process, bool finished, bool timedOut, bool killed);
} // namespace ProcessRunnerDetail
