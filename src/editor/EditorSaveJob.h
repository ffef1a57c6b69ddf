#pragma once

#include "editor/EditorPolicy.h"
#include "editor/EditorReading.h"
#include "editor/EditorSave.h"

#include <QFutureWatcher>
#include <QObject>

#include <optional>

// One save of an editor window, from its start to its one end: the write (ExifTool's run,
// during which the interface keeps working), then, when it wrote, the written file read again
// on the editors' reading threads. finished() comes once per start, when both are done: at once
// when nothing was written or nothing is to be read again, else from the event loop when the
// read is in. Nothing here touches the rows; the window brings them in line at the end.
class EditorSaveJob : public QObject
{
    Q_OBJECT
public:
    // How the written file is read again: as the window reads its files.
    struct ReadBack
    {
        bool includeMediaInfo = false;
        qint64 browserIndex = 0;
        EditorPolicy policy;
    };

    explicit EditorSaveJob(QObject* parent = nullptr);

    // Saves the rows' file (see EditorSave::write). Without `readBack` the file is not read
    // again (the window closes: nothing would show what it holds).
    void start(const NodeList& rows, const QString& file, const std::optional<ReadBack>& readBack);

signals:
    // The write's result, and the file as read again when that read can stand for it.
    void finished(const EditorSave::Result& result, const std::optional<EditorReading::Result>& readBack);

private:
    void readBackEnded();

    QFutureWatcher<EditorReading::Result> m_watcher;
    EditorSave::Result m_written;
};
