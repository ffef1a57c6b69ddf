#pragma once

#include "editor/EditorReading.h"

class EditorRows;

// After a successful save the editor lists what the file now holds, not what it meant to
// write: the file is read again (the same read as a load, on the editors' reading threads, by
// the save's EditorSaveJob) and its rows replace the ones brought in line with the write. So a
// set's "Artist: Nora" saved over the file's "Artist: Kara" leaves the one Artist row the file
// has, and rows ExifTool works out from others (GPS Position) show the new values.
namespace ReadAfterSave {

// A read that can stand for the file: it ran to its end without a failure and gave rows.
bool standsForTheFile(const EditorReading::Result& read);

// The rows read become the editor's rows. A value typed while the save and this read ran stays
// an edit: it goes into the same row of the rows read (same group, tag and place among rows so
// named). When such a row is not among them, nothing is taken and the rows stay as they were
// (false), so no edit is ever lost.
bool takeOver(EditorRows& rows, const EditorReading::Result& read);

} // namespace ReadAfterSave
