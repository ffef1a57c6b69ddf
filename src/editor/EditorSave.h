#pragma once

#include "app/ExifDataNodes.h"
#include "batch/WriteOutcome.h"
#include "editor/RowPass.h"

#include <QString>
#include <QStringList>

class EditorRows;

// The save both editors run on the rows of their shown file: the row pass, the destination
// with the editor's own folder question (asked anew at every save), the backup, one ExifTool
// run during which the interface keeps working, the outcome and the messages. It is the
// batch's destination writer with the editor's options, all or nothing: a failed save leaves
// the file exactly as it was, and the rows, marks and flags as they were.
//
// A window runs it in steps, so it can check after the wait that it still exists (its
// EditorSaveJob reads the written file again in between):
//     Result r = EditorSave::write(rows.Nodes, file);   // yields to the event loop
//     if (!self) return;
//     EditorSave::bringInLine(rows, r);                 // rows after a successful write
//     EditorSave::settleCache(rows, r, file);           // the row cache, once the rows are final
//     EditorSave::report(r);                            // the closing message
namespace EditorSave {

enum class Step {
    NothingToSave, // no changed and no marked row; told at once
    Refused,       // a row's tag cannot be written; told at once, nothing written
    Cancelled,     // the folder question was cancelled; nothing told, nothing written
    Failed,        // nothing written; report() tells why
    Saved,         // written; report() says so
};

struct Result
{
    Step step = Step::NothingToSave;
    QString file;          // the file the save wrote from
    QString writtenFile;   // the file itself, or its copy in another folder
    RowPass pass;
    WriteOutcome outcome;  // of the write, once ExifTool was asked to run

    bool saved() const { return step == Step::Saved; }
    bool wroteCopy() const { return saved() && writtenFile != file; }
};

// Runs the save of the rows' file (`file`, or the first row's FilePath when empty). The
// messages for "nothing to save", a refused row and a destination in the Photos library are
// shown here; the rows are not touched.
Result write(const NodeList& rows, const QString& file = {});

// After a successful write: every row the pass wrote counts as unchanged at the value it was
// written with (a value typed during the wait stays an edit), the rows it deleted are gone,
// the rest renumbered; after deletions remove mode is left. Anything but a successful write
// changes nothing. The row cache is left to settleCache.
void bringInLine(EditorRows& rows, const Result& result);

// The row cache after a save, put right once the rows are final (brought in line, and read
// again when they could be), for `shownFile`, the file the rows are of now (the written file,
// or its copy): after deletions every entry goes; after a copy into another folder the file
// itself is as it was and is read anew on its next visit; the file shown keeps the rows as they
// are when they hold no edit (typed during the wait), and no entry otherwise, so the entry read
// before the save is never shown again. Anything but a successful write changes nothing.
void settleCache(EditorRows& rows, const Result& result, const QString& shownFile);

// "Succesfully saved" (with ExifTool's "[minor]" warnings beneath), or "Metadata couldn't be
// saved." with ExifTool's own error and warning lines, so the user sees what to correct.
void report(const Result& result);

// The message texts, for the windows that ask before a save starts.
QString failureExplanation(const WriteOutcome& outcome);
QString stillReadingMessage();
QString stillReadingExplanation();

} // namespace EditorSave
