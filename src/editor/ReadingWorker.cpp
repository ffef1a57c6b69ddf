#include "editor/ReadingWorker.h"

#include "platform/ExifToolPool.h"
#include "platform/ProcessStop.h"

#include <QFileInfo>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

QThreadPool& ReadingWorker::pool()
{
    // As many reads at a time as there are kept ExifTools for them: a burst of editors never
    // pays ExifTool's start, and no read sits waiting on a thread of the shared pool, which Qt's
    // own painting and picture conversions wait for. Never deleted: a read stuck at quit must
    // not hold the program up (StartUp gives the pool a deadline).
    static QThreadPool* readers = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(ExifToolPool::WorkerProcesses);
        return p;
    }();
    return *readers;
}

ReadingWorker::ReadingWorker(QObject* parent)
    : QObject(parent)
{
    connect(&m_watcher, &QFutureWatcher<EditorReading::Result>::finished, this, &ReadingWorker::takeResult);
}

ReadingWorker::~ReadingWorker()
{
    // The rows go with the window: the tool is killed and the worker waited for first.
    stop();
    m_watcher.disconnect(this);
    m_watcher.waitForFinished();
}

bool ReadingWorker::start(const QString& path, bool includeMediaInfo, qint64 browserIndex,
                          const EditorPolicy& policy, quint64 load)
{
    if (isRunning())
        return false;
    m_running = true;
    m_stop = std::make_shared<ProcessStop>();
    m_load = load;
    m_path = path;
    std::shared_ptr<ProcessStop> stop = m_stop;
    m_watcher.setFuture(QtConcurrent::run(&pool(), [path, includeMediaInfo, browserIndex, policy, stop] {
        return EditorReading::read(path, includeMediaInfo, browserIndex, policy, stop.get());
    }));
    return true;
}

bool ReadingWorker::isRunning() const
{
    return m_running;
}

void ReadingWorker::stop()
{
    if (m_stop)
        m_stop->stop();
}

void ReadingWorker::waitForFinished()
{
    m_watcher.waitForFinished();
}

void ReadingWorker::takeResult()
{
    EditorReading::Result result;
    try {
        result = m_watcher.result();
    } catch (...) {
        result = EditorReading::Result();
        result.failureText = QStringLiteral("The metadata of \"%1\" could not be read.").arg(QFileInfo(m_path).fileName());
    }
    if (m_stop && m_stop->stopped())
        result.stopped = true;
    m_running = false;
    emit finished(m_load, result);
}
