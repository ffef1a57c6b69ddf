/*
 * Runs one window that edits the metadata of a list of files, one file at a time. Files handed
 * over arrive through InitialiseEditWindow and a choice in the browser through its selection
 * signal; once unsaved changes are settled, both lead to load(), which uses cached rows or starts
 * the worker. readFinished parks a reading in m_pending and TimerReady_Action puts it on show.
 * Waits and dialogs can let other events run, so code after them checks a guarded pointer to the
 * window, and a load number from m_shown tells whether the work still belongs to the current file.
 */
#include "editor/single_view/WindowEditorSingleView.h"

#include "app/MainMenuBar.h"
#include "app/NamedPictures.h"
#include "app/Settings.h"
#include "batch/TempImageFiles.h"
#include "editor/EditorListView.h"
#include "editor/EditorRowDelegate.h"
#include "editor/EditorRowModel.h"
#include "batch/WriterHooks.h"
#include "editor/DateText.h"
#include "editor/EditorCommands.h"
#include "editor/EditorToolbar.h"
#include "editor/EditorWindowFrame.h"
#include "editor/ReadingWorker.h"
#include "editor/mySearchField.h"
#include "editor/single_view/EditorSingleViewServices.h"
#include "editor/myPopupButton.h"
#include "info/GPSMapPane.h"
#include "info/SingleViewCanvas.h"
#include "info/SingleViewControls.h"
#include "info/SingleViewLayout.h"
#include "info/SingleViewPaint.h"
#include "platform/EventLoopYield.h"
#include "platform/NSVisualEffectView.h"
#include "platform/ProgressWheel.h"
#include "platform/MapView.h"
#include "platform/TabOrder.h"
#include "platform/ThumbnailBrowser.h"
#include "platform/interfaceKit.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace SingleViewLayout;

namespace {

constexpr QSize OpeningSize(1248, 746);
// The period at which TimerReady_Action looks for a finished worker; rows can lag the end of a
// read by up to this long.
constexpr int HandOverPeriodMs = 500;
constexpr int RelayoutDelayMs = 100;
constexpr int InitialiseYieldMs = 250;
// One step of the wait in load() for an earlier read to end; longer waits are whole multiples of
// it.
constexpr int ReadYieldMs = 250;
constexpr int CloseYieldMs = 25;

// Only a count of 1 takes the singular: 0 gives "0 Files", 1 gives "1 File" and 2 gives "2 Files".
QString fileCountText(qsizetype count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" File") : QStringLiteral(" Files"));
}

} // namespace

// Builds the controls, the commands and the save action, but no tool bar: that is made in
// Event_Open, which has to run before a file is taken in, because showShownFile uses the tool bar.
WindowEditorSingleView::WindowEditorSingleView() : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("WindowEditorSingleView"));
    setAccessibleName(QStringLiteral("Editor"));
    // The placeholder is where the platform shows the window's unsaved mark.
    setWindowTitle(QStringLiteral("Editor[*]"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QMenuBar* bar = MainMenuBar::instance()->createMenuBar(this, MainMenuBar::CloseWindow::ClosesWindow);
    layout->setMenuBar(bar);
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("content"));
    layout->addWidget(m_content);
    const int barHeight = bar->sizeHint().height();
    // The design size leaves out the menu bar, so its height is added: a bar of 22 gives an
    // opening height of 746 + 22 = 768.
    resize(OpeningSize.width(), OpeningSize.height() + barHeight);
    setMinimumSize(850, 400 + barHeight);
    setMaximumSize(32000, 32000);
    m_content->resize(OpeningSize);
    m_frame = new EditorWindowFrame(m_content, OpeningSize);
    // Has to come before the frame's setters below, which take the wheel, the list, the labels and
    // the thumbnail made there.
    buildControls();
    m_frame->setWheel(m_wheel, m_list);
    m_frame->setFilePane(m_labelName, m_labelSize, m_thumbnail);
    // Each resize handled by the frame ends with this call, so a splitter dragged far to the right
    // is checked again when the window gets narrower.
    m_frame->setAfterResize([this] { keepSplitterInside(); });

    // These functions are how the commands act on the window. They capture this, which is sound
    // because m_commands is owned by the window.
    EditorCommands::Window window;
    window.widget = this;
    window.listRebuilt = [this] { showRows(); };
    window.showMessage = [](const QString& text) { showMessage(text); };
    window.mapChanged = [this] { setGPSPositiononMapView(); };
    window.firstFill = [this] {
        m_browser->setSelectionIndex(0);
        m_browser->scrollIndexToVisible(0);
    };
    window.stateChanged = [this] { showShownFile(); };
    // Answers with the value taken at the last read, not with the present setting, so the commands
    // agree with the rows on show.
    window.readsMediaInfo = [this] { return m_includeMediaInfoData; };
    m_commands = std::make_unique<EditorCommands>(m_shown, std::move(window));
    m_saveAction = new QAction(QStringLiteral("Save Changes"), this);
    m_saveAction->setObjectName(QStringLiteral("Save"));
    m_saveAction->setShortcut(QKeySequence::Save);
    // The shortcut works only while this window is the active one, so it does not compete with
    // Save in other windows.
    m_saveAction->setShortcutContext(Qt::WindowShortcut);
    addAction(m_saveAction);
    connect(m_saveAction, &QAction::triggered, this, &WindowEditorSingleView::Save);
}

WindowEditorSingleView::~WindowEditorSingleView()
{
    // Hidden while the rows are alive: see the per-file editor's destructor.
    hide();
    // Also done in Event_CancelClose; repeated here so that a window destroyed without being
    // closed is not left behind in s_window.
    s_window.letGo(this);
}

void WindowEditorSingleView::place(QWidget* control, const QRect& rect, int locks)
{
    m_frame->place(control, rect, locks);
}

QImage WindowEditorSingleView::thumbnailForShowing() const
{
    return m_frame->picture();
}

bool WindowEditorSingleView::threadIsRunning() const
{
    return m_worker->isRunning();
}

// Makes the controls, places them by their rectangles in the 1248 x 746 design and connects them
// at the end, when all of them exist. The painting callbacks ask for a canvas's size each time
// they run, so they follow a resize.
void WindowEditorSingleView::buildControls()
{
    const int LTB = LockLeft | LockTop | LockBottom;
    const int LB = LockLeft | LockBottom;
    const int TR = LockTop | LockRight;

    m_vibrancy = new NSVisualEffectView(m_content);
    m_vibrancy->setObjectName(QStringLiteral("CanvasVibrancy"));
    m_vibrancy->setAccessibleName(QStringLiteral("Thumbnails background"));
    m_vibrancy->setMaterial(NSVisualEffectView::LightMaterial);
    m_vibrancy->setBlending(NSVisualEffectView::BehindWindow);
    m_vibrancy->setState(NSVisualEffectView::Active);
    place(m_vibrancy, {0, 0, 202, 746}, LTB);

    m_canvas2 = new SingleViewCanvas(QStringLiteral("Canvas2"), m_vibrancy);
    m_canvas2->setAccessibleName(QStringLiteral("Larger thumbnails"));
    m_canvas2->onPaint = [this](QPainter& p) { SingleViewPaint::plusGlyph(p, m_canvas2->size(), paintsDark()); };
    // The parent lies at 0, 0, so positions in it equal positions in the content area. The glyph
    // ends at 724 + 14 = 738, within the parent's height of 746.
    place(m_canvas2, {155, 724, 14, 14}, LB);

    m_slider = SingleViewControls::makeZoomSlider(m_vibrancy);
    place(m_slider, {49, 724, 100, 20}, LB);

    m_canvas1 = new SingleViewCanvas(QStringLiteral("Canvas1"), m_vibrancy);
    m_canvas1->setAccessibleName(QStringLiteral("Smaller thumbnails"));
    m_canvas1->onPaint = [this](QPainter& p) { SingleViewPaint::minusGlyph(p, m_canvas1->size(), paintsDark()); };
    place(m_canvas1, {30, 724, 14, 14}, LB);

    m_canvas4 = new SingleViewCanvas(QStringLiteral("Canvas4"), m_content);
    m_canvas4->setAccessibleName(QStringLiteral("File details"));
    m_canvas4->onPaint = [this](QPainter& p) { SingleViewPaint::paneBackground(p, m_canvas4->size(), paintsDark()); };
    // It fills all of itself: the window's own background beneath it would be painted for nothing.
    m_canvas4->setAttribute(Qt::WA_OpaquePaintEvent);
    place(m_canvas4, {949, 0, 300, 746}, LockTop | LockRight | LockBottom);

    m_labelName = new QLabel(m_content);
    m_labelName->setObjectName(QStringLiteral("LabelShowFilename"));
    m_labelName->setAccessibleName(QStringLiteral("File name"));
    m_labelName->setAlignment(Qt::AlignCenter);
    place(m_labelName, {973, 350, 256, 20}, TR);

    m_labelSize = new QLabel(m_content);
    m_labelSize->setObjectName(QStringLiteral("LabelShowFileSize"));
    m_labelSize->setAccessibleName(QStringLiteral("File size"));
    m_labelSize->setAlignment(Qt::AlignCenter);
    place(m_labelSize, {973, 330, 256, 20}, TR);

    m_list = new EditorListView(m_content);
    m_list->setObjectName(QStringLiteral("cocoaListboxSingle"));
    m_list->setAccessibleName(QStringLiteral("Metadata"));
    // The grid-line choice is taken once, as the list opens.
    m_list->rowDelegate()->setDottedLines(Settings::current().showHorizontalDottedLines);
    // The model works on m_shown through a pointer, so after the rows are replaced showRows() has
    // to tell it to rebuild.
    m_listModel = new EditorRowModel(&m_shown, m_list);
    m_list->setModel(m_listModel);
    place(m_list, {206, 57, 745, 662}, LockLeft | LockTop | LockRight | LockBottom);

    m_wheel = new ProgressWheel(m_content);
    m_wheel->setObjectName(QStringLiteral("ProgressWheel1"));
    m_wheel->setAccessibleName(QStringLiteral("Reading metadata"));
    // Only sized here; the frame centres it, because the list it turns over changes with the
    // splitter.
    m_wheel->resize(40, 40);
    m_wheel->hide();

    m_trimmer = SingleViewControls::makeSplitter(m_content);
    // The strip covers x from 201 to 207 and so bridges the gap between the browser, which ends at
    // 202, and the list, which begins at 206.
    place(m_trimmer, {201, 57, 6, 663}, LTB);

    m_worker = new ReadingWorker(this);
    m_worker->setObjectName(QStringLiteral("ThreadCalculate"));
    m_timerReady.setObjectName(QStringLiteral("TimerReady"));
    m_timerReady.setInterval(HandOverPeriodMs);
    // It has to repeat: the first tick may find the worker still running, and TimerReady_Action
    // stops the timer once that is no longer so.
    m_timerReady.setSingleShot(false);

    m_thumbnail = new SingleViewCanvas(QStringLiteral("CanvasThumbnail"), m_content);
    m_thumbnail->setAccessibleName(QStringLiteral("Thumbnail"));
    m_thumbnail->onPaint = [this](QPainter& p) {
        SingleViewPaint::thumbnail(p, m_thumbnail->size(), m_frame->picture());
    };
    place(m_thumbnail, {971, 69, 256, 256}, TR);

    m_setGps = new QPushButton(QStringLiteral("Set GPS"), m_content);
    m_setGps->setObjectName(QStringLiteral("PushButton1"));
    m_setGps->setAccessibleName(QStringLiteral("Set GPS"));
    place(m_setGps, {1055, 681, 92, 20}, TR);

    m_map = new GPSMapPane(m_content);
    m_map->setObjectName(QStringLiteral("PagePanelMAPVIEW"));
    m_map->setFixedSize(300, 273);
    place(m_map, {949, 394, 300, 273}, TR);

    m_browser = new ThumbnailBrowser(m_content);
    m_browser->setObjectName(QStringLiteral("IKImageBrowserViewControlMBS1"));
    place(m_browser, {0, 57, 202, 662}, LTB);

    m_labelFiles = new QLabel(m_content);
    m_labelFiles->setObjectName(QStringLiteral("LabelFiles"));
    m_labelFiles->setAccessibleName(QStringLiteral("Number of files"));
    QFont light(QStringLiteral("Helvetica"));
    light.setWeight(QFont::Light);
    light.setPointSize(13);
    m_labelFiles->setFont(light);
    m_labelFiles->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(m_labelFiles, {1067, 721, 161, 20}, LockRight | LockBottom);

    // The wheel turns over the list.
    m_wheel->raise();

    connect(m_browser, &ThumbnailBrowser::selectionDidChange, this,
            &WindowEditorSingleView::IKImageBrowserViewControlMBS1_selectionDidChange);
    connect(m_slider, &QSlider::valueChanged, this, &WindowEditorSingleView::Slider1_ValueChanged);
    connect(m_setGps, &QPushButton::clicked, this, &WindowEditorSingleView::PushButton1_Action);
    connect(m_list, &EditorListView::dateButtonClicked, this, &WindowEditorSingleView::CanvasClock_Action);
    connect(m_list, &EditorListView::dateFormatRejected, this, [] { showMessage(DateText::formatMessage()); });
    // The splitter reports the mouse through plain callbacks instead of signals: the press fixes
    // the start, each drag moves the neighbours, and the release centres the wheel again.
    m_trimmer->onMouseDown = [this](int x, int y) { return CanvasTrimmer_MouseDown(x, y); };
    m_trimmer->onMouseDrag = [this](int x, int y) { CanvasTrimmer_MouseDrag(x, y); };
    m_trimmer->onMouseUp = [this](int x, int y) { CanvasTrimmer_MouseUp(x, y); };
    connect(&m_timerReady, &QTimer::timeout, this, &WindowEditorSingleView::TimerReady_Action);
    connect(m_worker, &ReadingWorker::finished, this, &WindowEditorSingleView::readFinished);
    // Typing in a cell changes the rows without passing through showShownFile, so the unsaved mark
    // is brought up to date here.
    connect(m_listModel, &EditorRowModel::edited, this, [this] { setWindowModified(m_shown.rows().hasUnsavedChanges()); });
}

// Sets the colours first and builds the tool bar after them. It must run before files are taken
// in, since showing a file reaches for the tool bar.
void WindowEditorSingleView::Event_Open()
{
    m_appearanceMode = Settings::current().appearanceMode;
    // Mode 2 is resolved to dark or light in a local copy only. m_appearanceMode keeps the 2,
    // because paintsDark passes the unresolved mode on.
    int mode = m_appearanceMode;
    if (mode == 2)
        mode = interfaceKit::systemPrefersDark() ? 1 : 0;
    if (mode == 1) {
        interfaceKit::setAppearance(this, interfaceKit::NamedAppearance::VibrantDark);
        m_vibrancy->setMaterial(NSVisualEffectView::DarkMaterial);
    } else if (mode == 0) {
        m_vibrancy->setMaterial(NSVisualEffectView::LightMaterial);
    }
    // The cells lie on the column's own colour, as the right pane does.
    QPalette cells = m_list->palette();
    const QColor background = paintsDark() ? QColor(0x20, 0x1C, 0x22) : QColor(Qt::white);
    cells.setColor(QPalette::Base, background);
    m_list->setPalette(cells);
    m_shown.discard();
    // Added to the present mask, so the title, close and resize bits already in it stay as they
    // are.
    interfaceKit::setStyleMask(this, interfaceKit::styleMask(this) | interfaceKit::FullSizeContentViewMask);
    interfaceKit::setTitlebarAppearsTransparent(this, true);
    // Made once the appearance is set: the pictures are tinted for it.
    buildToolbar();
    Event_Resizing();
}

bool WindowEditorSingleView::paintsDark() const
{
    // The middle of the 0 to 255 range divides dark from light: a window colour of 240, 240, 240
    // has lightness 240 and counts as light, one of 32, 32, 32 has 32 and counts as dark.
    const bool applicationDark = QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
    return SingleViewPaint::isDark(m_appearanceMode, applicationDark);
}

void WindowEditorSingleView::Event_Resizing()
{
    m_frame->centreWheel();
}

void WindowEditorSingleView::keepSplitterInside()
{
    // A narrower window pulls the splitter back, so the list and the right pane stay in view.
    m_frame->placements().keepSplitterInside(m_browser, m_vibrancy, m_trimmer, m_list, m_content->size());
}

void WindowEditorSingleView::setFiles(const QStringList& files)
{
    m_browser->setFiles(files);
}

void WindowEditorSingleView::hacktoUpdateIKImageViewer()
{
    m_browser->relayout();
}

void WindowEditorSingleView::buildToolbar()
{
    EditorToolbar::Handlers handlers;
    handlers.itemAction = [this](const QString& label) { MyNSToolbarItemMBS1_Event_Action(label); };
    handlers.groupChosen = [this](const QString& title) { myPopupButton_Event_Action(title); };
    handlers.searchEdited = [this](const QString& text) { setSearchText(text); };
    m_toolbarWidget = new EditorToolbar(m_toolbar, m_saveAction, std::move(handlers), m_content);
    // Kept for myPopupButton_Event_Action, which clears the field or puts the pull-down's text
    // back.
    m_searchField = m_toolbarWidget->searchField();
    m_popup = m_toolbarWidget->popupButton();
    place(m_toolbarWidget, {206, 0, 743, 57}, LockLeft | LockTop | LockRight);
    // Tab reads the window as it is drawn: the left column, the tool bar, the list, the right
    // column. The window opens with the focus in the list.
    QList<QWidget*> order{m_browser, m_slider};
    order << m_toolbarWidget->tabStops();
    order << m_list << m_map->MapGPSViewer() << m_setGps;
    // The order starts in the left column, goes through the tool bar's own stops and ends at the
    // Set GPS button, so the tool bar has to exist before the chain is made.
    TabOrder::chain(order);
    m_list->setFocus(Qt::OtherFocusReason);
}

QAction* WindowEditorSingleView::toolbarAction(const QString& identifier) const
{
    return m_toolbarWidget->action(identifier);
}

void WindowEditorSingleView::MyNSToolbarItemMBS1_Event_Action(const QString& label)
{
    switch (MyNSToolbarItemMBS1::commandForLabel(label)) {
    case MyNSToolbarItemMBS1::Command::Save:
        Save();
        break;
    case MyNSToolbarItemMBS1::Command::RemoveMode:
        // Asks for the opposite of the mode the rows are in, so the same item switches remove mode
        // on and off.
        setRemoveMode(!m_shown.rows().showDeleteCheckBox);
        break;
    case MyNSToolbarItemMBS1::Command::Add:
        AddUserMetadata();
        break;
    case MyNSToolbarItemMBS1::Command::None:
        break;
    }
}

void WindowEditorSingleView::setRemoveMode(bool on)
{
    // Refused or not, the item shows what remove mode is.
    if (!m_commands->setRemoveMode(on))
        showShownFile();
}

void WindowEditorSingleView::myPopupButton_Event_Action(const QString& title)
{
    if (m_commands->setGroupFilter(title)) {
        // A new group begins without a search text; cleared this way, the field does not start a
        // search by being emptied.
        m_searchField->clearWithoutSearch();
        return;
    }
    // Refused: the pull-down and the search field go on telling what the list shows.
    m_popup->setText(m_shown.rows().FilterMetdata);
}

void WindowEditorSingleView::Save()
{
    m_commands->Save();
}

void WindowEditorSingleView::doSearch()
{
    m_commands->doSearch();
}

void WindowEditorSingleView::setSearchText(const QString& text)
{
    m_commands->setSearchText(text);
}

QString WindowEditorSingleView::searchText() const
{
    return m_commands->searchText;
}

void WindowEditorSingleView::setGroupFilter(const QString& filter)
{
    m_commands->setGroupFilter(filter);
}

void WindowEditorSingleView::updateCellsForCheckbox()
{
    m_commands->updateCellsForCheckbox();
}

void WindowEditorSingleView::AddGPSMetadata(QString latitude, QString longitude, QString latitudeRef,
                                            QString longitudeRef)
{
    m_commands->AddGPSMetadata(latitude, longitude, latitudeRef, longitudeRef);
}

void WindowEditorSingleView::AddUserMetadata()
{
    m_commands->AddUserMetadata();
}

void WindowEditorSingleView::PushButton1_Action()
{
    // Checked before anything opens: without a connection the user sees the message and the GPS
    // window is not asked for.
    if (!EditorSingleViewServices::current().checkInternet()) {
        showMessage(QStringLiteral("No Internet Connection Found."));
        return;
    }
    EditorSingleViewServices::current().openGpsWindow(this);
}

// Runs the date dialog for one row of the list. The row is checked first, the dialog gets a copy
// of its text, and the commands decide whether the picked date is taken.
void WindowEditorSingleView::CanvasClock_Action(int displayedRow)
{
    if (!m_commands->mayPickDate(displayedRow))
        return;
    QPointer<WindowEditorSingleView> self(this);
    // A copy, because the rows may be replaced while the dialog is open.
    const QString value = m_shown.rows().shownRow(displayedRow).node->Value;
    const EditorSingleViewServices::DatePick pick = EditorSingleViewServices::current().pickDate(this, value);
    // The window can be deleted while the dialog is up; nothing of it may be used after that.
    if (!self)
        return;
    // The date was not taken, so the cells are drawn again from the rows as they stand.
    if (!m_commands->takePickedDate(displayedRow, pick.date, pick.addToAllDates))
        m_listModel->refreshAll();
}

void WindowEditorSingleView::Slider1_ValueChanged(int value)
{
    m_browser->setZoomValue(zoomForSlider(value));
}

bool WindowEditorSingleView::CanvasTrimmer_MouseDown(int, int)
{
    // The splitter's position at the press is what the later drag steps are worked out from.
    m_drag.press(m_trimmer->x());
    return true;
}

void WindowEditorSingleView::CanvasTrimmer_MouseDrag(int x, int)
{
    Splitter s;
    // s holds a position to use only when drag() returns true; otherwise the columns stay where
    // they are.
    if (!m_drag.drag(x, m_content->width(), &s))
        return;
    m_frame->placements().followSplitter(s, m_browser, m_vibrancy, m_trimmer, m_list, m_content->size());
}

// The drag has changed the list's width, so the wheel is centred again once the mouse is released.
void WindowEditorSingleView::CanvasTrimmer_MouseUp(int, int)
{
    Event_Resizing();
}

void WindowEditorSingleView::setGPSPositiononMapView()
{
    // The pane keeps its reading of the texts in them (a position split, degree marks gone).
    GpsTexts texts = m_shown.rows().gps;
    // The pane may rewrite the texts, so it works on a local copy, and takeMapReading brings its
    // version back into m_shown.
    m_map->setGPSPositiononMapView(texts);
    m_shown.takeMapReading(texts);
}

void WindowEditorSingleView::showRows()
{
    m_listModel->rebuilt();
}

// Makes the whole window agree with m_shown. Loads, take-overs and the commands' stateChanged all
// come through here, so it is written to be repeated and skips browser work that would change
// nothing.
void WindowEditorSingleView::showShownFile()
{
    // The browser shows the files taken in, the slot shown selected.
    const QStringList files = m_shown.takenInFiles();
    // The thumbnails are reloaded only when the list of files differs, so an ordinary edit or
    // switch leaves the browser's contents alone.
    if (m_browser->files() != files) {
        setFiles(files);
        m_browser->reloadData();
    }
    // The second test guards an index without a file: with an empty list, index 0 fails 0 < 0 and
    // nothing is selected.
    if (m_browser->selectedIndex() != m_shown.index() && m_shown.index() < files.size())
        m_browser->setSelectionIndex(static_cast<int>(m_shown.index()));
    // A file that has gone leaves the pane as it was.
    m_frame->showFile(m_shown.path());
    m_labelFiles->setText(fileCountText(files.size()));
    m_toolbarWidget->showRemoveMode(m_shown.rows().showDeleteCheckBox);
    m_listModel->refreshAll();
    setWindowModified(m_shown.rows().hasUnsavedChanges());
}

// Blocks until the worker has ended, which closing needs before the rows go. load() instead calls
// stop() and waits while events keep running, so the window still answers the user.
void WindowEditorSingleView::stopReading()
{
    if (!m_worker->isRunning())
        return;
    m_worker->stop();
    m_worker->waitForFinished();
}

// Takes in the files waiting in m_shown. The path only travels along with a postponed call; the
// files come from pendingFiles(). During a save the call is put off, while closing it is dropped,
// on first use the files are taken in at once, and later only after unsaved changes are settled.
void WindowEditorSingleView::InitialiseEditWindow(QString path)
{
    QPointer<WindowEditorSingleView> self(this);
    // Files handed over during a save wait for it: the save acts on the rows it started with.
    if (m_shown.busy().mayRun(EditorBusy::Command::FurtherBatch) == EditorBusy::Answer::AfterSave) {
        // Runs after this method has returned, so it holds the guarded pointer and its own copy of
        // the path, and does nothing if the window has gone.
        m_commands->afterSave([self, path] {
            if (self)
                self->InitialiseEditWindow(path);
        });
        return;
    }
    if (!m_shown.busy().mayRunNow(EditorBusy::Command::FurtherBatch))
        return; // closing
    // On first use no file is shown yet, so there are no unsaved changes to ask about.
    if (!m_initialised) {
        takeInHandedOver();
        return;
    }
    // Shown again without new files: nothing to take in, and the file shown stays as it is.
    if (m_shown.pendingFiles().isEmpty())
        return;
    // Checked again when the answer arrives: by then the window may have gone, or a save or the
    // closing may have begun.
    const auto stillMay = [self] {
        return self && self->m_shown.busy().mayRunNow(EditorBusy::Command::FurtherBatch);
    };
    // Exactly one outcome is meant for the waiting files: the first function takes them in, the
    // second leaves them out and tells the user.
    m_commands->settleUnsavedChanges(
        [self, stillMay] {
            if (stillMay())
                self->takeInHandedOver();
        },
        [self, stillMay] {
            if (stillMay())
                self->leaveOutHandedOver();
        });
}

// Moves the waiting files into the list, shows the new state and then loads slot 0. The file
// itself is loaded only after a short wait, during which other events may take over.
void WindowEditorSingleView::takeInHandedOver()
{
    QPointer<WindowEditorSingleView> self(this);
    m_shown.takeInPending();
    m_worker->stop(); // a read still running belongs to the file shown before
    showRows();
    showShownFile();
    m_browser->setSelectionIndex(0);
    m_browser->scrollIndexToVisible(0);
    // Set before the wait below, so an InitialiseEditWindow call arriving during it goes the way
    // of a window already in use, with its questions about unsaved changes.
    m_initialised = true;
    // Remembered to notice a load started during the wait: its number differs, and this call then
    // ends without loading slot 0 over it.
    const quint64 waiting = m_shown.currentLoad();
    EventLoopYield::yieldFor(InitialiseYieldMs);
    if (!self || !m_shown.isCurrent(waiting))
        return; // superseded, or closing
    hacktoUpdateIKImageViewer();
    // The first file of the whole list, which is what the batch hands over.
    load(0);
}

void WindowEditorSingleView::leaveOutHandedOver()
{
    // Kept as it is; the files handed over are not taken in, and the user hears so.
    QStringList names;
    // Only the name is listed, without its folder: /photos/trip/a.jpg appears as a.jpg.
    for (const QString& file : m_shown.declinePending())
        names << QFileInfo(file).fileName();
    showMessage(QStringLiteral("These files were not added to the editor:\n") + names.join(QLatin1Char('\n'))
                + QStringLiteral("\n\nThe changes to the file shown are not saved yet. Hand the files over "
                                 "again once they are saved or discarded."));
}

void WindowEditorSingleView::GetSourceData(QString path)
{
    load(m_shown.slotFor(path));
}

// Makes the slot the current file and shows its rows. start() tells which way to go: a missing
// file ends with a message, cached rows are shown at once, and anything else is read by the worker
// and shown by TimerReady_Action.
void WindowEditorSingleView::load(qint64 slot)
{
    QPointer<WindowEditorSingleView> self(this);
    if (m_shown.busy().closing())
        return;
    // Fetched by slot number for the message and the worker; value() gives an empty path for a
    // slot outside the list instead of failing.
    const QString path = m_shown.files().value(slot);
    const ShownFile::Start start = m_shown.start(slot);
    // Read after start(), so it is the number of this load. A later load changes the current
    // number, and that is how the wait below learns that it has been overtaken.
    const quint64 load = m_shown.currentLoad();
    showRows();
    showShownFile();
    switch (start) {
    case ShownFile::Start::Missing:
        showMessage(QStringLiteral("Cannot find file ") + path);
        return;
    case ShownFile::Start::Cached:
        ++m_cachedLoads;
        // The same steps as in TimerReady_Action, since cached rows need no worker and no timer.
        m_commands->rowsArrived();
        m_list->startAtFirstRow();
        show();
        // A load overtaken while it waited returns without hiding the wheel, so the cached one
        // that replaced it has to do so.
        m_wheel->hide();
        setGPSPositiononMapView();
        if (m_shown.rows().nothingPassesFilter())
            showMessage(m_shown.rows().noMetadataMessage());
        return;
    case ShownFile::Start::Read:
        break;
    }
    try {
        m_wheel->show();
        // Taken once for the read, so the worker and the commands' readsMediaInfo use the same
        // value.
        m_includeMediaInfoData = Settings::current().showMediaInfoData;
        m_browser->scheduleRelayout(RelayoutDelayMs);
        // A read still running belongs to a load this one supersedes: its tool is stopped and
        // its rows will be dropped.
        m_worker->stop();
        // Yields at least once and then until the earlier read has ended, because the same worker
        // is started again below. If that read needs 300 ms more, the loop runs twice, about 500
        // ms. After each step the user may have closed the window or chosen another file, so both
        // are tested before anything else is touched.
        do {
            EventLoopYield::yieldFor(ReadYieldMs);
            if (!self || !m_shown.isCurrent(load))
                return; // superseded, or closing
        } while (m_worker->isRunning());

        ++m_freshReads;
        // Emptied only after the old read has ended, so nothing it left behind can pass for the
        // new file's rows.
        m_pending = Pending();
        m_timerReady.start();
        if (m_worker->start(path, m_includeMediaInfoData, slot, m_shown.rows().policy(), load)) {
            m_shown.readStarted(load);
        } else {
            // The worker did not start, so the timer would wait for nothing; the load is given up
            // and the wheel hidden again.
            m_timerReady.stop();
            m_shown.abandon(load);
            m_wheel->hide();
        }
    } catch (...) {
        // Nothing is saved from a load that failed on the way; the window stays usable.
        if (self) {
            m_shown.abandon(load);
            m_wheel->hide();
        }
    }
}

// Keeps a reading for the timer and drops it when the read was stopped or another load has become
// current. No row changes here.
void WindowEditorSingleView::readFinished(quint64 load, const EditorReading::Result& result)
{
    if (result.stopped || !m_shown.isCurrent(load))
        return;
    m_pending.present = true;
    // The number is stored with the rows, because another load can become current between this
    // call and the timer's next tick.
    m_pending.load = load;
    m_pending.nodes = result.nodes;
    m_pending.gps = result.gps;
    m_pending.failureText = result.failureText;
}

// Puts a parked reading on show once the worker has ended. Until then each tick returns at once
// and the timer goes on.
void WindowEditorSingleView::TimerReady_Action()
{
    if (m_worker->isRunning())
        return;
    m_timerReady.stop();
    if (!m_pending.present)
        return;
    // Moved out and reset first, so no later tick can apply the same reading again.
    Pending pending = std::move(m_pending);
    m_pending = Pending();
    // takeOver gets the number stored with the reading and may refuse it; the list and the window
    // then stay as they are.
    if (!m_shown.takeOver(pending.load, pending.nodes, pending.gps, pending.failureText.isEmpty()))
        return;
    m_commands->rowsArrived();
    m_list->startAtFirstRow();
    show();
    m_wheel->hide();
    setGPSPositiononMapView();
    showShownFile();
    // Shown last, when the rows and the file pane already stand, so the user sees what the message
    // is about.
    if (!pending.failureText.isEmpty())
        showMessage(pending.failureText);
}

// Leads a choice in the browser to load(), but only after unsaved changes are settled. An index of
// -1, or one at or past the number of files taken in, is ignored. If the switch is refused, the
// highlight goes back to the file still shown.
void WindowEditorSingleView::IKImageBrowserViewControlMBS1_selectionDidChange(int index)
{
    if (m_shown.busy().closing() || index < 0 || index >= m_shown.takenIn())
        return;
    QPointer<WindowEditorSingleView> self(this);
    // Used both for an immediate refusal and as a later callback, hence the guarded pointer
    // instead of this.
    const auto stay = [self] {
        // The file shown stays, and so does its thumbnail's highlight.
        if (self)
            self->m_browser->setSelectionIndex(static_cast<int>(self->m_shown.index()));
    };
    if (!m_shown.busy().mayRunNow(EditorBusy::Command::Switch)) {
        stay();
        return;
    }
    m_commands->settleUnsavedChanges(
        [self, index] {
            // Tested a second time, because settling the changes may take a while and a save or
            // the closing may have begun in between.
            if (self && self->m_shown.busy().mayRunNow(EditorBusy::Command::Switch))
                self->load(index);
        },
        stay);
}

void WindowEditorSingleView::closeEvent(QCloseEvent* event)
{
    // mayClose runs the closing steps through the callback, and its answer becomes the event's:
    // when it is false the window stays open.
    event->setAccepted(m_commands->mayClose([this] { return Event_CancelClose(); }));
}

// False keeps the window open, true lets it go. After the changes are settled, the read is
// stopped, the window hidden and released from s_window, then the temporary pictures are removed,
// the rows forgotten and the object deleted, in that order.
bool WindowEditorSingleView::Event_CancelClose()
{
    QPointer<WindowEditorSingleView> self(this);
    if (!m_commands->settleBeforeClosing())
        return false;
    // Settling can involve the user and let events run; if the window was deleted meanwhile, there
    // is nothing left to close.
    if (!self)
        return true;
    // The child is killed and the worker waited for before any row goes.
    stopReading();
    // Stopped along with the worker, so no tick during the wait below can take over a reading and
    // call show() again on the closing window.
    m_timerReady.stop();
    hide();
    // The next use of the accessor makes a new window, even while this one finishes closing.
    s_window.letGo(this);
    EventLoopYield::yieldFor(CloseYieldMs);
    if (!self)
        return true;
    // Only the pictures the import put in the private temporary folder go.
    // (A picture whose slot a save's copy took over is among them.)
    GlobalMethodes::DeleteAllTempImageFiles(m_shown.filesForRemoval());
    // Comes after the removal of the pictures, which still needs the list of files held in
    // m_shown.
    m_shown.forget();
    // Left to the event loop, because closeEvent and mayClose have yet to return into this object.
    deleteLater();
    return true;
}
