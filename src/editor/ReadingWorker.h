#pragma once

#include "editor/EditorReading.h"

#include <QFutureWatcher>
#include <QObject>

#include <memory>

class ProcessStop;
class QThreadPool;

// An editor's reading thread: one EditorReading::read at a time on the thread pool, its result
// handed back on the GUI thread through finished(). stop() kills the running tool; the result
// then comes back with `stopped` set. Every way out of a read (rows, failing tool, exception)
// ends in exactly one finished().
class ReadingWorker : public QObject
{
    Q_OBJECT
public:
    explicit ReadingWorker(QObject* parent = nullptr);
    ~ReadingWorker() override;

    // Starts a read; refused (false) while one runs.
    bool start(const QString& path, bool includeMediaInfo, qint64 browserIndex, const EditorPolicy& policy,
               quint64 load);
    bool isRunning() const;
    void stop();
    // Blocks until the running read has ended (after stop(), a few milliseconds); its
    // finished() still comes through the event loop.
    void waitForFinished();

    // The threads every editor's reads run on.
    static QThreadPool& pool();

signals:
    // `load` is the number passed to start().
    void finished(quint64 load, const EditorReading::Result& result);

private:
    void takeResult();

    QFutureWatcher<EditorReading::Result> m_watcher;
    std::shared_ptr<ProcessStop> m_stop;
    quint64 m_load = 0;
    bool m_running = false; // from start() until finished() was sent
    QString m_path;
};
