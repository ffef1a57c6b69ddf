/*
 * Shows the metadata, picture, name, size and map position of one file in a window that stays
 * hidden until its rows have been read. The constructor builds the controls; InitialiseEditWindow
 * then passes the path to GetSourceData, which starts decoding the picture on a worker thread,
 * takes the rows from a read-ahead or the reader, and fills the list before show(). Nodes keeps
 * the rows as read, while NodesDisplayed holds what the list shows and is rebuilt from Nodes at
 * each search. Closing also passes an imported temporary picture on for deletion.
 */
#include "info/WindowInfo.h"

#include "app/App.h"
#include "app/Settings.h"
#include "batch/SizeText.h"
#include "batch/TempImageFiles.h"
#include "batch/Thumbnail.h"
#include "info/GPSMapPane.h"
#include "info/InfoAppearance.h"
#include "info/InfoCanvas.h"
#include "info/InfoListView.h"
#include "info/InfoRowModel.h"
#include "info/ListingReadAhead.h"
#include "info/ListingReader.h"
#include "info/TagSearch.h"
#include "info/WindowInfoLayout.h"
#include "platform/PlatformThumbnailer.h"
#include "platform/KnownFolders.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QtConcurrent>

namespace {

constexpr int kThumbnailSize = 1024;

QLabel* makeLabel(QWidget* parent, const QString& objectName)
{
    // This text stands until GetSourceData replaces it with the file's name or size.
    auto* label = new QLabel(QStringLiteral("Untitled"), parent);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignCenter);
    label->setFocusPolicy(Qt::NoFocus);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

} // namespace

// Returns a reference to one function-local static, so assigning through it replaces the handler
// for all windows of this class at once.
std::function<void(const QString&)>& WindowInfo::messageHandler()
{
    static std::function<void(const QString&)> handler = [](const QString& text) {
        QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(), text, QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText); // it names the file, whose name is no markup
        box.exec();
    };
    return handler;
}

WindowInfo::WindowInfo(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("WindowInfo"));
    setWindowTitle(QStringLiteral("Information"));
    setAccessibleName(QStringLiteral("Information"));
    setMinimumSize(WindowInfoLayout::MinimumSize);
    setMaximumSize(WindowInfoLayout::MaximumSize);
    resize(WindowInfoLayout::DesignSize);

    // Made in this order so the right column's background lies beneath the rest.
    m_canvas1 = new InfoCanvas(this);
    m_canvas1->setObjectName(QStringLiteral("Canvas1"));
    m_canvas1->setAccessibleName(QStringLiteral("Canvas1"));
    m_canvas1->onPaint = [this](QPainter& g) { Canvas1_Paint(g); };
    // It fills all of itself: the window's own background beneath it would be painted for nothing.
    m_canvas1->setAttribute(Qt::WA_OpaquePaintEvent);

    m_model = new InfoRowModel(this);
    m_list = new InfoListView(this);
    m_list->setObjectName(QStringLiteral("cocoaListbox"));
    m_list->setAccessibleName(QStringLiteral("Metadata"));
    m_list->setModel(m_model);

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("SearchField1"));
    m_search->setAccessibleName(QStringLiteral("Search"));
    m_search->setClearButtonEnabled(true);
    connect(m_search, &QLineEdit::textChanged, this, &WindowInfo::SearchField1_TextChanged);

    m_mapPane = new GPSMapPane(this);
    m_mapPane->setObjectName(QStringLiteral("GPSMapPane"));

    m_thumbnail = new InfoCanvas(this);
    m_thumbnail->setObjectName(QStringLiteral("CanvasThumbnail"));
    m_thumbnail->setAccessibleName(QStringLiteral("CanvasThumbnail"));
    m_thumbnail->onPaint = [this](QPainter& g) { CanvasThumbnail_Paint(g); };

    m_fileName = makeLabel(this, QStringLiteral("LabelShowFilename"));
    m_fileName->setTextFormat(Qt::PlainText); // a file's name may hold "<"; it is never markup
    m_fileSize = makeLabel(this, QStringLiteral("LabelShowFileSize"));

    setTabOrder(m_list, m_search);
    setTabOrder(m_search, m_mapPane);

    // The watcher belongs to the GUI thread, so this slot runs there, and result() does not block
    // because the future has already finished.
    connect(&m_thumbnailWatcher, &QFutureWatcher<QImage>::finished, this, [this] {
        thumbnailForShowing = m_thumbnailWatcher.result();
        // No image in the file: its type's icon, which only the GUI thread may look up.
        if (thumbnailForShowing.isNull())
            thumbnailForShowing = GlobalMethodes::getFileIcon(sourceFileString, kThumbnailSize);
        // Raised for the fallback icon as well: it means the decoding has ended, not that the file
        // held a picture.
        m_thumbnailReady = true;
        m_thumbnail->update();
    });

    // Qt puts off the resize event of a hidden widget until it is shown, so the resize() above
    // places nothing yet. The controls get their first places here, once all of them exist.
    placeControls();
    Event_Open();
}

WindowInfo::~WindowInfo()
{
    // The watcher is a member and outlives this destructor's body, so its finished signal is cut
    // off before the members that the slot writes to go away. A decode still running needs nothing
    // from the window: its lambda captured only a copy of the path.
    m_thumbnailWatcher.disconnect(this);
}

QStackedWidget* WindowInfo::PagePanelMAPVIEW() const
{
    return m_mapPane->PagePanelMAPVIEW();
}

MapView* WindowInfo::MapGPSViewer() const
{
    return m_mapPane->MapGPSViewer();
}

GPSPlaceholderCanvas* WindowInfo::Canvas3() const
{
    return m_mapPane->Canvas3();
}

void WindowInfo::Event_Open()
{
    // The appearance is decided once, when the window opens; the right column re-reads the
    // setting at every paint.
    InfoAppearance::applyWhenOpened(this, Settings::current().appearanceMode);
}

void WindowInfo::InitialiseEditWindow(const QString& path)
{
    GetSourceData(path);
}

// Order matters here: name, size and picture are started first because they need no tool, then the
// rows are fetched, and only a successful read reaches show().
void WindowInfo::GetSourceData(const QString& path)
{
    const QFileInfo file(path);
    if (path.isEmpty() || !file.exists()) {
        messageHandler()(QStringLiteral("Cannot find file ") + path);
        return;
    }
    // Set only for a file directly in the private temporary folder; for any other path it is
    // empty, and closeEvent then has no file name to pass on for deletion.
    activeFile = KnownFolders::liesDirectlyInPrivateTemporary(path) ? path : QString();
    sourceFileString = path;

    // The picture is decoded off the GUI thread, at its shown size, while ExifTool runs; it
    // paints when it arrives.
    m_thumbnailWatcher.setFuture(
        QtConcurrent::run([path] { return PlatformThumbnailer::standard().pictureOf(path, kThumbnailSize); }));
    m_fileName->setText(file.fileName());
    // The size is clamped at 0 before the cast, since a negative qint64 would turn into a huge
    // unsigned number.
    m_fileSize->setText(GlobalMethodes::ConvertToMB(static_cast<quint64>(qMax<qint64>(0, file.size()))));

    // Other events can run while the rows are fetched, and one of them may delete this window.
    // Members may be touched again only after self has been tested, which is done after each of
    // the two ways of getting a reading.
    QPointer<WindowInfo> self(this);
    // The pointer is cleared as it is taken, so it serves one load only. The read-ahead need not
    // live longer than InitialiseEditWindow, and a later load must not find a stale pointer.
    ListingReadAhead* readAhead = std::exchange(m_readAhead, nullptr);
    std::optional<ListingReader::Reading> ready =
        readAhead ? readAhead->take(path, Settings::current().showMediaInfoData) : std::nullopt;
    if (!self)
        return;
    // The reader runs only when the read-ahead was not set or had nothing for this path.
    ListingReader::Reading reading =
        ready ? std::move(*ready) : ListingReader::read(path, ToolRunner::Manner::Yielding);
    if (!self)
        return;
    if (!reading.exifToolStarted) {
        // An empty window would look like a file without metadata; say why instead (a missing
        // ExifTool has already been reported once by the tool locator).
        if (!reading.failureText.isEmpty())
            messageHandler()(reading.failureText);
        // Leaves before show(), so a window that was still hidden stays hidden.
        return;
    }

    Nodes = std::move(reading.nodes);
    gpsTexts = reading.gps;
    // Loading shows every row, headings without rows included; only a search drops those.
    NodesDisplayed.clear();
    NodesDisplayed.reserve(Nodes.size());
    for (const ExifDataNodesPtr& row : std::as_const(Nodes)) {
        // The lists hold shared pointers, so a new node is made for each row; resetting FotoNummer
        // on the original would change Nodes as well.
        ExifDataNodesPtr copy = std::make_shared<ExifDataNodes>(*row);
        copy->FotoNummer = 0;
        NodesDisplayed.append(copy);
    }
    m_model->setRows(NodesDisplayed);

    show();
    setGPSPositiononMapView();
}

void WindowInfo::setGPSPositiononMapView()
{
    m_mapPane->setGPSPositiononMapView(gpsTexts);
}

void WindowInfo::SearchField1_TextChanged(const QString& text)
{
    // Searches Nodes rather than the rows on show, so shortening the text brings back rows that a
    // longer text had dropped.
    NodesDisplayed = TagSearch::doSearch(Nodes, text);
    m_model->setRows(NodesDisplayed);
}

void WindowInfo::Canvas1_Paint(QPainter& g)
{
    const bool dark = InfoAppearance::showsDark(this, Settings::current().appearanceMode);
    g.fillRect(QRect(0, 0, m_canvas1->width(), m_canvas1->height()),
               dark ? InfoAppearance::ColumnDark : InfoAppearance::ColumnLight);
}

void WindowInfo::CanvasThumbnail_Paint(QPainter& g)
{
    // The image is null until the worker has delivered, and the panel is left unpainted for that
    // time.
    if (thumbnailForShowing.isNull())
        return;
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.drawImage(WindowInfoLayout::thumbnailRect(thumbnailForShowing.size(), m_thumbnail->size()),
                thumbnailForShowing, QRectF(thumbnailForShowing.rect()));
}

void WindowInfo::closeEvent(QCloseEvent* event)
{
    // Hidden first, so the window is off the screen while the file is deleted and pending events
    // are run.
    hide();
    GlobalMethodes::DeleteTempImageFile(activeFile);
    App::DoEvents(25);
    event->accept();
}

void WindowInfo::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeControls();
}

void WindowInfo::placeControls()
{
    const WindowInfoLayout::Placement p = WindowInfoLayout::place(size());
    m_canvas1->setGeometry(p.Canvas1);
    m_list->setGeometry(p.cocoaListbox);
    m_search->setGeometry(p.SearchField1);
    m_mapPane->setGeometry(p.PagePanelMAPVIEW);
    m_thumbnail->setGeometry(p.CanvasThumbnail);
    m_fileName->setGeometry(p.LabelShowFilename);
    m_fileSize->setGeometry(p.LabelShowFileSize);
}
