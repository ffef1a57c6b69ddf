#pragma once

#include "editor/EditorReading.h"

#include <optional>

class EditorRows;

// After a successful save the editor lists what the file now holds, not what it meant to
// write: the file is read again (the same read as a load, on a worker, while the window keeps
// serving its events) and its rows replace the ones brought in line with the write. So a set's
// "Artist: Nora" saved over the file's "Artist: Kara" leaves the one Artist row the file has,
// and rows ExifTool works out from others (GPS Position) show the new values.
namespace ReadAfterSave {

// Reads `path` on a worker and waits for it, serving the event loop meanwhile; nothing when the
// read failed or gave no rows.
std::optional<EditorReading::Result> read(const QString& path, bool includeMediaInfo, qint64 browserIndex,
                                          const EditorPolicy& policy);

// The rows read become the editor's rows. A value typed while the save and this read ran stays
// an edit: it goes into the same row of the rows read (same group, tag and place among rows so
// named). When such a row is not among them, nothing is taken and the rows stay as they were
// (false), so no edit is ever lost.
bool takeOver(EditorRows& rows, const EditorReading::Result& read);

} // namespace ReadAfterSave
