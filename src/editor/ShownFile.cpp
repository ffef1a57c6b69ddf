/*
 * Keeps a window's file list, the rows of the file shown and the busy state in step through
 * loading, editing and saving. start() picks a slot and either finishes from the cache or leaves a
 * read to be reported through readStarted() and then takeOver() or abandon(). Each of those
 * carries a load number, and a number that is no longer current changes nothing. saveCompleted()
 * ends a save and may move the slot on to the written copy.
 */
#include "editor/ShownFile.h"

#include "editor/AddedRows.h"
#include "editor/DateRows.h"
#include "editor/EditorSave.h"
#include "editor/ReadAfterSave.h"

#include <QFileInfo>

ShownFile::ShownFile(EditorPolicy policy)
    : m_rows(policy)
{
}

// Returns the first slot holding the file, or appends it: with two files known, a new one gets
// slot 2. The appended file still counts as pending, because m_takenIn does not move.
qint64 ShownFile::slotFor(const QString& file)
{
    const qint64 slot = m_files.indexOf(file);
    if (slot >= 0)
        return slot;
    m_files.append(file);
    return m_files.size() - 1;
}

void ShownFile::showOnly(const QString& file)
{
    m_files = {file};
    takeInPending();
}

void ShownFile::forget()
{
    m_files.clear();
    m_takenIn = 0;
}

void ShownFile::close()
{
    // Raising the number makes isCurrent() false for loads under way, so their late results cannot
    // move the state away from Closing.
    ++m_load;
    m_busy.setState(EditorBusy::State::Closing);
}

void ShownFile::discard()
{
    m_rows.Nodes.clear();
    m_rows.clearCache();
    m_rows.isSaved = false;
}

bool ShownFile::type(int displayedRow, const QString& value)
{
    return m_busy.mayRunNow(EditorBusy::Command::Type) && m_rows.writeValue(displayedRow, value);
}

bool ShownFile::mark(int displayedRow, bool on)
{
    return m_busy.mayRunNow(EditorBusy::Command::Mark) && m_rows.setCheck(displayedRow, on);
}

void ShownFile::search(const QString& text)
{
    m_rows.rebuildBySearch(text);
}

void ShownFile::filter(const QString& group)
{
    m_rows.FilterMetdata = group;
    m_rows.NodesDisplayed.clear();
}

void ShownFile::setRemoveMode(bool on)
{
    m_rows.setRemoveMode(on);
}

void ShownFile::refresh()
{
    AddedRows::refresh(m_rows);
}

bool ShownFile::addGps(const QString& latitude, const QString& longitude, const QString& latitudeRef,
                       const QString& longitudeRef)
{
    return AddedRows::addGps(m_rows, latitude, longitude, latitudeRef, longitudeRef);
}

bool ShownFile::addUserRows(const NodeList& entries)
{
    return AddedRows::addUserRows(m_rows, entries);
}

bool ShownFile::putDate(int displayedRow, const QString& date, bool toAll)
{
    // The chosen row must accept the date first; if it refuses, no other row is touched.
    if (!m_rows.writeValue(displayedRow, date))
        return false;
    if (toAll) {
        // Not into offsets, sub-seconds or rows with a value list: a full date is no value of theirs.
        for (const ExifDataNodesPtr& row : std::as_const(m_rows.Nodes)) {
            // This walks all rows, not just the displayed ones, so rows hidden by a search or
            // filter get the date too.
            if (DateRows::takesFullDate(*row))
                row->Value = date;
        }
    }
    return true;
}

void ShownFile::takeInPending()
{
    m_takenIn = m_files.size();
    ++m_load;
    m_rows.clear();
    m_rows.setPath(QString());
    m_rows.FotoID = 0;
    m_busy.setState(EditorBusy::State::Loading);
}

QStringList ShownFile::declinePending()
{
    const QStringList left = pendingFiles();
    // Pending files sit at the end, so cutting the list drops just them: with 3 taken in out of 5,
    // the last two go and slots 0 to 2 keep their meaning.
    m_files.resize(m_takenIn);
    return left;
}

ShownFile::Start ShownFile::start(qint64 slot)
{
    ++m_load;
    m_rows.clear();
    m_rows.FotoID = slot;
    // A slot outside the list gives an empty string here, and so ends as Missing.
    const QString file = m_files.value(slot);
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        // Nothing the window could write is left; the slot still names the file that went.
        m_rows.setPath(QString());
        m_busy.setState(EditorBusy::State::Idle);
        return Start::Missing;
    }
    m_rows.setPath(file);
    if (const Caches* entry = m_rows.cachedEntry(file)) {
        m_rows.showCached(*entry);
        m_busy.setState(EditorBusy::State::Idle);
        return Start::Cached;
    }
    m_busy.setState(EditorBusy::State::Loading);
    return Start::Read;
}

void ShownFile::readStarted(quint64 load)
{
    if (isCurrent(load))
        m_busy.setState(EditorBusy::State::Reading);
}

bool ShownFile::takeOver(quint64 load, const NodeList& nodes, const GpsTexts& gps, bool readSucceeded)
{
    // The load number rejects a superseded read; the state check rejects rows that arrive when
    // none are awaited, for example after abandon().
    if (!isCurrent(load) || !m_busy.rowsComing())
        return false;
    m_rows.takeRows(nodes, gps);
    if (readSucceeded)
        m_rows.storeInCache(m_rows.path());
    m_busy.setState(EditorBusy::State::Idle);
    return true;
}

void ShownFile::abandon(quint64 load)
{
    if (isCurrent(load) && m_busy.rowsComing())
        m_busy.setState(EditorBusy::State::Idle);
}

bool ShownFile::saveCompleted(const EditorSave::Result& result,
                              const std::optional<EditorReading::Result>& readBack, bool* tookReadBack)
{
    if (tookReadBack)
        *tookReadBack = false;
    // Only Saving is ended here, so a window that is already Closing stays so.
    if (m_busy.state() == EditorBusy::State::Saving)
        m_busy.setState(EditorBusy::State::Idle);
    if (!result.saved())
        return false;
    EditorSave::bringInLine(m_rows, result);
    bool wentOnWithCopy = false;
    // The window follows the copy only while it still shows the file that was saved.
    if (result.wroteCopy() && result.file == m_rows.path()) {
        // The copy holds this file's edits now: the next save edits it, and the window shows it.
        const QString copy = result.writtenFile;
        for (const ExifDataNodesPtr& row : std::as_const(m_rows.Nodes))
            row->FilePath = copy;
        m_rows.setPath(copy);
        const qint64 slot = m_rows.FotoID;
        // The slot is renamed only if it still names the saved file. With a.jpg and b.jpg listed
        // and slot 1 shown, b.jpg gives way to its copy in place and moves to m_replaced, so no
        // other slot shifts.
        if (slot >= 0 && slot < m_files.size() && m_files.at(slot) == result.file) {
            m_files[slot] = copy;
            if (!m_replaced.contains(result.file))
                m_replaced.append(result.file);
        }
        wentOnWithCopy = true;
    }
    // The pointer is tested last on purpose: the rows are taken over even when the caller passes
    // no tookReadBack.
    if (readBack && ReadAfterSave::takeOver(m_rows, *readBack) && tookReadBack)
        *tookReadBack = true;
    // This comes last so that the cache is settled with the final rows and, after a copy, under
    // the copy's path.
    EditorSave::settleCache(m_rows, result, m_rows.path());
    return wentOnWithCopy;
}
