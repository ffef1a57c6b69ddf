#pragma once

#include "app/Caches.h"
#include "app/ExifDataNodes.h"
#include "info/GpsTexts.h"

#include <QList>
#include <QString>

// The row state of the single-view information window and its per-file row cache, without any
// widget: which rows the window holds and shows, the five GPS texts of the shown file, which
// browser position is shown, and whether a load is running.
//
// Loads are numbered. Only the newest load may finish: a load that a later one superseded
// (a new batch arriving while ExifTool ran) finds itself stale and leaves everything alone, so
// two loads never mix their rows and the processing flag always belongs to the newest load.
class SingleViewRows
{
public:
    NodeList Nodes;          // every row of the shown file, ID = position
    NodeList NodesDisplayed; // the rows on show: copies naming their row of Nodes by ID
    QList<Caches> NodesCaches;
    qint64 FotoID = 0;
    bool isProcessing = false;
    bool firstRun = false;
    GpsTexts gps; // of the shown file

    // A thumbnail was chosen: remembers it and empties the rows on show. Refused (false) while
    // a load runs, as the browser's choices are held off then.
    bool chooseThumbnail(qint64 index);
    // A further batch into the open window: back to the first file with nothing on show, so no
    // file's rows can appear under another file's picture.
    void reinitialise();

    // Starts a load: the processing flag is set and the GPS texts emptied. Returns its number.
    quint64 beginLoad();
    bool isCurrent(quint64 load) const { return load == m_load && isProcessing; }
    // Ends the load if it is still the current one; a stale load changes nothing.
    void endLoad(quint64 load);

    // The first cache entry of the shown position, or null.
    const Caches* cachedEntry() const;
    // Shows the cached rows (fresh copies) and takes the GPS texts from them.
    void showCached(const Caches& entry);
    // Shows rows just read and keeps a copy under the shown position, once per position.
    // The GPS texts are the reader's, handed in alongside.
    void showFresh(const NodeList& rows);

    // The tag search over Nodes. While a load runs the text is kept and applied to the new
    // rows when they arrive, so the rows of two files never meet in the list.
    void search(const QString& text);
    // After a load: applies a search typed during it; true when one was applied.
    bool applySearchTypedDuringLoad();
    QString searchText() const { return m_searchText; }

    // The list's write-back: the shown value of a displayed row goes back to its row in Nodes.
    // Heading rows hold no value and store nothing. False when nothing was stored.
    bool writeBack(int displayedRow, const QString& shownValue);

private:
    void takeGpsFrom(const NodeList& rows);

    quint64 m_load = 0;
    QString m_searchText;
    bool m_searchDuringLoad = false;
};
