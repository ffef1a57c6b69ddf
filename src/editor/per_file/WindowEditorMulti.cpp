#include "editor/per_file/WindowEditorMulti.h"

#include "app/GlobalMethodes.h"
#include "app/Settings.h"
#include "batch/SizeText.h"
#include "batch/TempImageFiles.h"
#include "editor/EditorCommands.h"
#include "editor/EditorListView.h"
#include "editor/EditorRowDelegate.h"
#include "editor/EditorRowModel.h"
#include "editor/ReadingWorker.h"
#include "info/GPSMapPane.h"
#include "info/PictureLoader.h"
#include "info/SingleViewCanvas.h"
#include "info/SingleViewPaint.h"
#include "platform/ProgressWheel.h"
#include "platform/SpecialFolders.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>

namespace {

constexpr QSize OpeningSize(1051, 714);
constexpr int PanelWidth = 301;
constexpr int HandOverPeriodMs = 500;

} // namespace

QPointer<WindowEditorMulti> WindowEditorMulti::activeWindow()
{
    const qint64 index = GlobalMethodes::SelectedInformationWindow;
    if (index < 0 || index >= GlobalMethodes::InformationWindow.size())
        return {};
    return GlobalMethodes::InformationWindow.at(index);
}

void WindowEditorMulti::setMessageSink(MessageSink sink)
{
    s_messageSink = std::move(sink);
}

void WindowEditorMulti::showMessage(const QString& text)
{
    if (s_messageSink) {
        s_messageSink(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Quorvel"), text, QMessageBox::Ok);
    box.exec();
}

WindowEditorMulti::WindowEditorMulti() : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("WindowEditorMulti"));
    setAccessibleName(QStringLiteral("Editor"));
    setWindowTitle(QStringLiteral("Editor[*]"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(OpeningSize);
    setMinimumSize(700, 500);
    buildControls();

    EditorCommands::Window window;
    window.widget = this;
    window.listRebuilt = [this] { m_listModel->rebuilt(); };
    window.showMessage = [](const QString& text) { showMessage(text); };
    window.mapChanged = [this] { setGPSPositiononMapView(); };
    window.shownFile = [this] { return m_sourceFileString; };
    window.saved = [this](const EditorSave::Result& result) { saved(result); };
    m_commands = std::make_unique<EditorCommands>(m_rows, std::move(window));

    m_saveAction = new QAction(QStringLiteral("Save Changes"), this);
    m_saveAction->setObjectName(QStringLiteral("Save"));
    m_saveAction->setShortcut(QKeySequence::Save);
    m_saveAction->setShortcutContext(Qt::WindowShortcut);
    addAction(m_saveAction);
    connect(m_saveAction, &QAction::triggered, this, &WindowEditorMulti::Save);

    m_timerReady.setInterval(HandOverPeriodMs);
    connect(&m_timerReady, &QTimer::timeout, this, &WindowEditorMulti::TimerReady_Action);
    connect(m_worker, &ReadingWorker::finished, this, &WindowEditorMulti::readFinished);
    connect(m_listModel, &EditorRowModel::edited, this, [this] { setWindowModified(true); });
}

WindowEditorMulti::~WindowEditorMulti()
{
    m_closing = true;
    m_timerReady.stop();
    if (m_worker->isRunning()) {
        m_worker->stop();
        m_worker->waitForFinished();
    }
}

void WindowEditorMulti::buildControls()
{
    const bool dark = QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
    m_list = new EditorListView(this);
    m_list->setObjectName(QStringLiteral("cocoaListbox"));
    m_list->setAccessibleName(QStringLiteral("Metadata"));
    m_list->rowDelegate()->setDottedLines(Settings::current().showHorizontalDottedLines);
    m_listModel = new EditorRowModel(&m_rows, m_list);
    m_list->setModel(m_listModel);

    m_panel = new SingleViewCanvas(QStringLiteral("Canvas1"), this);
    m_panel->setAccessibleName(QStringLiteral("File details"));
    m_panel->onPaint = [this, dark](QPainter& p) { SingleViewPaint::paneBackground(p, m_panel->size(), dark); };

    m_thumbnail = new SingleViewCanvas(QStringLiteral("CanvasThumbnail"), this);
    m_thumbnail->setAccessibleName(QStringLiteral("Picture"));
    m_thumbnail->onPaint = [this](QPainter& p) {
        SingleViewPaint::thumbnail(p, m_thumbnail->size(), m_thumbnailForShowing);
    };
    m_labelName = new QLabel(this);
    m_labelName->setObjectName(QStringLiteral("LabelShowFilename"));
    m_labelName->setAccessibleName(QStringLiteral("File name"));
    m_labelName->setAlignment(Qt::AlignCenter);
    m_labelSize = new QLabel(this);
    m_labelSize->setObjectName(QStringLiteral("LabelShowFileSize"));
    m_labelSize->setAccessibleName(QStringLiteral("File size"));
    m_labelSize->setAlignment(Qt::AlignCenter);

    m_map = new GPSMapPane(this);
    m_map->setObjectName(QStringLiteral("PagePanelMAPVIEW"));
    m_map->setAccessibleName(QStringLiteral("Map"));

    m_wheel = new ProgressWheel(this);
    m_wheel->setObjectName(QStringLiteral("ProgressWheel1"));
    m_wheel->setAccessibleName(QStringLiteral("Reading metadata"));
    m_wheel->resize(47, 45);
    m_wheel->hide();

    m_worker = new ReadingWorker(this);
    m_worker->setObjectName(QStringLiteral("ThreadCalculate"));
    layoutControls();
}

void WindowEditorMulti::layoutControls()
{
    const int w = width();
    const int h = height();
    const int panelLeft = w - PanelWidth;
    m_list->setGeometry(0, 0, panelLeft + 1, h);
    m_panel->setGeometry(panelLeft, 0, PanelWidth, h);
    m_thumbnail->setGeometry(panelLeft + 24, 69, 256, 256);
    m_labelName->setGeometry(panelLeft + 24, 329, 256, 20);
    m_labelSize->setGeometry(panelLeft + 24, 346, 256, 20);
    m_map->setGeometry(panelLeft, 394, 300, 272);
    m_wheel->move(m_list->x() + m_list->width() / 2 - m_wheel->width() / 2,
                  m_list->y() + m_list->height() / 2 - m_wheel->height() / 2);
}

void WindowEditorMulti::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutControls();
}

void WindowEditorMulti::InitialiseEditWindow(QString path)
{
    GetSourceData(path);
}

void WindowEditorMulti::showFile(const QString& path)
{
    const QFileInfo file(path);
    m_sourceFileString = path;
    setWindowTitle(file.fileName() + QStringLiteral("[*]"));
    m_labelName->setText(file.fileName());
    m_labelSize->setText(GlobalMethodes::ConvertToMB(static_cast<quint64>(file.size())));
    m_thumbnailForShowing = QImage();
    m_thumbnail->update();
    PictureLoader::load(this, path, [this, path](const QImage& picture) {
        if (m_sourceFileString != path)
            return;
        m_thumbnailForShowing = picture;
        m_thumbnail->update();
    });
}

void WindowEditorMulti::GetSourceData(QString path)
{
    if (m_closing || !m_rows.Nodes.isEmpty() || m_rows.threadIsRunning)
        return; // one file per window, read once
    if (!QFileInfo(path).isFile()) {
        showMessage(QStringLiteral("Cannot find file ") + path);
        return;
    }
    m_activeFile = SpecialFolders::liesDirectlyInPrivateTemporary(path) ? path : QString();
    showFile(path);
    m_includeMediaInfoData = Settings::current().showMediaInfoData;
    m_load = m_rows.beginLoad(path);
    m_wheel->show();
    m_pending = Pending();
    m_timerReady.start();
    m_rows.threadIsRunning = true;
    if (!m_worker->start(path, m_includeMediaInfoData, 0, m_rows.policy(), m_load)) {
        m_rows.threadIsRunning = false;
        m_timerReady.stop();
        m_wheel->hide();
        m_rows.endLoad(m_load);
    }
    m_rows.NodesDisplayed.clear();
    m_listModel->rebuilt();
}

void WindowEditorMulti::readFinished(quint64 load, const EditorReading::Result& result)
{
    // The flag is cleared on every way out of a read, so the window stays usable.
    m_rows.threadIsRunning = false;
    if (m_closing || result.stopped || load != m_load)
        return;
    m_pending.present = true;
    m_pending.nodes = result.nodes;
    m_pending.gps = result.gps;
    m_pending.failureText = result.failureText;
}

void WindowEditorMulti::TimerReady_Action()
{
    if (m_rows.threadIsRunning)
        return;
    m_timerReady.stop();
    m_wheel->hide();
    m_rows.endLoad(m_load);
    if (!m_pending.present)
        return;
    Pending pending = std::move(m_pending);
    m_pending = Pending();
    m_rows.takeOver(m_load, pending.nodes, pending.gps);
    m_listModel->rebuilt();
    m_rows.firstRun = true;
    show();
    setGPSPositiononMapView();
    if (!pending.failureText.isEmpty())
        showMessage(pending.failureText);
}

void WindowEditorMulti::setGPSPositiononMapView()
{
    m_map->setGPSPositiononMapView(m_rows.gps);
}

void WindowEditorMulti::saved(const EditorSave::Result& result)
{
    if (!result.wroteCopy())
        return;
    // The copy now holds this window's edits: the next save edits it, and the window shows it.
    for (const ExifDataNodesPtr& row : std::as_const(m_rows.Nodes))
        row->FilePath = result.writtenFile;
    showFile(result.writtenFile);
}

void WindowEditorMulti::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

void WindowEditorMulti::Event_Activate()
{
    GlobalMethodes::SelectedInformationWindow = WindowID;
}

void WindowEditorMulti::closeEvent(QCloseEvent* event)
{
    if (m_commands->deferClose()) {
        event->ignore(); // the save closes the window once it is over
        return;
    }
    m_closing = true;
    m_timerReady.stop();
    if (m_worker->isRunning()) {
        m_worker->stop();
        m_worker->waitForFinished();
    }
    m_rows.threadIsRunning = false;
    if (!m_activeFile.isEmpty())
        GlobalMethodes::DeleteTempImageFile(m_activeFile);
    event->accept();
    deleteLater();
}

bool WindowEditorMulti::Save()
{
    if (!m_closing)
        m_commands->Save();
    return false;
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
    m_commands->setRemoveMode(on);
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
