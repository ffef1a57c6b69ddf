#include "info/InfoRowDelegate.h"

#include "info/InfoRowModel.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>

namespace {

// Eliding lays out the whole text, and a value can be a text block of hundreds of kilobytes:
// only the start that could ever fit is handed over. Printing characters are at least a pixel
// wide, so the cut does not show; the ellipsis keeps telling that there is more.
QString elided(const QFontMetrics& metrics, const QString& text, int width)
{
    const qsizetype enough = qMax(0, width) + 16;
    if (text.size() <= enough)
        return metrics.elidedText(text, Qt::ElideRight, width);
    return metrics.elidedText(text.left(enough) + QChar(0x2026), Qt::ElideRight, width);
}

} // namespace

InfoRowDelegate::InfoRowDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

QRect InfoRowDelegate::nameRect(const QRect& row)
{
    return QRect(row.left() + 33, row.top() + 2, 246, 20);
}

QRect InfoRowDelegate::valueRect(const QRect& row)
{
    const int left = row.left() + 287;
    return QRect(left, row.top() + 1, qMax(0, row.left() + row.width() - 1 - left), 22);
}

QRect InfoRowDelegate::headingRect(const QRect& row)
{
    return QRect(row.left() + 33, row.top(), qMax(0, row.width() - 34), row.height());
}

QFont InfoRowDelegate::headingFont(const QFont& base)
{
    QFont font = base;
    font.setPixelSize(HeadingPixelSize);
    font.setBold(true);
    return font;
}

void InfoRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The style paints the row's background and selection; the texts are ours.
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    background.text.clear();
    background.features &= ~QStyleOptionViewItem::HasDisplay;
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);

    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QPalette& palette = option.palette;
    const QColor normal = palette.color(QPalette::Active, selected ? QPalette::HighlightedText : QPalette::Text);
    const QString name = index.data(Qt::DisplayRole).toString();

    painter->save();
    if (index.data(InfoRowModel::IsTitleRole).toBool()) {
        const QFont font = headingFont(option.font);
        painter->setFont(font);
        painter->setPen(normal);
        const QRect r = headingRect(option.rect);
        painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter,
                          elided(QFontMetrics(font), name, r.width()));
    } else {
        painter->setFont(option.font);
        const QFontMetrics metrics(option.font);
        const QColor dimmed = selected ? normal : palette.color(QPalette::Disabled, QPalette::WindowText);
        const QRect n = nameRect(option.rect);
        painter->setPen(dimmed);
        painter->drawText(n, Qt::AlignLeft | Qt::AlignVCenter, elided(metrics, name, n.width()));
        const QRect v = valueRect(option.rect);
        painter->setPen(normal);
        const QString value = index.data(InfoRowModel::ValueRole).toString();
        painter->drawText(v.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          elided(metrics, value, v.width() - 2));
    }
    painter->restore();
}

QSize InfoRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(600, RowHeight);
}

QWidget* InfoRowDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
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
        field->selectAll();
    }
}

void InfoRowDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const
{
    // Read-only: the field is for selecting and copying only.
}

void InfoRowDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                           const QModelIndex&) const
{
    editor->setGeometry(valueRect(option.rect));
}
