#pragma once

#include "editor/EditorBusy.h"
#include "editor/EditorReading.h"
#include "editor/EditorRows.h"

#include <QStringList>

#include <optional>

namespace EditorSave {
struct Result;
}

// The file an editor window shows and its rows, with one owner: the window's files (the
// browser's slots), which slot is shown, the file the rows are of and the rows themselves
// change only here, so the window's file, the rows' paths, the browser's slot and the labels
// that the window draws from this owner never drift apart. Every way the shown file changes
// goes through it: a switch to another slot, a further batch, a file that has gone, and a save
// into another folder, after which the window goes on with the copy. It also holds the
// window's one busy state (EditorBusy), which its loads, saves and close move on.
//
// Both editor windows use it: the single-view editor over its browser's files, the per-file
// editor over its one file. No widget here; the window shows what it holds.
class ShownFile
{
public:
    explicit ShownFile(EditorPolicy policy);

    // What the window shows; only the verbs below change it.
    const EditorRows& rows() const { return m_rows; }
    const EditorBusy& busy() const { return m_busy; }

    // --- the window's files ------------------------------------------------------------------
    // The window's files in the order handed over. Files past takenIn() wait until the window
    // takes them in (or leaves them out).
    const QStringList& files() const { return m_files; }
    qsizetype takenIn() const { return m_takenIn; }
    QStringList pendingFiles() const { return m_files.mid(m_takenIn); }
    QStringList takenInFiles() const { return m_files.mid(0, m_takenIn); }
    // A file handed over by a batch: it waits with the other pending files.
    void addFile(const QString& file) { m_files.append(file); }
    // The slot of a file; a file the window was never given gets one of its own, so what is
    // shown always has a slot that names it.
    qint64 slotFor(const QString& file);
    // The per-file editor's one file, taken in at once.
    void showOnly(const QString& file);
    // Takes every file in. The file shown and its rows go (the caller asked about them first),
    // remove mode ends, and the window shows its first file next; until then it is loading.
    void takeInPending();
    // The files handed over since the last take-in are left out; returns them.
    QStringList declinePending();
    // Every file the window had, the ones whose slot a save's copy took over too: what its
    // close removes from the private temporary folder.
    QStringList filesForRemoval() const { return m_files + m_replaced; }
    // The window closes: it has no files any more.
    void forget();
    // The window is going (its question was answered): every load under way is dropped, and
    // the busy state says closing from now on.
    void close();

    // The slot shown (FotoID) and the file its rows are of; the path is empty while no file is
    // shown (before the first load, or when the chosen file had gone).
    qint64 index() const { return m_rows.FotoID; }
    QString path() const { return m_rows.path(); }
    // Files that were shown and whose slot a save's copy took over: gone from the list, but
    // still the window's for what it removes when it closes.
    const QStringList& replacedFiles() const { return m_replaced; }

    // --- the rows ------------------------------------------------------------------------------
    // The window opens: no rows, no cache, nothing saved yet.
    void discard();
    // A value typed or picked at a displayed row, and a deletion mark: stored when the busy
    // state lets them run and the row takes them.
    bool type(int displayedRow, const QString& value);
    bool mark(int displayedRow, bool on);
    // The rows on show by a search text (and the group filter).
    void search(const QString& text);
    // The group filter; the rows on show are emptied until the next rebuild lists them.
    void filter(const QString& group);
    // Remove mode on or off; leaving it clears every mark.
    void setRemoveMode(bool on);
    // The full refresh: the rows on show by the group filter, stored for the file when they
    // hold no unsaved edit.
    void refresh();
    bool addGps(const QString& latitude, const QString& longitude, const QString& latitudeRef,
                const QString& longitudeRef);
    bool addUserRows(const NodeList& entries);
    // A picked date into a displayed row, and with toAll into every row that takes a full date.
    bool putDate(int displayedRow, const QString& date, bool toAll);
    // The list has been built once.
    void listed() { m_rows.firstRun = true; }
    // The GPS texts as the map pane read them.
    void takeMapReading(const GpsTexts& texts) { m_rows.gps = texts; }

    // --- loading ---------------------------------------------------------------------------
    enum class Start {
        Missing, // the file has gone: nothing is shown, nothing is left to save, the slot keeps it
        Cached,  // its rows came from the row cache: shown, idle
        Read,    // it must be read: loading until readStarted(), reading until takeOver()
    };
    // Shows the file at `slot`. The rows of the file shown before go first, with every edit
    // and mark in them (the caller asked about them), and remove mode ends. Each start
    // supersedes every earlier load: a read handed over for an older one is dropped.
    Start start(qint64 slot);
    quint64 currentLoad() const { return m_load; }
    bool isCurrent(quint64 load) const { return load == m_load; }
    // The load's read runs on the worker.
    void readStarted(quint64 load);
    // The read's rows (when `load` is still the current one; false otherwise). Only a read that
    // succeeded is remembered in the row cache, so a failed one is read again next time.
    bool takeOver(quint64 load, const NodeList& nodes, const GpsTexts& gps, bool readSucceeded);
    // A load that ended on the way without rows: the window is idle again.
    void abandon(quint64 load);

    // --- saving ----------------------------------------------------------------------------
    void saveStarted() { m_busy.setState(EditorBusy::State::Saving); }
    // Where every save ends, whatever it wrote: the rows are brought in line with a successful
    // write; after a copy into another folder the window goes on with that copy (the rows'
    // paths, the file shown, its slot); the file as read again after the write (`readBack`)
    // gives the rows, with values typed meanwhile kept as edits (ReadAfterSave::takeOver, which
    // sets `tookReadBack`); and then, once, the row cache (EditorSave::settleCache). Returns
    // whether the file shown changed, so the window shows the new one.
    bool saveCompleted(const EditorSave::Result& result,
                       const std::optional<EditorReading::Result>& readBack = std::nullopt,
                       bool* tookReadBack = nullptr);

private:
    EditorRows m_rows;
    EditorBusy m_busy;
    QStringList m_files;
    quint64 m_load = 0;
    qsizetype m_takenIn = 0;
    QStringList m_replaced;
};
