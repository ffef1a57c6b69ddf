/*
 * Replaces an editor's rows with those read back after a save, carrying over values still being
 * edited. Each changed row is matched to its counterpart by tag and by its place among equal tags,
 * and the rows are swapped only once every match is found.
 */
#include "editor/ReadAfterSave.h"

#include "editor/EditorRows.h"

namespace ReadAfterSave {

namespace {

bool sameTag(const ExifDataNodes& a, const ExifDataNodes& b)
{
    return !a.isTitle && !b.isTitle && a.Group.compare(b.Group, Qt::CaseInsensitive) == 0 &&
           a.Data.compare(b.Data, Qt::CaseInsensitive) == 0;
}

// Which one of the rows of its tag a row is, counted from the top.
int occurrence(const NodeList& rows, qsizetype index)
{
    int n = 0;
    for (qsizetype i = 0; i < index; ++i) {
        if (sameTag(*rows.at(i), *rows.at(index)))
            ++n;
    }
    return n;
}

ExifDataNodesPtr nth(const NodeList& rows, const ExifDataNodes& like, int n)
{
    for (const ExifDataNodesPtr& row : rows) {
        // The count drops only on a matching row, since the tag is tested first: with n = 1 the
        // first match lowers it to 0 and the second is returned.
        if (sameTag(*row, like) && n-- == 0)
            return row;
    }
    return {};
}

} // namespace

bool standsForTheFile(const EditorReading::Result& read)
{
    return read.failureText.isEmpty() && !read.stopped && !read.nodes.isEmpty();
}

bool takeOver(EditorRows& rows, const EditorReading::Result& read)
{
    // Values typed while the file was written and read again.
    QList<QPair<ExifDataNodesPtr, QString>> typed;
    for (qsizetype i = 0; i < rows.Nodes.size(); ++i) {
        const ExifDataNodesPtr& row = rows.Nodes.at(i);
        if (row->isTitle || !row->isChanged())
            continue;
        const ExifDataNodesPtr same = nth(read.nodes, *row, occurrence(rows.Nodes, i));
        if (!same)
            return false;
        typed.append({same, row->Value});
    }
    // Written in a second pass, so a missing counterpart found late in the first one leaves the
    // rows read unaltered too.
    for (const auto& [row, value] : typed)
        row->Value = value;
    rows.takeRows(read.nodes, read.gps);
    return true;
}

} // namespace ReadAfterSave
