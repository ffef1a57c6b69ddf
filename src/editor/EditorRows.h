#pragma once

#include "app/Caches.h"
#include "app/ExifDataNodes.h"
#include "editor/EditorPolicy.h"
#include "info/GpsTexts.h"

#include <QList>
#include <QString>

// The row state both editors share, without any widget: every row of the shown file (Nodes),
// the rows on show (NodesDisplayed, copies that name their row of Nodes through ID), the
// per-file row cache, the group filter and remove mode. Which file the rows are of, and when
// they change hands, is decided by the window's ShownFile alone.
//
// Edits always go to Nodes through a displayed row's ID, so a list that paints from
// shownRow() never shows a stale value. Rebuilds of NodesDisplayed (hand-over, cached load,
// search, group filter, full refresh) are the only writers of NodesDisplayed.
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
    bool firstRun = false;           // the list has been built once
    bool isSaved = false;            // a save has succeeded since the window opened
    GpsTexts gps;                    // of the shown file

    // The file the rows are of; empty while none is shown.
    QString path() const { return m_path; }
    void setPath(const QString& path) { m_path = path; }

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

    // --- the file's rows coming and going -------------------------------------------------
    // No file shown: no rows, nothing on show, no GPS texts, remove mode off.
    void clear();
    // A fresh read's rows become Nodes, the group filter shows them, the GPS texts are the
    // reader's.
    void takeRows(const NodeList& rows, const GpsTexts& readGps);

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
    // headings and read-only rows. True when the value was stored.
    bool writeValue(int displayedRow, const QString& value);
    // The deletion mark of a displayed writable tag row (remove mode only).
    bool setCheck(int displayedRow, bool checked);
    // Remove mode on or off; leaving it clears every mark in Nodes.
    void setRemoveMode(bool on);

    // Rows that a save would write, and that would be lost without one: a changed value (an
    // added row counts once it holds a value) or a deletion mark.
    bool hasUnsavedChanges() const;
    // After a successful save: every row counts as unchanged and unmarked.
    void markAllSaved();
    // ID := index for every row of Nodes (after rows were inserted or removed).
    void renumber();

private:
    ExifDataNodesPtr displayCopy(const ExifDataNodes& row) const;
    void takeGpsFrom(const NodeList& rows);

    EditorPolicy m_policy;
    QString m_path;
};
