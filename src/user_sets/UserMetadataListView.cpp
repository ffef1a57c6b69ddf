/*
 * Turns mouse and key input on the list into signals carrying a row number, and leaves changing
 * the list to whoever receives them. A press asks the delegate which part was hit: the popup and
 * the placeholder report at once, the value opens its editor, and the trash and clock only store
 * part and row for the release handler. Input with no meaning of its own here goes on to
 * QListView.
 */
#include "user_sets/UserMetadataListView.h"

#include "user_sets/UserMetadataRowModel.h"

#include <QKeyEvent>
#include <QMouseEvent>

using Part = ContainerCellAddMetadata::Part;

UserMetadataListView::UserMetadataListView(QWidget* parent) : QListView(parent), m_cell(new ContainerCellAddMetadata(this))
{
    // A view takes no ownership of its delegate; the cell is freed with the view because the view
    // is its parent.
    setItemDelegate(m_cell);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Editors therefore open only through the edit() calls in the press and key handlers.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setFrameShape(QFrame::NoFrame);
    setSpacing(0);
}

QRect UserMetadataListView::partRect(int row, Part part) const
{
    const QModelIndex index = model() ? model()->index(row, 0) : QModelIndex();
    return ContainerCellAddMetadata::partRect(part, visualRect(index));
}

void UserMetadataListView::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    m_armedPart = Part::None;
    m_armedRow = -1;
    if (event->button() != Qt::LeftButton || !index.isValid()) {
        QListView::mousePressEvent(event);
        return;
    }
    const int kind = index.data(UserMetadataRowModel::KindRole).toInt();
    const Part part = ContainerCellAddMetadata::partAt(index, visualRect(index), pos);
    switch (part) {
    case Part::Trash:
    case Part::Clock:
        m_armedPart = part;
        m_armedRow = index.row();
        event->accept();
        return;
    case Part::Popup:
        event->accept();
        emit popupRequested(index.row(), event->globalPosition().toPoint());
        return;
    case Part::Value:
        QListView::mousePressEvent(event);
        // The base class has handled the press first; AllEditTriggers then forces the editor open
        // despite NoEditTriggers.
        edit(index, QAbstractItemView::AllEditTriggers, event);
        return;
    default:
        break;
    }
    QListView::mousePressEvent(event);
    if (kind == UserMetadataRowModel::PlaceholderRow)
        emit placeholderClicked(index.row());
}

void UserMetadataListView::mouseReleaseEvent(QMouseEvent* event)
{
    const Part part = m_armedPart;
    const int row = m_armedRow;
    // Cleared before a signal goes out, so a slot that changes the list leaves no old row armed.
    // Pressed on the trash of row 3 and released over row 5, the request still names row 3.
    m_armedPart = Part::None;
    m_armedRow = -1;
    if (event->button() == Qt::LeftButton && part == Part::Trash) {
        event->accept();
        emit removeRequested(row);
        return;
    }
    if (event->button() == Qt::LeftButton && part == Part::Clock) {
        event->accept();
        emit clockRequested(row);
        return;
    }
    QListView::mouseReleaseEvent(event);
}

void UserMetadataListView::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex index = currentIndex();
    // TagRow is 0, which is also what an empty QVariant converts to, so "no current row" needs -1
    // to keep Delete from asking for a removal.
    const int kind = index.isValid() ? index.data(UserMetadataRowModel::KindRole).toInt() : -1;
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        if (kind == UserMetadataRowModel::PlaceholderRow) {
            emit placeholderClicked(index.row());
            return;
        }
        if (kind == UserMetadataRowModel::TagRow) {
            edit(index);
            return;
        }
    }
    if (key == Qt::Key_Delete && kind == UserMetadataRowModel::TagRow) {
        emit removeRequested(index.row());
        return;
    }
    // Someone pressing BackSpace means to correct a value; a row it threw away unasked (with
    // its group's title) would be lost. Only in the value field does it take a character.
    if (key == Qt::Key_Backspace) {
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}
