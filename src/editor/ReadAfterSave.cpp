#include "editor/ReadAfterSave.h"

#include "editor/EditorRows.h"
#include "editor/ReadingWorker.h"

#include <QEventLoop>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

namespace ReadAfterSave {

namespace {

bool sameTag(const ExifDataNodes& a, const ExifDataNodes& b)
{
    return !a.isTitle && !b.isTitle && a.Group.compare(b.Group, Qt::CaseInsensitive) == 0 &&
           a.Data.compare(b.Data, Qt::CaseInsensitive) == 0;
}

// Which one of the rows of its tag a row is, counted from the top.
int occurrence(const NodeList& rows, qsizetype index)
{
    int n = 0;
    for (qsizetype i = 0; i < index; ++i) {
        if (sameTag(*rows.at(i), *rows.at(index)))
            ++n;
    }
    return n;
}

ExifDataNodesPtr nth(const NodeList& rows, const ExifDataNodes& like, int n)
{
    for (const ExifDataNodesPtr& row : rows) {
        if (sameTag(*row, like) && n-- == 0)
            return row;
    }
    return {};
}

} // namespace

std::optional<EditorReading::Result> read(const QString& path, bool includeMediaInfo, qint64 browserIndex,
                                          const EditorPolicy& policy)
{
    QFutureWatcher<EditorReading::Result> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcher<EditorReading::Result>::finished, &loop, &QEventLoop::quit);
    // On the editors' reading threads, as every other read of theirs.
    watcher.setFuture(QtConcurrent::run(&ReadingWorker::pool(), [path, includeMediaInfo, browserIndex, policy] {
        return EditorReading::read(path, includeMediaInfo, browserIndex, policy);
    }));
    if (!watcher.isFinished())
        loop.exec(QEventLoop::AllEvents);
    EditorReading::Result result;
    try {
        result = watcher.result();
    } catch (...) {
        return std::nullopt;
    }
    if (!result.failureText.isEmpty() || result.stopped || result.nodes.isEmpty())
        return std::nullopt;
    return result;
}

bool takeOver(EditorRows& rows, const EditorReading::Result& read)
{
    // Values typed while the file was written and read again.
    QList<QPair<ExifDataNodesPtr, QString>> typed;
    for (qsizetype i = 0; i < rows.Nodes.size(); ++i) {
        const ExifDataNodesPtr& row = rows.Nodes.at(i);
        if (row->isTitle || !row->isChanged())
            continue;
        const ExifDataNodesPtr same = nth(read.nodes, *row, occurrence(rows.Nodes, i));
        if (!same)
            return false;
        typed.append({same, row->Value});
    }
    for (const auto& [row, value] : typed)
        row->Value = value;
    rows.takeRows(read.nodes, read.gps);
    return true;
}

} // namespace ReadAfterSave
