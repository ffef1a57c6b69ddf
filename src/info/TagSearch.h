#pragma once

#include "app/ExifDataNodes.h"

#include <QString>

#include <functional>

// The rows a metadata list shows for a search text, built anew from all rows of the file:
//  - an empty text: a copy of every row;
//  - one character: nothing (a single letter matches almost every tag);
//  - two or more characters, as typed (not trimmed): the tag rows whose name contains the text,
//    letter case ignored, each under a fresh heading of its group. Values and headings are not
//    searched.
// In every case a heading left without a row of its own group after it is removed.
// The displayed rows are new records: tag rows are field-by-field copies that keep the ID of
// their row in `nodes`; headings are copies (empty text) or fresh heading rows (ID 0).
//
// Used by every viewer and editor: the information windows call doSearch(nodes, text); the
// editors pass their group filter as `keepTagRow`, which a tag row must also pass.
namespace TagSearch {

using RowFilter = std::function<bool(const ExifDataNodes&)>;

NodeList doSearch(const NodeList& nodes, const QString& text, const RowFilter& keepTagRow = {});

// Step shared by every rebuild: drops headings not followed by a row of their own group.
void removeEmptyHeadings(NodeList& rows);

} // namespace TagSearch
