/*
 * Holds all rows of the shown file in Nodes and those on show in NodesDisplayed, linked by ID. A
 * load starts with beginLoad, whose number the caller keeps for endLoad; in between, showCached or
 * showFresh brings the rows, using FotoID as the cache key where one is needed.
 * applySearchTypedDuringLoad has to follow the new rows, since it filters Nodes.
 */
#include "info/SingleViewRows.h"

#include "info/ListingParser.h"
#include "info/TagSearch.h"

bool SingleViewRows::chooseThumbnail(qint64 index)
{
    if (isProcessing)
        return false;
    FotoID = index;
    NodesDisplayed.clear();
    return true;
}

void SingleViewRows::reinitialise()
{
    // The cached rows, the search text and the load number are kept.
    FotoID = 0;
    Nodes.clear();
    NodesDisplayed.clear();
}

quint64 SingleViewRows::beginLoad()
{
    ++m_load;
    isProcessing = true;
    m_searchDuringLoad = false;
    gps = GpsTexts();
    return m_load;
}

void SingleViewRows::endLoad(quint64 load)
{
    // If loads 3 and 4 were started, endLoad(3) does nothing and endLoad(4) clears the flag.
    if (load == m_load)
        isProcessing = false;
}

const Caches* SingleViewRows::cachedEntry() const
{
    for (const Caches& entry : NodesCaches) {
        if (entry.FotoNummer == FotoID)
            return &entry;
    }
    return nullptr;
}

void SingleViewRows::takeGpsFrom(const NodeList& rows)
{
    // The cached values carry the reader's degree signs already; the last row of a name wins.
    for (const ExifDataNodesPtr& row : rows) {
        // A null pointer means the row fills none of the GPS texts.
        if (QString* text = ListingParser::gpsTextFor(row->Data, gps))
            *text = row->Value;
    }
}

void SingleViewRows::showCached(const Caches& entry)
{
    Nodes = copyNodes(entry.Nodes);
    NodesDisplayed = copyNodes(Nodes);
    takeGpsFrom(Nodes);
}

void SingleViewRows::showFresh(const NodeList& rows)
{
    Nodes = rows;
    NodesDisplayed = copyNodes(Nodes);
    // One entry per position: a position read twice (possible only if an earlier load was
    // superseded after storing) keeps its first rows.
    if (!cachedEntry()) {
        Caches entry;
        entry.FotoNummer = FotoID;
        entry.Nodes = copyNodes(Nodes);
        NodesCaches.append(entry);
    }
}

void SingleViewRows::search(const QString& text)
{
    m_searchText = text;
    if (isProcessing) {
        m_searchDuringLoad = true;
        NodesDisplayed.clear();
        return;
    }
    NodesDisplayed = TagSearch::doSearch(Nodes, text);
}

bool SingleViewRows::applySearchTypedDuringLoad()
{
    if (!m_searchDuringLoad)
        return false;
    m_searchDuringLoad = false;
    NodesDisplayed = TagSearch::doSearch(Nodes, m_searchText);
    return true;
}

bool SingleViewRows::writeBack(int displayedRow, const QString& shownValue)
{
    if (displayedRow < 0 || displayedRow >= NodesDisplayed.size())
        return false;
    const ExifDataNodesPtr& shown = NodesDisplayed.at(displayedRow);
    // The copy's ID is the index into Nodes, so a value finds its row even when a search hides
    // others: displayed row 2 with ID 17 writes to Nodes.at(17).
    if (shown->isTitle || shown->ID < 0 || shown->ID >= Nodes.size())
        return false;
    Nodes.at(shown->ID)->Value = shownValue;
    return true;
}
