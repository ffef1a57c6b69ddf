/*
 * Runs a window that reads one file on a worker and edits its metadata rows. GetSourceData starts
 * the worker and a polling timer, readFinished parks the reading in m_pending, and
 * TimerReady_Action moves it into m_shown, fills the list and shows the window. Editing goes
 * through m_commands, which works on m_shown and calls back through the functions set in the
 * constructor. The controls must exist before Event_Open, which builds the tool bar and the tab
 * order around them. Closing stops the read first and deletes the window last.
 */
#include "editor/per_file/WindowEditorMulti.h"

#include "app/GlobalMethodes.h"
#include "app/MainMenuBar.h"
#include "app/Settings.h"
#include "batch/TempImageFiles.h"
#include "editor/DateText.h"
#include "editor/EditorCommands.h"
#include "editor/EditorListView.h"
#include "editor/EditorRowDelegate.h"
#include "editor/EditorRowModel.h"
#include "editor/EditorWindowFrame.h"
#include "editor/ReadingWorker.h"
#include "editor/myPopupButton.h"
#include "editor/mySearchField.h"
#include "editor/per_file/EditorMultiServices.h"
#include "info/GPSMapPane.h"
#include "info/SingleViewCanvas.h"
#include "info/SingleViewLayout.h"
#include "info/SingleViewPaint.h"
#include "platform/EventLoopYield.h"
#include "platform/ProgressWheel.h"
#include "platform/MapView.h"
#include "platform/TabOrder.h"
#include "platform/KnownFolders.h"
#include "platform/interfaceKit.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace SingleViewLayout;

namespace {

constexpr QSize OpeningSize(1050, 714);
constexpr QSize MinimumSize(650, 400);
// TimerReady_Action looks at this interval whether the worker has ended, so a finished reading can
// wait up to half a second before its rows appear.
constexpr int HandOverPeriodMs = 500;
constexpr int CloseYieldMs = 25;

} // namespace

QPointer<WindowEditorMulti> WindowEditorMulti::activeWindow()
{
    // The index is checked at both ends before it is used: with three windows 0 to 2 are accepted,
    // while -1 or 3 gives a null pointer instead of a read outside the list.
    const qint64 index = GlobalMethodes::SelectedInformationWindow;
    if (index < 0 || index >= GlobalMethodes::InformationWindow.size())
        return {};
    return GlobalMethodes::InformationWindow.at(index);
}

void WindowEditorMulti::setMessageSink(MessageSink sink)
{
    // The sink is static, so installing one redirects the notices of every per-file editor window
    // at once.
    s_messages.setSink(std::move(sink));
}

void WindowEditorMulti::showMessage(const QString& text)
{
    s_messages.show(text);
}

WindowEditorMulti::WindowEditorMulti() : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("WindowEditorMulti"));
    setAccessibleName(QStringLiteral("Editor"));
    // Qt shows its modified mark in place of [*] while setWindowModified is on; without the
    // placeholder the mark could not appear in the title.
    setWindowTitle(QStringLiteral("Editor[*]"));
    // Qt must not delete the window on close by itself: Event_CancelClose does that with
    // deleteLater, after the worker has ended.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Close Window (Ctrl+W) closes this window, asking first like the close button.
    QMenuBar* bar = MainMenuBar::instance()->createMenuBar(this, MainMenuBar::CloseWindow::ClosesWindow);
    layout->setMenuBar(bar);
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("content"));
    layout->addWidget(m_content);
    const int barHeight = bar->sizeHint().height();
    // The design sizes describe the area below the menu bar, so the bar's height is added. With a
    // bar of 22 the window opens at 1050 x 736 and cannot shrink below 650 x 422.
    resize(OpeningSize.width(), OpeningSize.height() + barHeight);
    setMinimumSize(MinimumSize.width(), MinimumSize.height() + barHeight);
    setMaximumSize(32000, 32000);
    // Sized by hand rather than left to the layout, so the controls placed next start from the
    // area their rectangles were drawn for.
    m_content->resize(OpeningSize);
    m_frame = new EditorWindowFrame(m_content, OpeningSize);

    // The callbacks capture this, which is sound because m_commands belongs to the window.
    // m_listModel and the map are made later, in buildControls, so a callback run before that
    // would find null pointers.
    EditorCommands::Window window;
    window.widget = this;
    window.listRebuilt = [this] { m_listModel->rebuilt(); };
    window.showMessage = [](const QString& text) { showMessage(text); };
    window.mapChanged = [this] { setGPSPositiononMapView(); };
    window.stateChanged = [this] { showShownFile(); };
    window.readsMediaInfo = [this] { return m_includeMediaInfoData; };
    m_commands = std::make_unique<EditorCommands>(m_shown, std::move(window));

    // Made before Event_Open, which hands the same action to the tool bar.
    m_saveAction = new QAction(QStringLiteral("Save Changes"), this);
    m_saveAction->setObjectName(QStringLiteral("Save"));
    m_saveAction->setShortcut(QKeySequence::Save);
    // Limited to its own window: with several editors open, the shortcut saves the one the user is
    // in.
    m_saveAction->setShortcutContext(Qt::WindowShortcut);
    addAction(m_saveAction);
    connect(m_saveAction, &QAction::triggered, this, &WindowEditorMulti::Save);

    // The order matters: the frame is given controls that buildControls makes, and Event_Open uses
    // the list, the map, the button and the save action.
    buildControls();
    m_frame->setWheel(m_wheel, m_list);
    m_frame->setFilePane(m_labelName, m_labelSize, m_thumbnail);
    Event_Open();

    m_timerReady.setInterval(HandOverPeriodMs);
    connect(&m_timerReady, &QTimer::timeout, this, &WindowEditorMulti::TimerReady_Action);
    connect(m_worker, &ReadingWorker::finished, this, &WindowEditorMulti::readFinished);
    connect(m_listModel, &EditorRowModel::edited, this, [this] { setWindowModified(m_shown.rows().hasUnsavedChanges()); });
}

WindowEditorMulti::~WindowEditorMulti()
{
    // A window destroyed while shown hides itself only in QWidget's destructor, after the rows
    // are gone; a value being typed then ends by asking the list for its row. Hidden here, the
    // cell editor ends while everything it asks for is alive.
    hide();
    m_shown.close();
    m_timerReady.stop();
    // The worker is a child object and goes only in the base class destructor, after this class's
    // members. Waiting here makes sure no read is still running by then.
    if (m_worker->isRunning()) {
        m_worker->stop();
        m_worker->waitForFinished();
    }
}

void WindowEditorMulti::place(QWidget* control, const QRect& rect, int locks)
{
    m_frame->place(control, rect, locks);
}

QImage WindowEditorMulti::thumbnailForShowing() const
{
    return m_frame->picture();
}

bool WindowEditorMulti::threadIsRunning() const
{
    return m_worker->isRunning();
}

// Visible controls are handed to place() with their rectangle in the 1050 x 714 design and the
// edges they are locked to. The list, for example, covers y from 57 to 57 + 657 = 714, the bottom
// of the content area.
void WindowEditorMulti::buildControls()
{
    const int TR = LockTop | LockRight;

    m_panel = new SingleViewCanvas(QStringLiteral("Canvas1"), m_content);
    m_panel->setAccessibleName(QStringLiteral("File details"));
    m_panel->onPaint = [this](QPainter& p) { SingleViewPaint::paneBackground(p, m_panel->size(), paintsDark()); };
    // It fills all of itself: the window's own background beneath it would be painted for nothing.
    m_panel->setAttribute(Qt::WA_OpaquePaintEvent);
    // One point wider than the room right of the list, as the window was drawn.
    place(m_panel, {750, 0, 301, 714}, LockTop | LockBottom | LockRight);

    m_setGps = new QPushButton(QStringLiteral("Set GPS"), m_content);
    m_setGps->setObjectName(QStringLiteral("PushButton1"));
    m_setGps->setAccessibleName(QStringLiteral("Set GPS"));
    place(m_setGps, {853, 674, 94, 20}, LockBottom | LockRight);

    m_list = new EditorListView(m_content);
    m_list->setObjectName(QStringLiteral("cocoaListbox"));
    m_list->setAccessibleName(QStringLiteral("Metadata"));
    // The grid-line choice is taken once, as the list opens.
    m_list->rowDelegate()->setDottedLines(Settings::current().showHorizontalDottedLines);
    // Unlike the dotted lines, the edit colour is read from the settings whenever the list asks
    // the rule, so a changed setting counts without reopening the window.
    m_list->setColourRule([this](bool& highlightEdited, bool& dark) {
        highlightEdited = Settings::current().ChangeColorWhenEdited;
        dark = paintsDark();
    });
    // The model reads m_shown through this pointer and does not own it. After the rows are
    // replaced it has to be told with rebuilt(), and after changes within them with refreshAll().
    m_listModel = new EditorRowModel(&m_shown, m_list);
    m_list->setModel(m_listModel);
    // Below the tool bar, which here is a bar of its own rather than a see-through title area.
    place(m_list, {0, 57, 751, 657}, LockLeft | LockTop | LockRight | LockBottom);

    m_wheel = new ProgressWheel(m_content);
    m_wheel->setObjectName(QStringLiteral("ProgressWheel1"));
    m_wheel->setAccessibleName(QStringLiteral("Reading metadata"));
    // The wheel gets only a size here and no place(): the frame positions it, from setWheel and
    // centreWheel.
    m_wheel->resize(47, 45);
    m_wheel->hide();

    m_worker = new ReadingWorker(this);
    m_worker->setObjectName(QStringLiteral("ThreadCalculate"));
    m_timerReady.setObjectName(QStringLiteral("TimerReady"));

    m_map = new GPSMapPane(m_content);
    m_map->setObjectName(QStringLiteral("PagePanelMAPVIEW"));
    m_map->setAccessibleName(QStringLiteral("Map"));
    m_map->setFixedSize(300, 272);
    place(m_map, {750, 394, 300, 272}, TR);

    m_thumbnail = new SingleViewCanvas(QStringLiteral("CanvasThumbnail"), m_content);
    m_thumbnail->setAccessibleName(QStringLiteral("Picture"));
    m_thumbnail->onPaint = [this](QPainter& p) {
        SingleViewPaint::thumbnail(p, m_thumbnail->size(), m_frame->picture());
    };
    place(m_thumbnail, {774, 69, 256, 256}, TR);

    m_labelName = new QLabel(m_content);
    m_labelName->setObjectName(QStringLiteral("LabelShowFilename"));
    m_labelName->setAccessibleName(QStringLiteral("File name"));
    m_labelName->setAlignment(Qt::AlignCenter);
    place(m_labelName, {774, 329, 256, 20}, TR);

    m_labelSize = new QLabel(m_content);
    m_labelSize->setObjectName(QStringLiteral("LabelShowFileSize"));
    m_labelSize->setAccessibleName(QStringLiteral("File size"));
    m_labelSize->setAlignment(Qt::AlignCenter);
    place(m_labelSize, {774, 346, 256, 20}, TR);

    // The button lies on the panel, and the wheel turns over the list.
    m_setGps->raise();
    m_wheel->raise();

    connect(m_setGps, &QPushButton::clicked, this, &WindowEditorMulti::PushButton1_Action);
    connect(m_list, &EditorListView::dateButtonClicked, this, &WindowEditorMulti::CanvasClock_Action);
    connect(m_list, &EditorListView::dateFormatRejected, this, [] { showMessage(DateText::formatMessage()); });
}

// Runs once, at the end of the constructor, since it relies on the controls and the save action
// being there.
void WindowEditorMulti::Event_Open()
{
    m_appearanceMode = Settings::current().appearanceMode;
    // Mode 1 asks for the dark look outright and mode 2 takes it from the system; with other
    // values the window's appearance is left alone.
    if (m_appearanceMode == 1 || (m_appearanceMode == 2 && interfaceKit::systemPrefersDark()))
        interfaceKit::setAppearance(this, interfaceKit::NamedAppearance::DarkAqua);
    // The cells lie on the panel's colour.
    QPalette cells = m_list->palette();
    cells.setColor(QPalette::Base, paintsDark() ? QColor(0x20, 0x1C, 0x22) : QColor(Qt::white));
    m_list->setPalette(cells);
    // The new bit is joined to the present mask, so the style bits already set are kept.
    interfaceKit::setStyleMask(this, interfaceKit::styleMask(this) | interfaceKit::FullSizeContentViewMask);
    m_shown.discard();
    // Made once the appearance is set: the pictures are tinted for it.
    EditorToolbar::Handlers handlers;
    handlers.itemAction = [this](const QString& label) { MyNSToolbarItemMBS2_Event_Action(label); };
    handlers.groupChosen = [this](const QString& title) { myPopupButton1_Event_Action(title); };
    handlers.searchEdited = [this](const QString& text) { setSearchText(text); };
    m_toolbarWidget = new EditorToolbar(m_toolbar, m_saveAction, std::move(handlers), m_content);
    // The bar takes y 0 to 57, exactly where the list begins.
    place(m_toolbarWidget, {0, 0, 750, 57}, LockLeft | LockTop | LockRight);
    // Tab reads the window as it is drawn: the tool bar, the list, the right panel. The window
    // opens with the focus in the list.
    QList<QWidget*> order = m_toolbarWidget->tabStops();
    order << m_list << m_map->MapGPSViewer() << m_setGps;
    TabOrder::chain(order);
    m_list->setFocus(Qt::OtherFocusReason);
    Event_Resizing();
}

// The mode is the one taken at opening, but the system's preference is asked anew on each call.
bool WindowEditorMulti::paintsDark() const
{
    return SingleViewPaint::isDark(m_appearanceMode, interfaceKit::systemPrefersDark());
}

void WindowEditorMulti::Event_Resizing()
{
    m_frame->centreWheel();
}

void WindowEditorMulti::InitialiseEditWindow(QString path)
{
    GetSourceData(path);
}

// Brings the frame, the tool bar, the list and the modified mark in line with m_shown. It runs
// after a load and whenever the commands report a changed state, so it must be fit to be repeated.
void WindowEditorMulti::showShownFile()
{
    // Every window is titled "Editor"; assistive tools tell them apart by their file.
    if (m_frame->showFile(m_shown.path()))
        setAccessibleDescription(QDir::toNativeSeparators(m_shown.path()));
    m_toolbarWidget->showRemoveMode(m_shown.rows().showDeleteCheckBox);
    m_listModel->refreshAll();
    setWindowModified(m_shown.rows().hasUnsavedChanges());
}

// Starts the window's single read. A call after a file has been taken in, or while closing,
// returns without touching the rows. Nothing here calls show(): the window stays hidden until
// TimerReady_Action has the rows, and for a missing file only the message appears.
void WindowEditorMulti::GetSourceData(QString path)
{
    if (m_shown.busy().closing() || m_shown.takenIn() > 0)
        return; // one file per window, read once
    m_shown.showOnly(path);
    if (m_shown.start(0) == ShownFile::Start::Missing) {
        showMessage(QStringLiteral("Cannot find file ") + path);
        return;
    }
    // Set only for a file directly in the private temporary folder, because closing passes this
    // path to DeleteTempImageFile. Any other file leaves it empty, so the user's own file is not
    // named for deletion.
    m_activeFile = KnownFolders::liesDirectlyInPrivateTemporary(path) ? path : QString();
    showShownFile();
    // Taken once per load, so the worker and the commands' readsMediaInfo go by the same value
    // even if the setting changes meanwhile.
    m_includeMediaInfoData = Settings::current().showMediaInfoData;
    // The number marks this read; readFinished compares it with the current load and drops a
    // result that no longer belongs.
    const quint64 load = m_shown.currentLoad();
    m_wheel->show();
    m_pending = Pending();
    // The timer repeats until the worker has ended. A read of 1200 ms is still running at the
    // ticks at 500 and 1000 ms and is taken over at about 1500 ms.
    m_timerReady.start();
    if (m_worker->start(path, m_includeMediaInfoData, 0, m_shown.rows().policy(), load)) {
        m_shown.readStarted(load);
    } else {
        // With no worker started there is nothing to wait for, so the timer, the wheel and the
        // load begun above are all undone.
        m_timerReady.stop();
        m_wheel->hide();
        m_shown.abandon(load);
    }
    m_listModel->rebuilt();
}

// Only stores the reading; the list is not touched until the timer's next tick. A stopped or
// outdated read leaves m_pending.present false, which TimerReady_Action treats as a load without
// result.
void WindowEditorMulti::readFinished(quint64 load, const EditorReading::Result& result)
{
    if (result.stopped || !m_shown.isCurrent(load))
        return;
    m_pending.present = true;
    m_pending.nodes = result.nodes;
    m_pending.gps = result.gps;
    m_pending.failureText = result.failureText;
}

void WindowEditorMulti::TimerReady_Action()
{
    if (m_worker->isRunning())
        return;
    m_timerReady.stop();
    m_wheel->hide();
    const quint64 load = m_shown.currentLoad();
    // The worker ended without a usable result: the load is given up, and the method ends before
    // show().
    if (!m_pending.present) {
        m_shown.abandon(load);
        return;
    }
    // Emptied before the calls below, so the same reading cannot be applied twice if one of them
    // lets further events run.
    Pending pending = std::move(m_pending);
    m_pending = Pending();
    // A reading with a failure text is taken over as well, but the last argument is then false.
    m_shown.takeOver(load, pending.nodes, pending.gps, pending.failureText.isEmpty());
    m_commands->rowsArrived();
    m_list->startAtFirstRow();
    show();
    setGPSPositiononMapView();
    showShownFile();
    // Comes last, so the message appears over a window that already shows its rows.
    if (!pending.failureText.isEmpty())
        showMessage(pending.failureText);
}

void WindowEditorMulti::setGPSPositiononMapView()
{
    // The pane keeps its reading of the texts in them (a position split, degree marks gone).
    GpsTexts texts = m_shown.rows().gps;
    // The pane gets a local copy it may rewrite; takeMapReading then carries the rewritten texts
    // back into m_shown.
    m_map->setGPSPositiononMapView(texts);
    m_shown.takeMapReading(texts);
}

void WindowEditorMulti::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Qt sends this event when the window gains and when it loses activation. Only gaining counts,
    // so SelectedInformationWindow goes on naming the last editor used while a window of another
    // kind is in front.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

void WindowEditorMulti::Event_Activate()
{
    GlobalMethodes::SelectedInformationWindow = WindowID;
}

void WindowEditorMulti::closeEvent(QCloseEvent* event)
{
    // The closing steps go to mayClose as a callback, and its answer decides the event: one that
    // is not accepted keeps the window open.
    event->setAccepted(m_commands->mayClose([this] { return Event_CancelClose(); }));
}

// False keeps the window open, true lets it go. The worker is stopped before the temporary picture
// is deleted, since it may still be reading that file, and the window object itself goes last.
bool WindowEditorMulti::Event_CancelClose()
{
    QPointer<WindowEditorMulti> self(this);
    if (!m_commands->settleBeforeClosing())
        return false;
    // Settling may involve the user and let events run, in which the window can be deleted. The
    // guarded pointer is then null, and no member may be touched any more.
    if (!self)
        return true;
    // The child is killed and the worker waited for before the window goes.
    m_timerReady.stop();
    if (m_worker->isRunning()) {
        m_worker->stop();
        m_worker->waitForFinished();
    }
    hide();
    GlobalMethodes::DeleteTempImageFile(m_activeFile);
    EventLoopYield::yieldFor(CloseYieldMs);
    if (!self)
        return true;
    // closeEvent is still on the call stack here, so the deletion is left to the event loop
    // instead of being done at once.
    deleteLater();
    return true;
}

void WindowEditorMulti::Save()
{
    m_commands->Save();
}

void WindowEditorMulti::doSearch()
{
    m_commands->doSearch();
}

void WindowEditorMulti::setSearchText(const QString& text)
{
    m_commands->setSearchText(text);
}

QString WindowEditorMulti::searchText() const
{
    return m_commands->searchText;
}

void WindowEditorMulti::setGroupFilter(const QString& filter)
{
    m_commands->setGroupFilter(filter);
}

void WindowEditorMulti::setRemoveMode(bool on)
{
    // Refused or not, the item shows what remove mode is.
    if (!m_commands->setRemoveMode(on))
        showShownFile();
}

void WindowEditorMulti::updateCellsForCheckbox()
{
    m_commands->updateCellsForCheckbox();
}

void WindowEditorMulti::AddGPSMetadata(QString latitude, QString longitude, QString latitudeRef, QString longitudeRef)
{
    m_commands->AddGPSMetadata(latitude, longitude, latitudeRef, longitudeRef);
}

void WindowEditorMulti::AddUserMetadata()
{
    m_commands->AddUserMetadata();
}

void WindowEditorMulti::MyNSToolbarItemMBS2_Event_Action(const QString& label)
{
    switch (MyNSToolbarItemMBS1::commandForLabel(label)) {
    case MyNSToolbarItemMBS1::Command::Save:
        Save();
        break;
    case MyNSToolbarItemMBS1::Command::RemoveMode:
        // The item is a toggle: it asks for the opposite of the mode the rows are in.
        setRemoveMode(!m_shown.rows().showDeleteCheckBox);
        break;
    case MyNSToolbarItemMBS1::Command::Add:
        AddUserMetadata();
        break;
    case MyNSToolbarItemMBS1::Command::None:
        break;
    }
}

void WindowEditorMulti::myPopupButton1_Event_Action(const QString& title)
{
    if (m_commands->setGroupFilter(title)) {
        // A new group starts with an empty search; clearing it this way keeps the emptied field
        // from starting a search of its own.
        m_toolbarWidget->searchField()->clearWithoutSearch();
        return;
    }
    // Refused: the pull-down and the search field go on telling what the list shows.
    m_toolbarWidget->popupButton()->setText(m_shown.rows().FilterMetdata);
}

void WindowEditorMulti::PushButton1_Action()
{
    // The test comes first, so without a connection the user gets a message and no GPS window
    // opens.
    if (!EditorMultiServices::current().checkInternet()) {
        showMessage(QStringLiteral("No Internet Connection Found."));
        return;
    }
    // The GPS window answers this window, whichever window is active when it does.
    EditorMultiServices::current().openGpsWindow(QPointer<WindowEditorMulti>(this));
}

void WindowEditorMulti::CanvasClock_Action(int displayedRow)
{
    if (!m_commands->mayPickDate(displayedRow))
        return;
    QPointer<WindowEditorMulti> self(this);
    // Copied before the dialog opens, because the rows may change while it is up.
    const QString value = m_shown.rows().shownRow(displayedRow).node->Value;
    const EditorSingleViewServices::DatePick pick = EditorMultiServices::current().pickDate(this, value);
    if (!self)
        return;
    // When the date is not taken, the cells are refreshed so they show what the rows still hold.
    if (!m_commands->takePickedDate(displayedRow, pick.date, pick.addToAllDates))
        m_listModel->refreshAll();
}
