/*
 * Runs one window that steps through a batch of files: a thumbnail browser chooses the file, a
 * list shows its metadata rows, and a column shows picture, name, size and map.
 * InitialiseEditWindow and a change of selection both lead to GetSourceData, which takes a load
 * number from m_rows, shows cached rows or runs the reader, and refills the list through showRows.
 * Other events run during a yield or a read, so the code then tests whether the window still
 * exists and, in a load, whether a newer one has begun. Closing deletes the temporary pictures,
 * gives up the sole-window slot and then destroys the window.
 */
#include "info/WindowInfoSingleView.h"

#include "app/Settings.h"
#include "batch/SizeText.h"
#include "batch/TempImageFiles.h"
#include "batch/Thumbnail.h"
#include "info/GPSMapPane.h"
#include "info/InfoListView.h"
#include "info/InfoRowModel.h"
#include "info/ListingReader.h"
#include "info/PictureLoader.h"
#include "info/SingleViewCanvas.h"
#include "info/SingleViewControls.h"
#include "info/SingleViewPaint.h"
#include "info/SingleViewRowDelegate.h"
#include "platform/EventLoopYield.h"
#include "platform/NSVisualEffectView.h"
#include "platform/ProgressWheel.h"
#include "platform/ThumbnailBrowser.h"
#include "platform/interfaceKit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

using namespace SingleViewLayout;

namespace {

// Also the size for which the rectangles in buildControls are written, as m_placements is
// constructed with it.
constexpr QSize OpeningSize(1254, 746);
constexpr int RelayoutDelayMs = 25;
constexpr int InitialiseYieldMs = 250;
constexpr int CloseYieldMs = 25;

// Runs `done` when the scope ends, however it ends.
template <typename F>
struct AtExit
{
    // Must not throw, as it is called from a destructor.
    F done;
    ~AtExit() { done(); }
};
// Before C++20 an aggregate's template argument is not deduced without a guide, and GetSourceData
// writes AtExit guard{...} without naming the lambda's type.
template <typename F>
AtExit(F) -> AtExit<F>;

} // namespace

WindowInfoSingleView::WindowInfoSingleView() : QWidget(nullptr, Qt::Window), m_placements(OpeningSize)
{
    setObjectName(QStringLiteral("WindowInfoSingleView"));
    setAccessibleName(QStringLiteral("Information"));
    setWindowTitle(QStringLiteral("Information"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    resize(OpeningSize);
    setMinimumSize(650, 400);
    setMaximumSize(32000, 32000);
    buildControls();
}

WindowInfoSingleView::~WindowInfoSingleView() = default;

void WindowInfoSingleView::place(QWidget* control, const QRect& rect, int locks)
{
    // Children of the sidebar are given in window coordinates, as the sidebar starts at 0, 0.
    m_placements.place(control, rect, locks);
}

void WindowInfoSingleView::applyLocks()
{
    m_placements.apply(size());
}

// Rectangles are in window coordinates at OpeningSize. The search field, for example, ends at 994
// + 240 = 1234, which leaves 20 px to the right edge of 1254. Siblings made later lie above
// earlier ones, so the sidebar background comes first and the browser, a child of the window,
// covers it.
void WindowInfoSingleView::buildControls()
{
    const int LTB = LockLeft | LockTop | LockBottom;
    const int LB = LockLeft | LockBottom;
    const int TR = LockTop | LockRight;

    m_vibrancy = new NSVisualEffectView(this);
    m_vibrancy->setObjectName(QStringLiteral("CanvasVibrancy"));
    m_vibrancy->setAccessibleName(QStringLiteral("CanvasVibrancy"));
    m_vibrancy->setMaterial(NSVisualEffectView::DarkMaterial);
    m_vibrancy->setBlending(NSVisualEffectView::BehindWindow);
    m_vibrancy->setState(NSVisualEffectView::Active);
    place(m_vibrancy, {0, 0, 202, 746}, LTB);

    m_canvas2 = new SingleViewCanvas(QStringLiteral("Canvas2"), m_vibrancy);
    m_canvas2->onPaint = [this](QPainter& p) { SingleViewPaint::plusGlyph(p, m_canvas2->size(), paintsDark()); };
    place(m_canvas2, {159, 724, 14, 14}, LB);

    // The zoom strip lies below the browser, which ends at 42 + 677 = 719: minus glyph at 30 to
    // 44, slider at 53 to 153, plus glyph at 159 to 173.
    m_slider = SingleViewControls::makeZoomSlider(m_vibrancy);
    place(m_slider, {53, 724, 100, 20}, LB);

    m_canvas1 = new SingleViewCanvas(QStringLiteral("Canvas1"), m_vibrancy);
    m_canvas1->onPaint = [this](QPainter& p) { SingleViewPaint::minusGlyph(p, m_canvas1->size(), paintsDark()); };
    place(m_canvas1, {30, 724, 14, 14}, LB);

    m_canvas4 = new SingleViewCanvas(QStringLiteral("Canvas4"), this);
    m_canvas4->onPaint = [this](QPainter& p) { SingleViewPaint::paneBackground(p, m_canvas4->size(), paintsDark()); };
    // It fills all of itself: the window's own background beneath it would be painted for nothing.
    m_canvas4->setAttribute(Qt::WA_OpaquePaintEvent);
    place(m_canvas4, {959, 42, 296, 677}, LockTop | LockRight | LockBottom);

    m_list = new InfoListView(this);
    m_list->setObjectName(QStringLiteral("cocoaListboxSingle"));
    m_list->setAccessibleName(QStringLiteral("Metadata"));
    auto* delegate = new SingleViewRowDelegate(m_list);
    // The grid-line choice is taken once, as the list opens.
    delegate->setDottedLines(Settings::current().showHorizontalDottedLines);
    m_list->setItemDelegate(delegate);
    m_listModel = new InfoRowModel(m_list);
    m_list->setModel(m_listModel);
    place(m_list, {206, 42, 749, 677}, LockLeft | LockTop | LockRight | LockBottom);

    // Not handed to place(): Event_Resizing derives its position from the list's geometry instead.
    m_wheel = new ProgressWheel(this);
    m_wheel->setObjectName(QStringLiteral("ProgressWheel1"));
    m_wheel->resize(47, 45);
    m_wheel->hide();

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("SearchField1"));
    m_search->setAccessibleName(QStringLiteral("Search"));
    m_search->setClearButtonEnabled(true);
    place(m_search, {994, 10, 240, 22}, TR);

    m_browser = new ThumbnailBrowser(this);
    m_browser->setObjectName(QStringLiteral("IKImageBrowserViewControlMBS1"));
    place(m_browser, {0, 42, 202, 677}, LTB);

    m_trimmer = SingleViewControls::makeSplitter(this);
    m_trimmer->onMouseDown = [this](int x, int y) { return CanvasTrimmer_MouseDown(x, y); };
    m_trimmer->onMouseDrag = [this](int x, int y) { CanvasTrimmer_MouseDrag(x, y); };
    place(m_trimmer, {201, 42, 6, 678}, LTB);

    m_map = new GPSMapPane(this);
    m_map->setObjectName(QStringLiteral("PagePanelMAPVIEW"));
    place(m_map, {954, 394, 300, 300}, TR);

    m_thumbnail = new SingleViewCanvas(QStringLiteral("CanvasThumbnail"), this);
    m_thumbnail->setAccessibleName(QStringLiteral("Thumbnail"));
    m_thumbnail->onPaint = [this](QPainter& p) {
        SingleViewPaint::thumbnail(p, m_thumbnail->size(), m_thumbnailForShowing);
    };
    place(m_thumbnail, {978, 69, 256, 256}, TR);

    m_labelName = new QLabel(QStringLiteral("Untitled"), this);
    m_labelName->setObjectName(QStringLiteral("LabelShowFilename"));
    m_labelName->setAccessibleName(QStringLiteral("File name"));
    m_labelName->setAlignment(Qt::AlignCenter);
    m_labelName->setTextFormat(Qt::PlainText); // a file's name may hold "<"; it is never markup
    place(m_labelName, {978, 328, 256, 20}, TR);

    m_labelSize = new QLabel(QStringLiteral("Untitled"), this);
    m_labelSize->setObjectName(QStringLiteral("LabelShowFileSize"));
    m_labelSize->setAccessibleName(QStringLiteral("File size"));
    m_labelSize->setAlignment(Qt::AlignCenter);
    place(m_labelSize, {978, 348, 256, 20}, TR);

    // The wheel turns over the list.
    m_wheel->raise();

    connect(m_browser, &ThumbnailBrowser::selectionDidChange, this,
            &WindowInfoSingleView::IKImageBrowserViewControlMBS1_selectionDidChange);
    connect(m_slider, &QSlider::valueChanged, this, &WindowInfoSingleView::Slider1_ValueChanged);
    connect(m_search, &QLineEdit::textChanged, this, &WindowInfoSingleView::SearchField1_TextChanged);
    // The selection model is fetched after setModel, because setModel gives the view a new one and
    // a connection to the old one would no longer fire.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &WindowInfoSingleView::cocoaListboxSingle_Change);
    // Lets eventFilter see the keys released in the list.
    m_list->installEventFilter(this);
}

void WindowInfoSingleView::Event_Open()
{
    // The setting is kept unresolved for paintsDark; only the local mode is turned from 2, follow
    // the system, into 1 for dark or 0 for light. Any other value leaves appearance and material
    // as they were.
    m_appearanceMode = Settings::current().appearanceMode;
    int mode = m_appearanceMode;
    if (mode == 2)
        mode = interfaceKit::systemPrefersDark() ? 1 : 0;
    if (mode == 1) {
        interfaceKit::setAppearance(this, interfaceKit::NamedAppearance::VibrantDark);
        m_vibrancy->setMaterial(NSVisualEffectView::DarkMaterial);
    } else if (mode == 0) {
        interfaceKit::setAppearance(this, interfaceKit::NamedAppearance::VibrantLight);
        m_vibrancy->setMaterial(NSVisualEffectView::LightMaterial);
    }
    // Adds one bit to the present style mask, so the flags already set are kept.
    interfaceKit::setStyleMask(this, interfaceKit::styleMask(this) | interfaceKit::FullSizeContentViewMask);
    interfaceKit::setTitlebarAppearsTransparent(this, true);
    Event_Resizing();
}

bool WindowInfoSingleView::paintsDark() const
{
    // Lightness runs from 0 to 255, so a window colour in the lower half counts as dark. The
    // palette is read at each call, and the glyphs and the pane follow a change at their next
    // paint.
    const bool applicationDark = QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
    return SingleViewPaint::isDark(m_appearanceMode, applicationDark);
}

void WindowInfoSingleView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The order matters: the locks place everything for the new size, the splitter is then brought
    // back inside it, and the wheel comes last because it is positioned from the list's final
    // geometry.
    applyLocks();
    m_placements.keepSplitterInside(m_browser, m_vibrancy, m_trimmer, m_list, size());
    Event_Resizing();
}

void WindowInfoSingleView::Event_Resizing()
{
    m_wheel->move(progressWheelPosition(m_list->geometry(), m_wheel->size()));
}

void WindowInfoSingleView::setFiles(const QStringList& files)
{
    m_browser->setFiles(files);
}

void WindowInfoSingleView::hacktoUpdateIKImageView()
{
    // The browser lays its cells out again and redraws them; no window nudge is needed for that.
    m_browser->relayout();
}

// The path counts only when no files were added; otherwise the first browser file is loaded. The
// call waits 250 ms with events running before it loads, so the window may be closed, or a
// thumbnail chosen, in between.
void WindowInfoSingleView::InitialiseEditWindow(QString path)
{
    QPointer<WindowInfoSingleView> self(this);
    setFiles(m_browserFiles);
    m_browser->reloadData();
    if (m_initialised) {
        // A further batch: start over at the first file, with nothing of the file shown so far left
        // in the list (a load still running is superseded by the one below).
        m_rows.reinitialise();
        m_listModel->setRows({});
        m_browser->setSelectionIndex(0);
        m_browser->scrollIndexToVisible(0);
    }
    m_initialised = true;
    // Read after the selection was reset above, so a choice counted by that reset is not mistaken
    // for one made during the wait.
    const int choicesBefore = m_choices;
    EventLoopYield::yieldFor(InitialiseYieldMs);
    if (!self || m_closing)
        return;
    hacktoUpdateIKImageView();
    // A thumbnail the user chose during the wait has been loaded; it stands.
    if (m_choices != choicesBefore)
        return;
    GetSourceData(m_browserFiles.isEmpty() ? path : m_browserFiles.first());
}

// Each load gets a number from beginLoad, and a newer load makes the older number stale. A load
// that finds its number stale after reading drops its result, so a slow file cannot overwrite the
// rows of the one chosen later.
void WindowInfoSingleView::GetSourceData(QString path)
{
    QPointer<WindowInfoSingleView> self(this);
    const QFileInfo file(path);
    // Tested before beginLoad, so a missing file does not supersede a load that is still running.
    if (!file.exists()) {
        showMessage(QStringLiteral("Cannot find file ") + path);
        return;
    }

    const quint64 load = m_rows.beginLoad();
    m_wheel->show();
    // Whatever happens from here on, the window is left accepting choices again (unless a newer
    // load has taken over, or the window is gone).
    AtExit guard{[self, load] {
        if (self)
            self->finishLoad(load);
    }};
    try {
        // Must be set before loadThumbnail, whose callback drops a picture that belongs to another
        // path.
        m_sourceFileString = path;
        loadThumbnail(path);
        m_labelName->setText(file.fileName());
        m_labelSize->setText(GlobalMethodes::ConvertToMB(static_cast<quint64>(file.size())));

        // A cached entry needs no tool run and no wait, so the number is not tested again on this
        // path.
        if (const Caches* entry = m_rows.cachedEntry()) {
            ++m_cachedLoads;
            m_rows.showCached(*entry);
            showRows();
            show();
            finishLoad(load);
            setGPSPositiononMapView();
            return;
        }

        ++m_freshReads;
        const ListingReader::Reading reading = ListingReader::read(path, ToolRunner::Manner::Yielding);
        // self is tested first because the other two conditions read members. Returning here still
        // runs the guard, which leaves a newer load alone.
        if (!self || m_closing || !m_rows.isCurrent(load))
            return;
        m_rows.showFresh(reading.nodes);
        m_rows.gps = reading.gps;
        showRows();
        // Despite its name, firstRun is set to true after a fresh read has been shown, so the
        // first thumbnail is selected only while it is still false.
        if (!m_rows.firstRun) {
            m_browser->setSelectionIndex(0);
            m_browser->scrollIndexToVisible(0);
        }
        m_rows.firstRun = true;
        m_browser->scheduleRelayout(RelayoutDelayMs);
        show();
        raise();
        // Ended before the failure text is shown, as a modal box would otherwise keep the wheel on
        // screen until it is dismissed.
        finishLoad(load);
        setGPSPositiononMapView();
        if (!reading.failureText.isEmpty())
            showMessage(reading.failureText);
    } catch (...) {
        // The guard leaves the window usable; nothing else is to be saved from a failed load.
    }
}

void WindowInfoSingleView::finishLoad(quint64 load)
{
    // A superseded load must not hide the wheel, which by now belongs to the newer load.
    if (!m_rows.isCurrent(load))
        return;
    m_rows.endLoad(load);
    m_wheel->hide();
    // Text typed in the search field while the tools ran takes effect here; the list is refilled
    // only when that changed the rows.
    if (m_rows.applySearchTypedDuringLoad())
        showRows();
}

// Changes to m_rows do not reach the list by themselves; callers run this after changing the
// displayed rows.
void WindowInfoSingleView::showRows()
{
    m_listModel->setRows(m_rows.NodesDisplayed);
}

void WindowInfoSingleView::loadThumbnail(const QString& path)
{
    // Cleared at once, so the former file's picture does not stand beside the new file's name
    // while the new one loads.
    m_thumbnailForShowing = QImage();
    m_thumbnail->update();
    PictureLoader::load(this, path, [this, path](const QImage& picture) {
        // The user may have moved on to another file before the picture arrives; a late one is
        // dropped.
        if (m_sourceFileString != path)
            return;
        m_thumbnailForShowing = picture;
        m_thumbnail->update();
    });
}

void WindowInfoSingleView::setGPSPositiononMapView()
{
    m_map->setGPSPositiononMapView(m_rows.gps);
}

void WindowInfoSingleView::IKImageBrowserViewControlMBS1_selectionDidChange(int index)
{
    // The index comes from the browser, while m_browserFiles is emptied on closing, so the range
    // is checked before at() is used.
    if (m_closing || index < 0 || index >= m_browserFiles.size())
        return;
    if (!m_rows.chooseThumbnail(index))
        return;
    // Counted before the load, so that InitialiseEditWindow, waiting in its yield, sees that a
    // file was chosen and does not load the first one over it.
    ++m_choices;
    m_listModel->setRows({});
    GetSourceData(m_browserFiles.at(index));
}

void WindowInfoSingleView::Slider1_ValueChanged(int value)
{
    m_browser->setZoomValue(zoomForSlider(value));
}

void WindowInfoSingleView::SearchField1_TextChanged(const QString& text)
{
    m_rows.search(text);
    showRows();
}

void WindowInfoSingleView::cocoaListboxSingle_Change()
{
    // Only the first selected row is written back, by its position among the rows on show; an
    // empty selection or a row without a node changes nothing.
    const QModelIndexList selected = m_list->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    const int row = selected.first().row();
    const ExifDataNodesPtr shown = m_listModel->rowAt(row);
    if (shown)
        m_rows.writeBack(row, shown->Value);
}

void WindowInfoSingleView::cocoaListboxSingle_KeyUp()
{
    cocoaListboxSingle_Change();
}

bool WindowInfoSingleView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyRelease)
        cocoaListboxSingle_KeyUp();
    // The key release is only observed: the base class's answer is returned, so the list still
    // handles the event itself.
    return QWidget::eventFilter(watched, event);
}

bool WindowInfoSingleView::CanvasTrimmer_MouseDown(int, int)
{
    // Remembers where the splitter stood at the press, from which the following drags are worked
    // out.
    m_drag.press(m_trimmer->x());
    return true;
}

void WindowInfoSingleView::CanvasTrimmer_MouseDrag(int x, int)
{
    Splitter s;
    // When drag() reports no new position, s is not used and the controls stay where they are.
    if (!m_drag.drag(x, width(), &s))
        return;
    m_placements.followSplitter(s, m_browser, m_vibrancy, m_trimmer, m_list, size());
}

void WindowInfoSingleView::closeEvent(QCloseEvent* event)
{
    // Closing yields to the event loop, so a second close event can arrive meanwhile; it is
    // accepted without repeating the clean-up.
    if (m_closing) {
        event->accept();
        return;
    }
    Event_CancelClose();
    event->accept();
}

void WindowInfoSingleView::Event_CancelClose()
{
    // Set before anything else, so a load or selection that resumes during the yield below backs
    // out.
    m_closing = true;
    QPointer<WindowInfoSingleView> self(this);
    hide();
    // Only the pictures the import put in the private temporary folder go; the user's own files stay.
    GlobalMethodes::DeleteAllTempImageFiles(m_browserFiles);
    m_browserFiles.clear();
    // The next use of the accessor makes a new window, even while this one finishes closing.
    s_window.letGo(this);
    EventLoopYield::yieldFor(CloseYieldMs);
    if (!self)
        return;
    // Deferred rather than immediate, because closeEvent of this same object is still on the call
    // stack.
    deleteLater();
}
