/*
 * Narrows a list of metadata rows to those whose Data contains the search text, ignoring case, and
 * builds new nodes for the result so the caller's rows keep their values.
 */
#include "info/TagSearchSeam.h"

namespace TagSearchSeam {

NodeList filter(const NodeList& nodes, const QString& text)
{
    NodeList shown;
    if (text.isEmpty())
        return copyNodes(nodes);
    if (text.size() == 1)
        return shown;
    for (const ExifDataNodesPtr& row : nodes) {
        if (row->isTitle) {
            auto heading = makeNode();
            heading->isTitle = true;
            heading->Data = row->Data;
            heading->Group = row->Data;
            shown.append(heading);
        } else if (row->Data.contains(text, Qt::CaseInsensitive)) {
            auto copy = std::make_shared<ExifDataNodes>(*row);
            copy->FotoNummer = 0;
            copy->TextType.clear();
            shown.append(copy);
        }
    }
    // Walks backwards so removeAt never shifts an index still to be visited; a heading stays only
    // when the next kept row carries its group.
    for (qsizetype i = shown.size() - 1; i >= 0; --i) {
        if (!shown.at(i)->isTitle)
            continue;
        if (i == shown.size() - 1 ||
            shown.at(i + 1)->Group.compare(shown.at(i)->Group, Qt::CaseInsensitive) != 0)
            shown.removeAt(i);
    }
    return shown;
}

} // namespace TagSearchSeam
