/*
 * Sets up a single-selection list for InfoRowModel rows and copies the selected row's text. The
 * delegate does the painting and supplies the field that a double click opens; the copy key goes
 * through copySelectedValue to the model's copyText.
 */
#include "info/InfoListView.h"

#include "info/InfoRowDelegate.h"
#include "info/InfoRowModel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>

InfoListView::InfoListView(QWidget* parent)
    : QListView(parent)
{
    setItemDelegate(new InfoRowDelegate(this));
    // Lets Qt measure one row and use that size for all, which holds only while the delegate gives
    // every row the same size.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setEditTriggers(QAbstractItemView::DoubleClicked);
    setResizeMode(QListView::Adjust);
    setLayoutMode(QListView::SinglePass);
    setFrameShape(QFrame::NoFrame);
    setWordWrap(false);
}

// Also empty when the view has some other kind of model.
QString InfoListView::selectedCopyText() const
{
    const auto* rows = qobject_cast<const InfoRowModel*>(model());
    if (!rows || !selectionModel())
        return {};
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return {};
    const ExifDataNodesPtr row = rows->rowAt(selected.first().row());
    return row ? InfoRowModel::copyText(*row) : QString();
}

void InfoListView::copySelectedValue() const
{
    // Without a selection the clipboard keeps its contents instead of being overwritten with an
    // empty text.
    if (!selectionModel() || !selectionModel()->hasSelection())
        return;
    QGuiApplication::clipboard()->setText(selectedCopyText());
}

void InfoListView::keyPressEvent(QKeyEvent* event)
{
    // Handled here because the base class would copy the display text, which is the tag's name and
    // not its value.
    if (event == QKeySequence::Copy) {
        copySelectedValue();
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}
