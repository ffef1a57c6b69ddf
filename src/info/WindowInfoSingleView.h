#pragma once

#include "app/SoleWindow.h"
#include "app/WindowMessages.h"
#include "info/ControlPlacements.h"
#include "info/SingleViewLayout.h"
#include "info/SingleViewRows.h"

#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class GPSMapPane;
class InfoListView;
class InfoRowModel;
class NSVisualEffectView;
class ProgressWheel;
class QLabel;
class QLineEdit;
class QSlider;
class SingleViewCanvas;
class ThumbnailBrowser;

// The read-only information window for many files at once: a thumbnail browser of the files
// on the left with a zoom slider, a splitter, the chosen file's metadata rows with a tag search
// in the middle, and its picture, name, size and GPS position on the right. Each file is read
// once with ExifTool (and MediaInfo); going back to it is served from the window's row cache.
//
// At most one exists at a time, reached through instance(). The batch operations add files
// (addFile) and call InitialiseEditWindow; closing discards the window with all its state.
class WindowInfoSingleView : public QWidget
{
    Q_OBJECT
    friend class SoleWindow<WindowInfoSingleView>;

public:
    // The open window, or a new hidden one with its initial state.
    static WindowInfoSingleView* instance() { return s_window.get(); }
    // The open window, or null; never makes one.
    static WindowInfoSingleView* existingInstance() { return s_window.existing(); }

    ~WindowInfoSingleView() override;

    // The browser's files in the order added (plain absolute paths). The batch adds its files
    // with addFile.
    const QStringList& BrowserFiles() const { return m_browserFiles; }
    void addFile(const QString& file) { m_browserFiles.append(file); }

    // Hands BrowserFiles to the browser and shows the first file. Called again by a further
    // batch while the window is open: the window then starts over at the first file.
    void InitialiseEditWindow(QString path);
    // Loads one file: from the row cache when its browser position was read before, otherwise
    // by running the tools while the event loop goes on.
    // The path is taken as a copy: the list it came from may change while the tools run.
    void GetSourceData(QString path);
    void setFiles(const QStringList& files);
    void hacktoUpdateIKImageView();
    void setGPSPositiononMapView();

    // Handlers, connected to their controls.
    void IKImageBrowserViewControlMBS1_selectionDidChange(int index);
    void Slider1_ValueChanged(int value);
    void SearchField1_TextChanged(const QString& text);
    void cocoaListboxSingle_Change();
    void cocoaListboxSingle_KeyUp();
    bool CanvasTrimmer_MouseDown(int x, int y);
    void CanvasTrimmer_MouseDrag(int x, int y);
    void Event_Resizing();

    // State, for the window's neighbours and tests.
    const SingleViewRows& rows() const { return m_rows; }
    qint64 FotoID() const { return m_rows.FotoID; }
    bool isProcessing() const { return m_rows.isProcessing; }
    bool firstRun() const { return m_rows.firstRun; }
    QString sourceFileString() const { return m_sourceFileString; }
    QImage thumbnailForShowing() const { return m_thumbnailForShowing; }
    // How many fresh reads ran the tools, and how many loads were served from the cache.
    int freshReads() const { return m_freshReads; }
    int cachedLoads() const { return m_cachedLoads; }

    // Controls.
    NSVisualEffectView* CanvasVibrancy() const { return m_vibrancy; }
    SingleViewCanvas* Canvas1() const { return m_canvas1; }
    SingleViewCanvas* Canvas2() const { return m_canvas2; }
    QSlider* Slider1() const { return m_slider; }
    SingleViewCanvas* Canvas4() const { return m_canvas4; }
    InfoListView* cocoaListboxSingle() const { return m_list; }
    InfoRowModel* listModel() const { return m_listModel; }
    ProgressWheel* ProgressWheel1() const { return m_wheel; }
    QLineEdit* SearchField1() const { return m_search; }
    ThumbnailBrowser* IKImageBrowserViewControlMBS1() const { return m_browser; }
    SingleViewCanvas* CanvasTrimmer() const { return m_trimmer; }
    GPSMapPane* PagePanelMAPVIEW() const { return m_map; }
    SingleViewCanvas* CanvasThumbnail() const { return m_thumbnail; }
    QLabel* LabelShowFilename() const { return m_labelName; }
    QLabel* LabelShowFileSize() const { return m_labelSize; }

    // Where "Cannot find file ..." goes; a modal message box unless a test installs its own.
    using MessageSink = WindowMessages::Sink;
    static void setMessageSink(MessageSink sink) { s_messages.setSink(std::move(sink)); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowInfoSingleView();
    void buildControls();
    void Event_Open();
    void Event_CancelClose();
    void place(QWidget* control, const QRect& rect, int locks);
    void applyLocks();
    void showRows();
    void finishLoad(quint64 load);
    void loadThumbnail(const QString& path);
    bool paintsDark() const;
    static void showMessage(const QString& text) { s_messages.show(text); }

    QStringList m_browserFiles;
    SingleViewRows m_rows;
    QString m_sourceFileString;
    QImage m_thumbnailForShowing;
    SingleViewLayout::SplitterDrag m_drag;
    bool m_initialised = false;
    bool m_closing = false;
    int m_choices = 0;
    int m_freshReads = 0;
    int m_cachedLoads = 0;
    int m_appearanceMode = 2;

    ControlPlacements m_placements;

    NSVisualEffectView* m_vibrancy = nullptr;
    SingleViewCanvas* m_canvas1 = nullptr;
    SingleViewCanvas* m_canvas2 = nullptr;
    QSlider* m_slider = nullptr;
    SingleViewCanvas* m_canvas4 = nullptr;
    InfoListView* m_list = nullptr;
    InfoRowModel* m_listModel = nullptr;
    ProgressWheel* m_wheel = nullptr;
    QLineEdit* m_search = nullptr;
    ThumbnailBrowser* m_browser = nullptr;
    SingleViewCanvas* m_trimmer = nullptr;
    GPSMapPane* m_map = nullptr;
    SingleViewCanvas* m_thumbnail = nullptr;
    QLabel* m_labelName = nullptr;
    QLabel* m_labelSize = nullptr;

    static inline SoleWindow<WindowInfoSingleView> s_window;
    static inline WindowMessages s_messages;
};
