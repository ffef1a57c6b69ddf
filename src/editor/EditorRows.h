#pragma once

#include "app/Caches.h"
#include "app/ExifDataNodes.h"
#include "editor/EditorPolicy.h"
#include "info/GpsTexts.h"

#include <QList>
#include <QString>

// The row state both editors share, without any widget: every row of the shown file (Nodes),
// the rows on show (NodesDisplayed, copies that name their row of Nodes through ID), the
// per-file row cache, the group filter, remove mode and the flags that order a load.
//
// Edits always go to Nodes through a displayed row's ID, so a list that paints from
// shownRow() never shows a stale value. Rebuilds of NodesDisplayed (hand-over, cached load,
// search, group filter, full refresh) are the only writers of NodesDisplayed.
//
// Loads are numbered: beginLoad() supersedes every earlier load, and a result handed over
// with an older number is dropped, so the rows of two files never mix.
class EditorRows
{
public:
    explicit EditorRows(EditorPolicy policy = EditorPolicy::singleView());

    const EditorPolicy& policy() const { return m_policy; }

    NodeList Nodes;            // every row of the shown file; Nodes[k]->ID == k
    NodeList NodesDisplayed;   // copies of the rows on show, in the order of Nodes
    QList<Caches> NodesCaches; // keyed by the file's path (Caches::FilePath)
    qint64 FotoID = 0;         // browser position of the shown file
    QString FilterMetdata = QStringLiteral("All");
    bool showDeleteCheckBox = false; // remove mode
    bool isProcessing = false;       // a load runs; thumbnail choices are held off
    bool threadIsRunning = false;    // a read runs on the worker
    bool firstRun = false;           // the list has been built once
    bool isSaved = false;            // a save has succeeded since the window opened
    bool isSaving = false;           // a save waits for ExifTool: rows and file stay put
    bool rowsAdded = false;          // rows were added (GPS, user metadata) and not saved yet
    GpsTexts gps;                    // of the shown file

    // --- group filter and rebuilds ------------------------------------------------------
    // "All" (any case) or empty lets every row pass; otherwise a tag row passes when its
    // Group contains the filter, a heading when its Data and Group both do (case ignored).
    static bool passesGroupFilter(const ExifDataNodes& row, const QString& filter);
    bool groupFilterOn() const;
    // NodesDisplayed := copies of every row of Nodes that passes the group filter.
    void rebuildByGroupFilter();
    // NodesDisplayed by the search text and the group filter: empty text, the group filter
    // alone; one character, nothing; two or more (as typed), a heading for every group and
    // the tag rows whose name holds the text; headings left without rows go.
    void rebuildBySearch(const QString& text);
    // A rebuild under an active group filter left nothing: "No <filter> Metadata found!" is due.
    bool nothingPassesFilter() const { return groupFilterOn() && NodesDisplayed.isEmpty(); }
    QString noMetadataMessage() const;

    // --- loading ------------------------------------------------------------------------
    // Starts a load of `path` at the current FotoID: the processing flag is set, the GPS
    // texts emptied. Returns the load's number; every earlier number is stale from now on.
    quint64 beginLoad(const QString& path);
    bool isCurrent(quint64 load) const { return load == m_load; }
    quint64 currentLoad() const { return m_load; }
    QString loadingPath() const { return m_loadingPath; }
    // Ends the load (processing flag cleared) if it is still the current one.
    void endLoad(quint64 load);

    // The cache entry of a file, or null. Only with a cache-keeping policy.
    const Caches* cachedEntry(const QString& path) const;
    // Cached load: fresh copies of the entry's rows become Nodes, the rows passing the group
    // filter are shown (a "File Name" row shown read-only) and give the GPS texts.
    void showCached(const Caches& entry);
    // Hand-over of a fresh read: the rows become Nodes, the group filter shows them, the GPS
    // texts are the reader's, and the rows as read are stored for the file. Rows of a stale
    // load are dropped (false).
    bool takeOver(quint64 load, const NodeList& rows, const GpsTexts& readGps);
    // Stores copies of Nodes as the file's rows, replacing an earlier entry. Refused (false)
    // while any row has unsaved edits, so a later visit never shows edits as values read.
    bool storeInCache(const QString& path);
    // Forgets every cached file (rows added, tags deleted by a save).
    void clearCache() { NodesCaches.clear(); }

    // A further batch into an open window: back to the first file with nothing on show.
    void reinitialise();
    // A thumbnail was chosen: refused (false) while a load or a save runs; otherwise remembers it,
    // leaves remove mode and empties the rows on show.
    bool chooseThumbnail(qint64 index);

    // --- rows and edits -----------------------------------------------------------------
    // The row of Nodes a displayed row stands for (its ID), or null for a search heading
    // (ID 0 of a made-up heading) or an index out of range.
    ExifDataNodesPtr nodeFor(int displayedRow) const;
    // What the list shows at a displayed row: name, kind, writability and value list from the
    // displayed copy; value and mark from its row of Nodes.
    struct Shown
    {
        ExifDataNodesPtr displayed; // never null for a valid row
        ExifDataNodesPtr node;      // null on headings
    };
    Shown shownRow(int displayedRow) const;

    // Writes a value typed or chosen at a displayed row into its row of Nodes. Refused on
    // headings, read-only rows and while a read runs. True when the value was stored.
    bool writeValue(int displayedRow, const QString& value);
    // The deletion mark of a displayed writable tag row (remove mode only).
    bool setCheck(int displayedRow, bool checked);
    // Remove mode on or off; leaving it clears every mark in Nodes.
    void setRemoveMode(bool on);

    // Rows that would be lost without a save: a changed value, a deletion mark,
    // or added rows.
    bool hasUnsavedChanges() const;
    // After a successful save: every row counts as unchanged and unmarked.
    void markAllSaved();
    // ID := index for every row of Nodes (after rows were inserted or removed).
    void renumber();

private:
    ExifDataNodesPtr displayCopy(const ExifDataNodes& row) const;
    void takeGpsFrom(const NodeList& rows);

    EditorPolicy m_policy;
    quint64 m_load = 0;
    QString m_loadingPath;
};
