#include "info/SingleViewRows.h"

#include "info/TagSearch.h"

namespace {

bool same(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

} // namespace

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
    FotoID = 0;
    Nodes.clear();
    NodesDisplayed.clear();
}

quint64 SingleViewRows::beginLoad()
{
    ++m_load;
    isProcessing = true;
    m_searchDuringLoad = false;
    GPSLatitude.clear();
    GPSLongitude.clear();
    GPSPosition.clear();
    GPSLongitudeRef.clear();
    GPSLatitudeRef.clear();
    return m_load;
}

void SingleViewRows::endLoad(quint64 load)
{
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

bool SingleViewRows::isGpsTag(const QString& name)
{
    return same(name, "GPS Latitude") || same(name, "GPS Longitude") || same(name, "GPS Position") ||
           same(name, "GPS Latitude Ref") || same(name, "GPS Longitude Ref");
}

void SingleViewRows::takeGpsFrom(const NodeList& rows)
{
    for (const ExifDataNodesPtr& row : rows) {
        if (same(row->Data, "GPS Latitude"))
            GPSLatitude = row->Value;
        else if (same(row->Data, "GPS Longitude"))
            GPSLongitude = row->Value;
        else if (same(row->Data, "GPS Position"))
            GPSPosition = row->Value;
        else if (same(row->Data, "GPS Latitude Ref"))
            GPSLatitudeRef = row->Value;
        else if (same(row->Data, "GPS Longitude Ref"))
            GPSLongitudeRef = row->Value;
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
    if (shown->isTitle || shown->ID < 0 || shown->ID >= Nodes.size())
        return false;
    Nodes.at(shown->ID)->Value = shownValue;
    return true;
}
