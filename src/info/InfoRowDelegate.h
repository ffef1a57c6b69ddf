#pragma once

#include "info/RowPainting.h"
#include "info/RowTextCache.h"

#include <QRect>
#include <QStyledItemDelegate>

// Paints the rows of InfoRowModel: a heading as its group name in 16 px bold with no value, a
// tag as its name (greyed, as a disabled label) with its value beside it. Every row is 24 px
// tall. A double click on a tag row opens its value in a read-only field, so that part of a
// value can be selected and copied; nothing typed there reaches the row.
// Reused by the single-view information window's list.
class InfoRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int RowHeight = 24;
    static constexpr int HeadingPixelSize = RowPainting::HeadingPixelSize;

    explicit InfoRowDelegate(QObject* parent = nullptr);

    // Where a row's parts go in a row of the given rectangle.
    static QRect nameRect(const QRect& row);    // 33 px in, 246 px wide
    static QRect valueRect(const QRect& row);   // from 287 px to 1 px before the right edge
    static QRect headingRect(const QRect& row); // from 33 px to the right edge
    static QFont headingFont(const QFont& base);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    // The rows' texts as measured for painting.
    const RowTextCache& texts() const { return m_texts; }

private:
    mutable RowTextCache m_texts;
};
