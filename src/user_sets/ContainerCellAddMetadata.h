#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

// How one row of the user-metadata list looks and where its parts lie: the name at the left,
// the value field, the allowed-values arrow, the date clock and the red trash button at the
// right end. Title rows show their group in bold alone; the placeholder row its text, small,
// on a grey band. The value field is edited in place; every keystroke reaches the row.
class ContainerCellAddMetadata : public QStyledItemDelegate
{
    Q_OBJECT
public:
    enum class Part { None, Label, Value, Popup, Clock, Trash };

    static constexpr int CellHeight = 24;

    explicit ContainerCellAddMetadata(QWidget* list);

    // The part of the row at `pos` (the row's rectangle given), counting only shown parts.
    static Part partAt(const QModelIndex& index, const QRect& rowRect, const QPoint& pos);
    // Where each part lies in a row of this rectangle.
    static QRect partRect(Part part, const QRect& rowRect);

    // Dark when the appearance setting says dark, else when the window shows dark.
    bool dark() const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QPointer<QWidget> m_list;
};
