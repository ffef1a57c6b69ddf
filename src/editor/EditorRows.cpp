/*
 * Holds the rows of one file twice: Nodes with the values and deletion marks, and NodesDisplayed
 * with copies of those that pass the group filter or search. A displayed tag finds its row through
 * ID, which must equal the index in Nodes. Edits go into Nodes, so they survive a rebuild of the
 * displayed list, and a reader of values must look there too. The cache keeps sets of rows by
 * path, for policies that allow it.
 */
#include "editor/EditorRows.h"

#include "rules/ListItems.h"
#include "info/ListingParser.h"
#include "info/TagSearch.h"

EditorRows::EditorRows(EditorPolicy policy)
    : m_policy(policy)
{
}

// Matches part of the group name without regard to case, so the filter "xmp" passes a tag of group
// "XMP-dc". A heading must also carry the filter in its own text.
bool EditorRows::passesGroupFilter(const ExifDataNodes& row, const QString& filter)
{
    if (filter.isEmpty() || filter.compare(QStringLiteral("All"), Qt::CaseInsensitive) == 0)
        return true;
    if (!row.Group.contains(filter, Qt::CaseInsensitive))
        return false;
    return !row.isTitle || row.Data.contains(filter, Qt::CaseInsensitive);
}

// Has to treat an empty filter and "All" as passesGroupFilter does, or the two would disagree on
// whether rows are hidden.
bool EditorRows::groupFilterOn() const
{
    return !FilterMetdata.isEmpty() && FilterMetdata.compare(QStringLiteral("All"), Qt::CaseInsensitive) != 0;
}

// Rows are copied, not shared, so a change to a displayed row, such as the lock set in showCached,
// leaves Nodes alone.
void EditorRows::rebuildByGroupFilter()
{
    NodeList shown;
    shown.reserve(Nodes.size());
    for (const ExifDataNodesPtr& row : std::as_const(Nodes)) {
        if (passesGroupFilter(*row, FilterMetdata))
            shown.append(std::make_shared<ExifDataNodes>(*row));
    }
    NodesDisplayed = std::move(shown);
}

ExifDataNodesPtr EditorRows::displayCopy(const ExifDataNodes& row) const
{
    // Every field, TextType included: a date row found by a search keeps its date button.
    return std::make_shared<ExifDataNodes>(row);
}

// An empty text shows what the group filter shows, and two or more characters search tag names
// within that filter. A single character skips the loop and leaves the list empty.
void EditorRows::rebuildBySearch(const QString& text)
{
    NodeList shown;
    if (text.size() != 1) {
        shown.reserve(Nodes.size());
        for (const ExifDataNodesPtr& row : std::as_const(Nodes)) {
            if (text.isEmpty()) {
                if (passesGroupFilter(*row, FilterMetdata))
                    shown.append(displayCopy(*row));
            } else if (row->isTitle) {
                // A heading of its own, not the row: it names no row of Nodes (ID 0).
                ExifDataNodesPtr heading = makeNode();
                heading->isTitle = true;
                heading->Writable = false;
                heading->Data = row->Data;
                heading->Group = row->Data;
                shown.append(heading);
            } else if (row->Data.contains(text, Qt::CaseInsensitive) && passesGroupFilter(*row, FilterMetdata)) {
                shown.append(displayCopy(*row));
            }
        }
    }
    // Headings were added before it was known whether a tag below them matches, so this step has
    // to come after the loop.
    TagSearch::removeEmptyHeadings(shown);
    NodesDisplayed = std::move(shown);
}

QString EditorRows::noMetadataMessage() const
{
    return QStringLiteral("No ") + FilterMetdata + QStringLiteral(" Metadata found!");
}

// The cache and the group filter stay as they are. Leaving remove mode last finds no rows, so it
// just resets the flag.
void EditorRows::clear()
{
    Nodes.clear();
    NodesDisplayed.clear();
    gps = GpsTexts();
    setRemoveMode(false);
}

// The list holds shared pointers, so these are the caller's own row objects, and later edits
// change them. Their IDs must already match their positions.
void EditorRows::takeRows(const NodeList& rows, const GpsTexts& readGps)
{
    Nodes = rows;
    gps = readGps;
    rebuildByGroupFilter();
}

// The path is compared exactly, case included. The pointer leads into NodesCaches and may dangle
// once storeInCache adds an entry.
const Caches* EditorRows::cachedEntry(const QString& path) const
{
    if (!m_policy.keepsRowCache())
        return nullptr;
    for (const Caches& entry : NodesCaches) {
        if (entry.FilePath == path)
            return &entry;
    }
    return nullptr;
}

void EditorRows::takeGpsFrom(const NodeList& rows)
{
    // The cached values carry the reader's degree signs already; the last row of a name wins.
    for (const ExifDataNodesPtr& row : rows) {
        if (QString* text = ListingParser::gpsTextFor(row->Data, gps))
            *text = row->Value;
    }
}

void EditorRows::showCached(const Caches& entry)
{
    // Edits write into Nodes, so it takes copies; otherwise typing would change the cached entry.
    Nodes = copyNodes(entry.Nodes);
    rebuildByGroupFilter();
    // Locking the displayed copy is enough to refuse an edit, since writeValue and setCheck test
    // Writable there and not in Nodes.
    for (const ExifDataNodesPtr& shown : std::as_const(NodesDisplayed)) {
        // The file's own name is shown but not offered for editing here.
        if (shown->Data == QLatin1String("File Name"))
            shown->Writable = false;
    }
    takeGpsFrom(NodesDisplayed);
}

// Rows with an edited value or a deletion mark are refused, so an entry holds no pending edits. A
// path stored again replaces its entry instead of adding a second one.
bool EditorRows::storeInCache(const QString& path)
{
    if (!m_policy.keepsRowCache() || path.isEmpty() || hasUnsavedChanges())
        return false;
    Caches entry;
    entry.FotoNummer = FotoID;
    entry.FilePath = path;
    entry.Nodes = copyNodes(Nodes);
    for (Caches& existing : NodesCaches) {
        if (existing.FilePath == path) {
            existing = std::move(entry);
            return true;
        }
    }
    NodesCaches.append(std::move(entry));
    return true;
}

ExifDataNodesPtr EditorRows::nodeFor(int displayedRow) const
{
    if (displayedRow < 0 || displayedRow >= NodesDisplayed.size())
        return {};
    const ExifDataNodesPtr& shown = NodesDisplayed.at(displayedRow);
    // The heading test must stand beside the range test: a heading made by a search has ID 0,
    // which is also the index of the first row.
    if (shown->isTitle || shown->ID < 0 || shown->ID >= Nodes.size())
        return {};
    return Nodes.at(shown->ID);
}

// A heading gives a displayed row with an empty node; a row number outside the list leaves both
// empty.
EditorRows::Shown EditorRows::shownRow(int displayedRow) const
{
    if (displayedRow < 0 || displayedRow >= NodesDisplayed.size())
        return {};
    return {NodesDisplayed.at(displayedRow), nodeFor(displayedRow)};
}

// The displayed copy keeps its old value until the next rebuild. The result tells whether the row
// could be written, not whether the text differed.
bool EditorRows::writeValue(int displayedRow, const QString& value)
{
    const Shown shown = shownRow(displayedRow);
    if (!shown.node || !shown.displayed->Writable)
        return false;
    shown.node->Value = value;
    return true;
}

// Marks are refused outside remove mode, where their boxes are not shown.
bool EditorRows::setCheck(int displayedRow, bool checked)
{
    if (!showDeleteCheckBox)
        return false;
    const Shown shown = shownRow(displayedRow);
    if (!shown.node || !shown.displayed->Writable)
        return false;
    shown.node->Check = checked;
    return true;
}

void EditorRows::setRemoveMode(bool on)
{
    showDeleteCheckBox = on;
    if (on)
        return;
    // Marks go from all of Nodes, filtered rows included; one left behind would keep
    // hasUnsavedChanges true with no box on show to clear it.
    for (const ExifDataNodesPtr& row : std::as_const(Nodes))
        row->Check = false;
}

// Walks Nodes and not the displayed rows, so an edit hidden by a filter or search still counts.
bool EditorRows::hasUnsavedChanges() const
{
    for (const ExifDataNodesPtr& row : Nodes) {
        if (row->Check || row->isChanged())
            return true;
    }
    return false;
}

// The items must be worked out before OriginalValue is overwritten, because after that the row no
// longer counts as changed. They are kept just when one holds a comma: "Paris, France" and "Rome"
// stay, while "Paris" and "Rome" leave an empty list.
void EditorRows::markAllSaved()
{
    for (const ExifDataNodesPtr& row : std::as_const(Nodes)) {
        if (row->isChanged() && !row->OriginalItems.isEmpty()) {
            // The items a save of the value wrote, as that save keeps them.
            const QStringList items = ListItems::meant(row->Value, row->OriginalItems);
            row->OriginalItems = ListItems::anyHoldsComma(items) ? items : QStringList();
        }
        row->OriginalValue = row->Value;
        row->Check = false;
    }
    isSaved = true;
}

// Restores the rule that ID equals the index after rows were added, removed or moved. Displayed
// copies keep their old IDs, so NodesDisplayed needs a rebuild before nodeFor is used again.
void EditorRows::renumber()
{
    for (qsizetype i = 0; i < Nodes.size(); ++i)
        Nodes.at(i)->ID = i;
}
