#pragma once

#include "app/WindowMessages.h"
#include "editor/EditorToolbar.h"
#include "editor/MyNSToolbarMBS1.h"
#include "editor/ShownFile.h"

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class EditorCommands;
class EditorListView;
class EditorRowModel;
class EditorWindowFrame;
class GPSMapPane;
class ProgressWheel;
class QAction;
class QLabel;
class QPushButton;
class ReadingWorker;
class SingleViewCanvas;
namespace EditorReading {
struct Result;
}

// The editor of one file in a window of its own, opened by the batch for every file when Edit
// mode has "Open files in multiple windows". Made hidden, it reads its file on a worker and is
// shown once the rows are in its list; it never loads another file and keeps no row cache. Its
// file and rows are held by a ShownFile, as the single-view editor's are, so a save into another
// folder goes on with the copy the same way. The commands (save, search, group filter, remove
// mode, added rows) are the single-view editor's, on this window's rows, with the per-file
// editor's own placements of added rows.
//
// Every window stays in GlobalMethodes::InformationWindow for the run (its entry turns null
// once it has gone); it names itself there as the active one when it becomes active.
class WindowEditorMulti : public QWidget
{
    Q_OBJECT
public:
    WindowEditorMulti();
    ~WindowEditorMulti() override;

    // The window the user last acted in, as a guarded pointer: null when none or when it has
    // gone. Toolbars, cells and pickers keep this pointer from where the user acted, so their
    // result never lands in another file's window.
    static QPointer<WindowEditorMulti> activeWindow();

    qint64 WindowID = 0;

    // The batch's one call: loads the window's file.
    void InitialiseEditWindow(QString path);
    void GetSourceData(QString path);
    void TimerReady_Action();
    void setGPSPositiononMapView();
    // Becoming the active window: the module's active index names this window.
    void Event_Activate();

    // Handlers, connected to their controls.
    void MyNSToolbarItemMBS2_Event_Action(const QString& label);
    void myPopupButton1_Event_Action(const QString& title);
    void PushButton1_Action();
    void CanvasClock_Action(int displayedRow);

    // Editing commands, as the single-view editor has them.
    void Save();
    bool isSaving() const { return m_shown.busy().state() == EditorBusy::State::Saving; }
    void doSearch();
    void setSearchText(const QString& text);
    QString searchText() const;
    void setGroupFilter(const QString& filter);
    void setRemoveMode(bool on);
    void updateCellsForCheckbox();
    void AddGPSMetadata(QString latitude, QString longitude, QString latitudeRef, QString longitudeRef);
    void AddUserMetadata();
    EditorCommands& commands() { return *m_commands; }
    QAction* saveAction() const { return m_saveAction; }

    // State, for the window's neighbours and tests.
    const ShownFile& shown() const { return m_shown; }
    const EditorRows& rows() const { return m_shown.rows(); }
    // The file the window edits: the file it was opened with, or the copy its last save wrote
    // into another folder, so a second save edits that copy.
    QString sourceFileString() const { return m_shown.path(); }
    // The picture of a Photos import this window was opened with (removed when it closes).
    QString activeFile() const { return m_activeFile; }
    bool threadIsRunning() const;
    bool IncludeMediaInfoData() const { return m_includeMediaInfoData; }
    QImage thumbnailForShowing() const;

    EditorListView* cocoaListbox() const { return m_list; }
    EditorRowModel* listModel() const { return m_listModel; }
    ProgressWheel* ProgressWheel1() const { return m_wheel; }
    ReadingWorker* ThreadCalculate() const { return m_worker; }
    QTimer* TimerReady() { return &m_timerReady; }
    SingleViewCanvas* CanvasThumbnail() const { return m_thumbnail; }
    QLabel* LabelShowFilename() const { return m_labelName; }
    QLabel* LabelShowFileSize() const { return m_labelSize; }
    GPSMapPane* PagePanelMAPVIEW() const { return m_map; }
    SingleViewCanvas* Canvas1() const { return m_panel; }
    QPushButton* PushButton1() const { return m_setGps; }
    const MyNSToolbarMBS1& t() const { return m_toolbar; }
    EditorToolbar* toolbarWidget() const { return m_toolbarWidget; }
    // The area below the menu bar that holds every control, at the window's design size.
    QWidget* contentArea() const { return m_content; }
    // The right panel and the cells take dark colours.
    bool paintsDark() const;

    // Where "Cannot find file ..." and the window's notices go; a modal message box unless a
    // test installs its own.
    using MessageSink = WindowMessages::Sink;
    static void setMessageSink(MessageSink sink);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void Event_Open();
    bool Event_CancelClose();
    void Event_Resizing();
    void place(QWidget* control, const QRect& rect, int locks);
    // Shows what the ShownFile holds: the file's picture, name and size, the Remove Mode item
    // and the modified mark.
    void showShownFile();
    void readFinished(quint64 load, const EditorReading::Result& result);
    static void showMessage(const QString& text);

    ShownFile m_shown{EditorPolicy::perFile()};
    std::unique_ptr<EditorCommands> m_commands;
    QString m_activeFile;
    bool m_includeMediaInfoData = false;

    struct Pending
    {
        bool present = false;
        NodeList nodes;
        GpsTexts gps;
        QString failureText;
    };
    Pending m_pending;

    int m_appearanceMode = 2;

    EditorWindowFrame* m_frame = nullptr;
    QWidget* m_content = nullptr;
    MyNSToolbarMBS1 m_toolbar{100};
    EditorToolbar* m_toolbarWidget = nullptr;
    QPushButton* m_setGps = nullptr;
    EditorListView* m_list = nullptr;
    EditorRowModel* m_listModel = nullptr;
    ProgressWheel* m_wheel = nullptr;
    ReadingWorker* m_worker = nullptr;
    QTimer m_timerReady;
    SingleViewCanvas* m_panel = nullptr;
    SingleViewCanvas* m_thumbnail = nullptr;
    QLabel* m_labelName = nullptr;
    QLabel* m_labelSize = nullptr;
    GPSMapPane* m_map = nullptr;
    QAction* m_saveAction = nullptr;

    static inline WindowMessages s_messages;
};
