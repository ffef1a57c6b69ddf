#pragma once

#include <QString>
#include <QStringList>

struct MainWindowOptions;

// The rules of a batch that need no window: which files a list of items stands for, what the
// mode page does with each file, and what the progress sheet shows.
namespace BatchPlan {

// Items in their order; a folder adds its own files (one level, in the order the file system
// lists them), skipping hidden entries and sub-folders. Any other item stays as given, hidden
// or not. Duplicates stay; nothing is sorted.
QStringList expandItems(const QStringList& items);

// What the mode page does with one file, tested in the order copy, remove, change, edit, add,
// information.
enum class Action {
    Copy, Remove, Change, AddMetadata,         // the four writers
    EditorWindow, EditorSingleView,            // edit page: a window per file, or one window
    InfoWindow, InfoSingleView,                // information page: likewise
    None,                                      // no page the batch knows
};
Action actionFor(const MainWindowOptions& options);
bool isWrite(Action action);
// The file only joins a one-window mode's list; the window is shown after the last file.
bool isHandOver(Action action);

// The edit page asks before opening this many separate editor windows, the information page
// before this many information windows.
bool asksBeforeEditorWindows(const MainWindowOptions& options, int fileCount);
bool asksBeforeInfoWindows(int fileCount);

// The sheet's line for file `index` of `count`: "i of N-1 : name", or the name alone for one file.
QString progressLabel(int index, int count, const QString& file);

// The bar: its maximum is the last index; for four files or fewer it runs as a busy bar.
struct Bar
{
    int maximum = 0;
    bool busy = true;
};
Bar barFor(int count);

// How the sheet ends.
enum class Ending {
    ShowResult,     // the result stays with "Close" until the user presses it
    CloseSilently,  // a one-file write batch
    FinishAndClose, // "Succesfully finished !", then the sheet closes
};
struct Report
{
    Ending ending = Ending::FinishAndClose;
    QString text;
};
// count: files in the batch; wrote: a file went to a writer; failures: files whose handling
// raised an error (their texts are in the log), which always leaves the result showing.
Report reportFor(int count, bool wrote, int failures);

} // namespace BatchPlan
