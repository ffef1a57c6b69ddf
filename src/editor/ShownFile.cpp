#include "editor/ShownFile.h"

#include "editor/EditorSave.h"

#include <QFileInfo>

ShownFile::ShownFile(EditorPolicy policy)
    : rows(policy)
{
}

void ShownFile::takeInPending()
{
    m_takenIn = files.size();
    ++m_load;
    rows.clear();
    rows.setPath(QString());
    rows.FotoID = 0;
    busy.setState(EditorBusy::State::Loading);
}

QStringList ShownFile::declinePending()
{
    const QStringList left = pendingFiles();
    files.resize(m_takenIn);
    return left;
}

ShownFile::Start ShownFile::start(qint64 slot)
{
    ++m_load;
    rows.clear();
    rows.FotoID = slot;
    const QString file = files.value(slot);
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        // Nothing the window could write is left; the slot still names the file that went.
        rows.setPath(QString());
        busy.setState(EditorBusy::State::Idle);
        return Start::Missing;
    }
    rows.setPath(file);
    if (const Caches* entry = rows.cachedEntry(file)) {
        rows.showCached(*entry);
        busy.setState(EditorBusy::State::Idle);
        return Start::Cached;
    }
    busy.setState(EditorBusy::State::Loading);
    return Start::Read;
}

void ShownFile::readStarted(quint64 load)
{
    if (isCurrent(load))
        busy.setState(EditorBusy::State::Reading);
}

bool ShownFile::takeOver(quint64 load, const NodeList& nodes, const GpsTexts& gps, bool readSucceeded)
{
    if (!isCurrent(load) || !busy.rowsComing())
        return false;
    rows.takeRows(nodes, gps);
    if (readSucceeded)
        rows.storeInCache(rows.path());
    busy.setState(EditorBusy::State::Idle);
    return true;
}

void ShownFile::abandon(quint64 load)
{
    if (isCurrent(load) && busy.rowsComing())
        busy.setState(EditorBusy::State::Idle);
}

bool ShownFile::saveCompleted(const EditorSave::Result& result)
{
    if (busy.state() == EditorBusy::State::Saving)
        busy.setState(EditorBusy::State::Idle);
    EditorSave::bringInLine(rows, result);
    if (!result.wroteCopy() || result.file != rows.path())
        return false;
    // The copy holds this file's edits now: the next save edits it, and the window shows it.
    const QString copy = result.writtenFile;
    for (const ExifDataNodesPtr& row : std::as_const(rows.Nodes))
        row->FilePath = copy;
    rows.setPath(copy);
    const qint64 slot = rows.FotoID;
    if (slot >= 0 && slot < files.size() && files.at(slot) == result.file) {
        files[slot] = copy;
        if (!m_replaced.contains(result.file))
            m_replaced.append(result.file);
    }
    // The slot names the copy, which the file as read no longer stands for.
    rows.NodesCaches.removeIf([&](const Caches& entry) { return entry.FilePath == copy; });
    rows.storeInCache(copy);
    return true;
}
