#pragma once

#include "app/ExifDataNodes.h"
#include "editor/EditorBusy.h"
#include "editor/EditorSave.h"
#include "editor/EditorSaveJob.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class ShownFile;

// The commands both editor windows run on the file they show: save, search, group filter,
// remove mode, the full refresh, the added GPS and user rows and a row's date button. The
// window hands in what it shows; its handlers are one call each. Every command first asks the
// window's busy state whether it may run now (EditorBusy), and nothing else decides it.
class EditorCommands
{
public:
    struct Window
    {
        QPointer<QWidget> widget;                        // the window; checked after every wait
        std::function<void()> listRebuilt;               // NodesDisplayed was rebuilt
        std::function<void(const QString&)> showMessage; // modal
        std::function<void()> mapChanged;                // the GPS texts changed
        std::function<void()> firstFill;                 // the list is filled for the first time
        // The rows, their marks, remove mode or the file shown changed (a save into another
        // folder goes on with the copy): the window shows what its ShownFile holds.
        std::function<void()> stateChanged;
        // Whether the window's reads take MediaInfo's rows too (a save reads the file again).
        std::function<bool()> readsMediaInfo;
    };

    EditorCommands(ShownFile& shown, Window window);
    ~EditorCommands();

    // The text of the window's search field; doSearch applies it.
    QString searchText;

    // What becomes of the window once its save has ended: it stays (the file is read again, so
    // it lists what the file now holds), or it closes (nothing would show it).
    enum class SaveThen { Stay, Close };
    // Starts the save of the shown file's changes. The window keeps working during the write
    // and the read after it; a close or a further batch asked for meanwhile waits for the
    // save's end (afterSave). Every save ends in one completion, from the save's job: the rows
    // brought in line and read again (ShownFile::saveCompleted), the message, the list, and
    // then `ended` and what else waited, in the order they came. A save refused at once ends
    // at once (`ended` runs).
    void Save(SaveThen then = SaveThen::Stay, std::function<void()> ended = {});
    // Runs `next` once the running save has ended, whatever it wrote; at once when none runs.
    void afterSave(std::function<void()> next);
    // The running save, for those who watch its end.
    const EditorSaveJob& saveJob() const { return *m_job; }

    // The question before unsaved edits would be lost (switching files, a further batch), with
    // its answer carried out: `goOn` runs once the caller may go on, `stay` when it may not (see
    // UnsavedChangesPrompt::settle); a "Save" goes on from the save's end.
    void settleUnsavedChanges(const std::function<void()>& goOn, const std::function<void()>& stay);
    // The question before the window closes: true when it may close now. A "Save" here writes
    // without reading the file again, so it ends before the close goes on; the window is then
    // closing (ShownFile::close). Should the save end only later, the window closes itself.
    bool settleBeforeClosing();
    // A close asked for (the close button, Close Window, the quit): true when the window may
    // close now. During a save it waits for the save's end, after which the window closes
    // itself; a window already closing closes; otherwise `closeNow` decides (the window's
    // question about unsaved edits, settleBeforeClosing, and its going).
    bool mayClose(const std::function<bool()>& closeNow);

    // The rows on show by the search text and the group filter; "No <filter> Metadata found!"
    // when a group filter leaves nothing.
    void doSearch();
    // Typed in the search field: searched at once, or once the rows of a file being read are in.
    void setSearchText(const QString& text);
    // A choice in the View pull-down: the search text is emptied and the group shown (once the
    // rows are in, while a file is read). False when it is refused: the caller then leaves the
    // pull-down and the search field as they were.
    bool setGroupFilter(const QString& filter);
    // Remove mode on or off (leaving it clears every mark), then the full refresh. False when
    // refused (while rows are coming or a save runs).
    bool setRemoveMode(bool on);
    // The full refresh: rows on show by the group filter, cells made anew.
    void updateCellsForCheckbox();
    // The rows of a file were handed over or came from the cache: they are listed, and what
    // the user typed in the search field meanwhile is applied to them.
    void rowsArrived();

    bool AddGPSMetadata(const QString& latitude, const QString& longitude, const QString& latitudeRef,
                        const QString& longitudeRef);
    // The user-metadata window's rows, as the rows request gives them (none when cancelled).
    bool AddUserMetadata();
    // Where "Add" takes its rows from: the wiring installs the set window's, tests set their
    // own and reset puts the installed one back. Without one, "Add" adds nothing.
    using UserRowsRequest = std::function<NodeList(QWidget* opener)>;
    static void installUserRowsRequest(UserRowsRequest request);
    static void setUserRowsRequest(UserRowsRequest request);
    static void resetUserRowsRequest();

    // The date button of a displayed row: a writable date row has one.
    bool hasDateButton(int displayedRow) const;
    // Whether the date button may open its dialog now.
    bool mayPickDate(int displayedRow) const;
    // A date picked with a row's date button goes into that row or, with addToAllDates, into
    // every writable date row of the file, shown or not, and the cells are made anew. Refused
    // while rows are coming or a save runs. Returns whether the list was rebuilt.
    bool takePickedDate(int displayedRow, const QString& date, bool addToAllDates);

    // What a save would write and what would be lost without one.
    bool changed() const;

private:
    // Whether `command` may run now; a refusal while a file is read is told when `tell` holds
    // an explanation.
    bool mayRun(EditorBusy::Command command, const QString& tell = {});
    void rebuilt();
    void stateChanged();
    // The one end of every save.
    void saveEnded(const EditorSave::Result& result, const std::optional<EditorReading::Result>& readBack);

    ShownFile& m_shown;
    Window m_window;
    std::unique_ptr<EditorSaveJob> m_job;
    // What waits for the running save's end.
    QList<std::function<void()>> m_afterSave;
    bool m_searchPending = false;
};
