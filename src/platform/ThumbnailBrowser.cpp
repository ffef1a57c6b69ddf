/*
 * Shows a list of files as a grid of thumbnails with one selected, passing files to the model and
 * zoom to the delegate. setFiles() only stores the list; reloadData() hands it to the model, whose
 * reset forgets the last selection. Selection changes arrive in selectionChangedByView(), which
 * tells the user's choices from the program's by m_programmatic and reports only the former.
 * m_lastSelected is the row to restore or to scroll back to.
 */
#include "platform/ThumbnailBrowser.h"

#include "platform/ThumbnailBrowserDelegate.h"
#include "platform/ThumbnailBrowserModel.h"
#include "platform/ThumbnailLoader.h"
#include "platform/ThumbnailZoom.h"

#include <QItemSelectionModel>
#include <QPointer>
#include <QScrollBar>

ThumbnailBrowser::ThumbnailBrowser(QWidget* parent)
    : QListView(parent),
      m_loader(new ThumbnailLoader(256, 64LL * 1024 * 1024, this)),
      m_model(new ThumbnailBrowserModel(m_loader, this)),
      m_delegate(new ThumbnailBrowserDelegate(this))
{
    setAccessibleName(QStringLiteral("Thumbnail browser"));
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    // Items are laid out 500 at a time with the event loop running in between, so a large folder
    // does not freeze the window.
    setLayoutMode(QListView::Batched);
    setBatchSize(500);
    // Every cell has the zoom's size, so laying out thousands of files measures one.
    setUniformItemSizes(true);
    setSpacing(2);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setAcceptDrops(false);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::NoFrame);
    // The sidebar behind shows through.
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    QPalette clear = palette();
    clear.setColor(QPalette::Base, Qt::transparent);
    setPalette(clear);
    setItemDelegate(m_delegate);
    m_delegate->setZoom(0.7);
    setModel(m_model);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ThumbnailBrowser::selectionChangedByView);
    // The old row number means nothing in a new list and must not be restored there.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { m_lastSelected = -1; });

    m_relayoutTimer.setSingleShot(true);
    connect(&m_relayoutTimer, &QTimer::timeout, this, &ThumbnailBrowser::relayout);
}

ThumbnailBrowser::~ThumbnailBrowser()
{
    m_relayoutTimer.stop();
}

void ThumbnailBrowser::setFiles(const QStringList& files)
{
    m_source = files;
}

void ThumbnailBrowser::reloadData()
{
    m_model->setFiles(m_source);
}

int ThumbnailBrowser::numberOfItems() const
{
    return m_model->rowCount();
}

QString ThumbnailBrowser::fileAt(int index) const
{
    return m_model->fileAt(index);
}

void ThumbnailBrowser::setZoomValue(double zoom)
{
    const double z = ThumbnailZoom::clampZoom(zoom);
    // qFuzzyCompare does not work near zero, so both sides are shifted by 1. An unchanged zoom
    // costs no layout.
    if (qFuzzyCompare(1.0 + z, 1.0 + m_delegate->zoom()))
        return;
    m_delegate->setZoom(z);
    // The delegate's size hint changed; the view re-measures and re-lays out every cell.
    emit m_delegate->sizeHintChanged(m_model->index(0));
    relayout();
    // The new cell size moves every row, which may have pushed the selected one out of view.
    if (m_lastSelected >= 0)
        scrollIndexToVisible(m_lastSelected);
}

double ThumbnailBrowser::zoomValue() const
{
    return m_delegate->zoom();
}

void ThumbnailBrowser::setSelectionIndex(int index)
{
    if (index < 0 || index >= m_model->rowCount())
        return;
    // selectionChanged runs selectionChangedByView() inside setCurrentIndex(), so the flag must
    // already be set to keep this change unreported. That early return also skips recording the
    // row, hence the assignment below.
    m_programmatic = true;
    const QModelIndex i = m_model->index(index);
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
    m_programmatic = false;
    m_lastSelected = index;
}

void ThumbnailBrowser::scrollIndexToVisible(int index)
{
    if (index >= 0 && index < m_model->rowCount())
        scrollTo(m_model->index(index), QAbstractItemView::EnsureVisible);
}

int ThumbnailBrowser::selectedIndex() const
{
    const QModelIndexList rows = selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ThumbnailBrowser::relayout()
{
    ++m_relayouts;
    doItemsLayout();
    viewport()->update();
}

// Each call restarts the wait, so a burst ends in one layout: calls at 0, 50 and 100 ms with a
// delay of 200 lay out once, at 300.
void ThumbnailBrowser::scheduleRelayout(int milliseconds)
{
    m_relayoutTimer.stop();
    m_relayoutTimer.start(milliseconds);
}

void ThumbnailBrowser::selectionChangedByView()
{
    const int now = selectedIndex();
    if (now < 0) {
        // A click on empty space or a modifier click must not leave the browser without a choice.
        if (m_lastSelected >= 0 && m_lastSelected < m_model->rowCount()) {
            // select() re-enters this method with a valid row, and the flag makes that inner call
            // return without a report. The former value is put back because the outer change may
            // itself come from the program.
            const bool wasProgrammatic = m_programmatic;
            m_programmatic = true;
            selectionModel()->select(m_model->index(m_lastSelected), QItemSelectionModel::ClearAndSelect);
            m_programmatic = wasProgrammatic;
        }
        return;
    }
    if (m_programmatic)
        return;
    m_lastSelected = now;
    // Reported from the event loop: the receiver may run a long load that yields, which must not
    // happen inside the view's own mouse or key handling.
    QPointer<ThumbnailBrowser> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, now] {
            if (self)
                emit self->selectionDidChange(now);
        },
        Qt::QueuedConnection);
}
