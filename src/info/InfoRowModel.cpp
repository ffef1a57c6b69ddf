/*
 * Offers a list of metadata rows, headings and tags alike, to a view as a flat read-only model.
 * setRows replaces the whole list at once, and every later query looks its row up through rowAt,
 * which answers a bad index with an empty pointer. The static text functions are kept apart from
 * data so that the view can use them on a row directly.
 */
#include "info/InfoRowModel.h"

#include <QSize>

InfoRowModel::InfoRowModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

void InfoRowModel::setRows(const NodeList& rows)
{
    // The list may change only between these two calls. The reset makes attached views drop their
    // selection and any open editor, whose indexes would otherwise point at rows of the old list.
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

ExifDataNodesPtr InfoRowModel::rowAt(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    return m_rows.at(row);
}

// A heading has no value to show, so its own text is copied instead.
QString InfoRowModel::copyText(const ExifDataNodes& row)
{
    return row.isTitle ? row.Data : row.Value;
}

// A tag named ISO with the value 200 is read out as "ISO: 200".
QString InfoRowModel::accessibleText(const ExifDataNodes& row)
{
    if (row.isTitle)
        return row.Data;
    return row.Data + QStringLiteral(": ") + row.Value;
}

int InfoRowModel::rowCount(const QModelIndex& parent) const
{
    // Only the invisible root has rows; a valid parent is itself a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant InfoRowModel::data(const QModelIndex& index, int role) const
{
    const ExifDataNodesPtr row = index.isValid() ? rowAt(index.row()) : ExifDataNodesPtr();
    if (!row)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return row->Data;
    // The edit role gives the value, while the display role gives the name.
    case Qt::EditRole:
    case ValueRole:
        return row->Value;
    case Qt::AccessibleTextRole:
        return accessibleText(*row);
    case Qt::ToolTipRole:
        // Long values are cut off in the row; the whole value is one hover away.
        return row->isTitle || row->Value.isEmpty() ? QVariant() : QVariant(row->Value);
    case Qt::SizeHintRole:
        // Keep this equal to the delegate's sizeHint.
        return QSize(600, 24);
    case IsTitleRole:
        return row->isTitle;
    case WritableRole:
        return row->Writable;
    case IdRole:
        return row->ID;
    case GroupRole:
        return row->Group;
    default:
        return {};
    }
}

// Refuses every change, so the editable flag given to tags cannot lead to a changed row.
bool InfoRowModel::setData(const QModelIndex&, const QVariant&, int)
{
    return false;
}

Qt::ItemFlags InfoRowModel::flags(const QModelIndex& index) const
{
    const ExifDataNodesPtr row = index.isValid() ? rowAt(index.row()) : ExifDataNodesPtr();
    if (!row)
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    // "Editable" only opens the read-only value field, where part of a value can be selected.
    if (!row->isTitle)
        f |= Qt::ItemIsEditable;
    return f;
}

QHash<int, QByteArray> InfoRowModel::roleNames() const
{
    // Starting from the base names keeps Qt's standard roles reachable beside the added ones.
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(ValueRole, "value");
    names.insert(IsTitleRole, "isTitle");
    names.insert(WritableRole, "writable");
    names.insert(IdRole, "id");
    names.insert(GroupRole, "group");
    return names;
}
