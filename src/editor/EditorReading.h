#pragma once

#include "app/ExifDataNodes.h"
#include "editor/EditorPolicy.h"
#include "info/GpsTexts.h"

#include <QString>

class ProcessStop;

// The editors' read of one file, run on a worker thread: the same listing reader as the
// information windows (ExifTool's grouped listing, then MediaInfo when asked), every ExifTool
// tag row marked by the tag catalogue (writable, date or text, allowed values), MediaInfo's
// rows read-only, and the items of a list whose value cannot tell them (ListItemsReading). Returns its rows as a value; the window takes them over on the GUI thread.
// Touches no setting and no widget, so it is safe on any thread.
namespace EditorReading {

struct Result
{
    NodeList nodes; // ID == index, ExifTool's rows first
    GpsTexts gps;
    QString failureText; // what the user must be told once; empty when the tools ran
    bool stopped = false; // the window stopped the read (closed, superseded): drop the rows
};

Result read(const QString& path, bool includeMediaInfo, qint64 browserIndex, const EditorPolicy& policy,
            const ProcessStop* stop = nullptr);

// The marking step alone, over rows a reader made: the first `exifToolRows` rows are
// ExifTool's.
void markRows(NodeList& nodes, qsizetype exifToolRows, qint64 browserIndex, const EditorPolicy& policy);

} // namespace EditorReading
