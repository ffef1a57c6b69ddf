#include "editor/EditorSaveJob.h"

#include "editor/ReadAfterSave.h"
#include "editor/ReadingWorker.h"

#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

EditorSaveJob::EditorSaveJob(QObject* parent) : QObject(parent)
{
    connect(&m_watcher, &QFutureWatcher<EditorReading::Result>::finished, this, &EditorSaveJob::readBackEnded);
}

void EditorSaveJob::start(const NodeList& rows, const QString& file, const std::optional<ReadBack>& readBack)
{
    const QPointer<EditorSaveJob> self(this);
    const EditorSave::Result result = EditorSave::write(rows, file);
    // The job is the window's: when the window went during the wait, so did the job.
    if (!self)
        return;
    if (!result.saved() || !readBack) {
        emit finished(result, std::nullopt);
        return;
    }
    m_written = result;
    const QString written = result.writtenFile;
    const ReadBack how = *readBack;
    m_watcher.setFuture(QtConcurrent::run(&ReadingWorker::pool(), [written, how] {
        return EditorReading::read(written, how.includeMediaInfo, how.browserIndex, how.policy);
    }));
}

void EditorSaveJob::readBackEnded()
{
    std::optional<EditorReading::Result> read;
    try {
        EditorReading::Result result = m_watcher.result();
        if (ReadAfterSave::standsForTheFile(result))
            read = std::move(result);
    } catch (...) {
        // A read that threw tells nothing of the file; the rows stay as brought in line.
    }
    emit finished(std::exchange(m_written, EditorSave::Result()), read);
}
