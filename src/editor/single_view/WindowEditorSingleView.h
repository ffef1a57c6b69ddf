#pragma once

#include "app/SoleWindow.h"
#include "app/WindowMessages.h"
#include "editor/EditorToolbar.h"
#include "editor/ShownFile.h"
#include "editor/MyNSToolbarMBS1.h"
#include "info/SingleViewLayout.h"

#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class EditorCommands;
class EditorListView;
class EditorWindowFrame;
class QAction;
class QPushButton;
class EditorToolbar;
class QToolBar;
class myPopupButton;
class mySearchField;
class EditorRowModel;
class GPSMapPane;
class NSVisualEffectView;
class ProgressWheel;
class QLabel;
class QSlider;
class ReadingWorker;
class SingleViewCanvas;
class ThumbnailBrowser;
namespace EditorReading {
struct Result;
}

// The editor for many files in one window: a thumbnail browser of the files on the left, the
// chosen file's rows as an editable list in the middle, its picture, name, size and GPS
// position on the right. Each file is read on a worker (ExifTool, then MediaInfo when the
// setting asks for it) and its rows handed over by the 500 ms timer; going back to a file is
// served from the window's row cache, kept by the file's path. Which file is shown, its rows and
// the browser's slots are held by the window's ShownFile, which every switch, further batch,
// missing file and save into another folder goes through; the window shows what it holds
// (showShownFile).
//
// At most one exists at a time, reached through instance(). The batch operations add files
// (addFile) and call InitialiseEditWindow; closing discards the window with all its rows.
class WindowEditorSingleView : public QWidget
{
    Q_OBJECT
    friend class SoleWindow<WindowEditorSingleView>;

public:
    // The open window, or a new hidden one with its initial state.
    static WindowEditorSingleView* instance() { return s_window.get(); }
    // The open window, or null; never makes one.
    static WindowEditorSingleView* existingInstance() { return s_window.existing(); }

    ~WindowEditorSingleView() override;

    // The browser's files in the order added (plain absolute paths): the ShownFile's list. The
    // batch adds its files with addFile; InitialiseEditWindow takes the new files in.
    const QStringList& BrowserFiles() const { return m_shown.files(); }
    void addFile(const QString& file) { m_shown.addFile(file); }

    // Takes the files handed over in and loads the first one. A further batch while the window
    // is open asks first when something is unsaved: "Cancel" keeps the window as it is and the
    // new files are left out (the user is told); otherwise it starts again at the first file.
    void InitialiseEditWindow(QString path);
    // Shows one file of BrowserFiles: from the row cache when it was read before, otherwise by a
    // read on the worker whose rows the hand-over timer takes over.
    void GetSourceData(QString path);
    void setFiles(const QStringList& files);
    void hacktoUpdateIKImageViewer();
    void setGPSPositiononMapView();
    void TimerReady_Action();
    void IKImageBrowserViewControlMBS1_selectionDidChange(int index);

    // Editing commands (the toolbar, the cells, the GPS and user-metadata windows), run by the
    // editors' shared EditorCommands as the window's busy state allows (EditorBusy).
    // Writes the shown file's changes; the save ends later, in its completion (isSaving()).
    void Save();
    bool isSaving() const { return m_shown.busy().state() == EditorBusy::State::Saving; }
    void doSearch();
    // The toolbar's search field and View pull-down.
    void setSearchText(const QString& text);
    QString searchText() const;
    void setGroupFilter(const QString& filter);
    // "Remove Mode" on or off; the toolbar shows it selected while it is on.
    void setRemoveMode(bool on);
    void updateCellsForCheckbox();
    void AddGPSMetadata(QString latitude, QString longitude, QString latitudeRef, QString longitudeRef);
    void AddUserMetadata();
    EditorCommands& commands() { return *m_commands; }
    // "Save Changes" (Ctrl+S), the toolbar's Save item.
    QAction* saveAction() const { return m_saveAction; }

    // Handlers, connected to their controls.
    void MyNSToolbarItemMBS1_Event_Action(const QString& label);
    void myPopupButton_Event_Action(const QString& title);
    void PushButton1_Action();
    void CanvasClock_Action(int displayedRow);
    bool CanvasTrimmer_MouseDown(int x, int y);
    void CanvasTrimmer_MouseDrag(int x, int y);
    void CanvasTrimmer_MouseUp(int x, int y);
    void Slider1_ValueChanged(int value);

    // State, for the window's neighbours and tests.
    const ShownFile& shown() const { return m_shown; }
    const EditorRows& rows() const { return m_shown.rows(); }
    qint64 FotoID() const { return m_shown.index(); }
    // A file is loading: its rows are not in yet.
    bool isProcessing() const { return m_shown.busy().rowsComing(); }
    bool threadIsRunning() const;
    bool firstRun() const { return m_shown.rows().firstRun; }
    bool IncludeMediaInfoData() const { return m_includeMediaInfoData; }
    QString sourceFileString() const { return m_shown.path(); }
    QImage thumbnailForShowing() const;
    int freshReads() const { return m_freshReads; }
    int cachedLoads() const { return m_cachedLoads; }

    // Controls.
    NSVisualEffectView* CanvasVibrancy() const { return m_vibrancy; }
    SingleViewCanvas* Canvas1() const { return m_canvas1; }
    SingleViewCanvas* Canvas2() const { return m_canvas2; }
    QSlider* Slider1() const { return m_slider; }
    SingleViewCanvas* Canvas4() const { return m_canvas4; }
    QLabel* LabelShowFilename() const { return m_labelName; }
    QLabel* LabelShowFileSize() const { return m_labelSize; }
    EditorListView* cocoaListboxSingle() const { return m_list; }
    EditorRowModel* listModel() const { return m_listModel; }
    ProgressWheel* ProgressWheel1() const { return m_wheel; }
    SingleViewCanvas* CanvasTrimmer() const { return m_trimmer; }
    ReadingWorker* ThreadCalculate() const { return m_worker; }
    QTimer* TimerReady() { return &m_timerReady; }
    SingleViewCanvas* CanvasThumbnail() const { return m_thumbnail; }
    GPSMapPane* PagePanelMAPVIEW() const { return m_map; }
    ThumbnailBrowser* IKImageBrowserViewControlMBS1() const { return m_browser; }
    QLabel* LabelFiles() const { return m_labelFiles; }
    QPushButton* PushButton1() const { return m_setGps; }
    const MyNSToolbarMBS1& t() const { return m_toolbar; }
    EditorToolbar* toolbarWidget() const { return m_toolbarWidget; }
    QAction* toolbarAction(const QString& identifier) const;
    mySearchField* myTextField() const { return m_searchField; }
    myPopupButton* PopupButton1() const { return m_popup; }
    // The area below the menu bar that holds every control, at the window's design size.
    QWidget* contentArea() const { return m_content; }

    // Where "Cannot find file ..." and read failures go; a modal message box unless a test
    // installs its own.
    using MessageSink = WindowMessages::Sink;
    static void setMessageSink(MessageSink sink) { s_messages.setSink(std::move(sink)); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    WindowEditorSingleView();
    void buildControls();
    void Event_Open();
    bool Event_CancelClose();
    void Event_Resizing();
    void buildToolbar();
    // The files handed over since the last take-in: taken in, and the first file shown; or
    // left out, the user told.
    void takeInHandedOver();
    void leaveOutHandedOver();
    // Shows what the ShownFile holds: the browser's files and slot, the file's picture, name
    // and size, the number of files, the Remove Mode item and the modified mark.
    void showShownFile();
    void keepSplitterInside();
    void load(qint64 slot);
    void place(QWidget* control, const QRect& rect, int locks);
    void showRows();
    void readFinished(quint64 load, const EditorReading::Result& result);
    void stopReading();
    bool paintsDark() const;
    static void showMessage(const QString& text) { s_messages.show(text); }

    ShownFile m_shown{EditorPolicy::singleView()};
    std::unique_ptr<EditorCommands> m_commands;
    QAction* m_saveAction = nullptr;
    bool m_includeMediaInfoData = false;
    bool m_initialised = false;
    SingleViewLayout::SplitterDrag m_drag;
    int m_freshReads = 0;
    int m_cachedLoads = 0;
    int m_appearanceMode = 2;

    // The read handed back by the worker, waiting for the timer's next tick.
    struct Pending
    {
        bool present = false;
        quint64 load = 0;
        NodeList nodes;
        GpsTexts gps;
        QString failureText;
    };
    Pending m_pending;

    EditorWindowFrame* m_frame = nullptr;

    NSVisualEffectView* m_vibrancy = nullptr;
    SingleViewCanvas* m_canvas1 = nullptr;
    SingleViewCanvas* m_canvas2 = nullptr;
    QSlider* m_slider = nullptr;
    SingleViewCanvas* m_canvas4 = nullptr;
    QLabel* m_labelName = nullptr;
    QLabel* m_labelSize = nullptr;
    EditorListView* m_list = nullptr;
    EditorRowModel* m_listModel = nullptr;
    ProgressWheel* m_wheel = nullptr;
    SingleViewCanvas* m_trimmer = nullptr;
    ReadingWorker* m_worker = nullptr;
    QTimer m_timerReady;
    SingleViewCanvas* m_thumbnail = nullptr;
    GPSMapPane* m_map = nullptr;
    ThumbnailBrowser* m_browser = nullptr;
    QLabel* m_labelFiles = nullptr;
    QPushButton* m_setGps = nullptr;
    QWidget* m_content = nullptr;
    MyNSToolbarMBS1 m_toolbar;
    EditorToolbar* m_toolbarWidget = nullptr;
    mySearchField* m_searchField = nullptr;
    myPopupButton* m_popup = nullptr;

    static inline SoleWindow<WindowEditorSingleView> s_window;
    static inline WindowMessages s_messages;
};
