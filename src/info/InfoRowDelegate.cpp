/*
 * Lays out and paints heading and tag rows, and opens a tag's value in a read-only field. The
 * static rectangle functions are shared by painting and editing, so the field lands on the painted
 * value. For an edit the view calls createEditor, then fills and positions the field; nothing is
 * written back to the model.
 */
#include "info/InfoRowDelegate.h"

#include "info/InfoRowModel.h"
#include "info/RowPainting.h"

#include <QLineEdit>
#include <QPainter>

InfoRowDelegate::InfoRowDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

QRect InfoRowDelegate::nameRect(const QRect& row)
{
    return QRect(row.left() + 33, row.top() + 2, 246, 20);
}

// A row at 0 that is 600 wide gives a value from 287 with width 312, which leaves 1 px free at the
// right. Rows too narrow for a value get width 0, never a negative one.
QRect InfoRowDelegate::valueRect(const QRect& row)
{
    const int left = row.left() + 287;
    return QRect(left, row.top() + 1, qMax(0, row.left() + row.width() - 1 - left), 22);
}

// The 34 is the 33 px indent plus 1 px left free at the right edge.
QRect InfoRowDelegate::headingRect(const QRect& row)
{
    return QRect(row.left() + 33, row.top(), qMax(0, row.width() - 34), row.height());
}

QFont InfoRowDelegate::headingFont(const QFont& base)
{
    return RowPainting::headingFont(base);
}

void InfoRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The style paints the row's background and selection; the texts are ours.
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    RowPainting::drawBackground(painter, background, QStyleOptionViewItem::HasDisplay);

    const auto [normal, dimmed] = RowPainting::colours(option);
    const QString name = index.data(Qt::DisplayRole).toString();

    const int row = index.row();
    // Font and pen change below, and the view uses the same painter for the following rows, so its
    // state is restored at the end.
    painter->save();
    if (index.data(InfoRowModel::IsTitleRole).toBool()) {
        RowPainting::drawHeading(painter, headingRect(option.rect), option.font, normal, name, m_texts, row);
    } else {
        painter->setFont(option.font);
        const QFontMetrics metrics(option.font);
        painter->setPen(dimmed);
        m_texts.draw(painter, row, RowPainting::NameText, nameRect(option.rect), metrics, name);
        painter->setPen(normal);
        // The text starts 2 px inside the rectangle that the editor fills completely.
        m_texts.draw(painter, row, RowPainting::ValueText, valueRect(option.rect).adjusted(2, 0, 0, 0), metrics,
                     index.data(InfoRowModel::ValueRole).toString());
    }
    painter->restore();
}

// Must agree with the size the model returns for Qt::SizeHintRole. The height is fixed whatever
// the row holds, as the list's uniform item sizes require.
QSize InfoRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(600, RowHeight);
}

QWidget* InfoRowDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    // A null editor means no editing starts. The model already withholds the editable flag from
    // headings; this also covers a model that does not.
    if (index.data(InfoRowModel::IsTitleRole).toBool())
        return nullptr;
    auto* field = new QLineEdit(parent);
    field->setReadOnly(true);
    field->setFrame(false);
    field->setAccessibleName(index.data(Qt::DisplayRole).toString());
    return field;
}

void InfoRowDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* field = qobject_cast<QLineEdit*>(editor)) {
        field->setText(index.data(InfoRowModel::ValueRole).toString());
        field->setCursorPosition(0);
        // With the whole value selected, the copy key takes all of it at once, and the user can
        // still mark a part.
        field->selectAll();
    }
}

// Overridden because the base class would send the field's text to the model's setData when the
// editor closes.
void InfoRowDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const
{
    // Read-only: the field is for selecting and copying only.
}

void InfoRowDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                           const QModelIndex&) const
{
    editor->setGeometry(valueRect(option.rect));
}
