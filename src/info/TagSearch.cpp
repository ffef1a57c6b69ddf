/*
 * Builds the displayed list in one pass over all rows, then removes headings that ended up with
 * nothing below them. Headings are added before it is known whether a row of their group will
 * match, so removeEmptyHeadings must run last.
 */
#include "info/TagSearch.h"

namespace {

ExifDataNodesPtr copyOf(const ExifDataNodes& row)
{
    ExifDataNodesPtr copy = std::make_shared<ExifDataNodes>(row);
    copy->FotoNummer = 0;
    return copy;
}

ExifDataNodesPtr freshHeading(const ExifDataNodes& heading)
{
    ExifDataNodesPtr row = makeNode();
    row->isTitle = true;
    row->Writable = false;
    row->Data = heading.Data;
    // The group is the heading's own name, which removeEmptyHeadings compares with the group of
    // the row below.
    row->Group = heading.Data;
    return row;
}

} // namespace

namespace TagSearch {

void removeEmptyHeadings(NodeList& rows)
{
    // Backwards, so the row after a heading has already passed this step.
    for (qsizetype i = rows.size() - 1; i >= 0; --i) {
        if (!rows.at(i)->isTitle)
            continue;
        // For heading A, heading B and a row of group B, B stays and A goes; a heading at the very
        // end goes too.
        const bool keep = i + 1 < rows.size() &&
                          rows.at(i + 1)->Group.compare(rows.at(i)->Group, Qt::CaseInsensitive) == 0;
        if (!keep)
            rows.removeAt(i);
    }
}

NodeList doSearch(const NodeList& nodes, const QString& text, const RowFilter& keepTagRow)
{
    NodeList shown;
    if (text.size() == 1)
        return shown;
    shown.reserve(nodes.size());
    if (text.isEmpty()) {
        for (const ExifDataNodesPtr& row : nodes) {
            // An empty filter lets every row pass; it is tested first because calling an empty
            // std::function throws.
            if (row->isTitle || !keepTagRow || keepTagRow(*row))
                shown.append(copyOf(*row));
        }
    } else {
        for (const ExifDataNodesPtr& row : nodes) {
            if (row->isTitle)
                shown.append(freshHeading(*row));
            else if (row->Data.contains(text, Qt::CaseInsensitive) && (!keepTagRow || keepTagRow(*row)))
                shown.append(copyOf(*row));
        }
    }
    removeEmptyHeadings(shown);
    return shown;
}

} // namespace TagSearch
