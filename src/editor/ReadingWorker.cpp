#include "editor/ReadingWorker.h"

#include "platform/ProcessStop.h"

#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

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
    m_watcher.setFuture(QtConcurrent::run([path, includeMediaInfo, browserIndex, policy, stop] {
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
