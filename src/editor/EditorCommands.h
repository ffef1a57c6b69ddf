#pragma once

#include "app/ExifDataNodes.h"
#include "editor/EditorSave.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class EditorRows;

// The commands both editor windows run on their rows: save, search, group filter, remove mode,
// the full refresh and the added GPS and user rows. The window hands in what it shows; its
// handlers are one call each. Commands that change rows are refused while a read fills them,
// and everything but typing is refused while a save waits for ExifTool, so the steps after
// the wait act on the rows and the file the save started with.
class EditorCommands
{
public:
    struct Window
    {
        QPointer<QWidget> widget;                       // the window; checked after every wait
        std::function<void()> listRebuilt;              // NodesDisplayed was rebuilt
        std::function<void(const QString&)> showMessage; // modal
        std::function<void()> mapChanged;               // the GPS texts changed
        std::function<QString()> shownFile;             // the file the rows are of
        std::function<void()> firstFill;                // the list is filled for the first time
        std::function<void(const EditorSave::Result&)> saved; // after a successful save
    };

    EditorCommands(EditorRows& rows, Window window);

    // The text of the window's search field; doSearch applies it.
    QString searchText;

    // Saves the shown file's changes. The window keeps working during the write; closing it
    // then is deferred (closeRequested) until the save has ended. Returns the save's result.
    EditorSave::Result Save();
    bool isSaving() const;
    // A close asked for during a save: true when it has to wait; the window closes itself
    // once the save is over.
    bool deferClose();

    // The rows on show by the search text and the group filter; "No <filter> Metadata found!"
    // when a group filter leaves nothing. Not while a read runs: the hand-over lists the rows.
    void doSearch();
    void setSearchText(const QString& text);
    // A choice in the View pull-down: the search text is emptied and the group shown.
    bool setGroupFilter(const QString& filter);
    // Remove mode on or off (leaving it clears every mark), then the full refresh.
    bool setRemoveMode(bool on);
    // The full refresh: rows on show by the group filter, cells made anew.
    void updateCellsForCheckbox();

    bool AddGPSMetadata(const QString& latitude, const QString& longitude, const QString& latitudeRef,
                        const QString& longitudeRef);
    // The user-metadata window's rows, as requestUserRows gives them (none when cancelled).
    bool AddUserMetadata();
    using UserRowsRequest = std::function<NodeList(QWidget* opener)>;
    static void setUserRowsRequest(UserRowsRequest request); // empty: the application's window

    // The date button of a displayed row: a writable date row has one.
    bool hasDateButton(int displayedRow) const;
    // A date picked with a row's date button goes into that row or, with addToAllDates, into
    // every writable date row of the file, shown or not, and the cells are made anew. Refused
    // while a read or a save runs. Returns whether the list was rebuilt.
    bool takePickedDate(int displayedRow, const QString& date, bool addToAllDates);

    // The window's modified mark as the rows have it: changed or marked rows, or added ones.
    bool changed() const;

private:
    // Refused with a message while a read fills the rows; silently while a save runs.
    bool mayChangeRows();
    void rebuilt();

    EditorRows& m_rows;
    Window m_window;
    bool m_closeAfterSave = false;
};
