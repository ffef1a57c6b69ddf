/*
 * Presents the shared global list to the view, looking the row up afresh on every call through one
 * bounds-checked helper. Reading, editing and flags all start from that lookup and treat a null
 * result as "no such row". Only the value of a tag row can be changed here; rows are added and
 * removed elsewhere, after which refill() has to be called.
 */
#include "user_sets/UserMetadataRowModel.h"

#include "app/GlobalMethodes.h"
#include "editor/DateRows.h"
#include "user_sets/UserMetadataRows.h"

namespace {

ExifDataNodesPtr rowAt(const QModelIndex& index)
{
    const NodeList& rows = GlobalMethodes::MetaDataToBeAdded;
    // The list can shrink before the view is told, so an index that was valid earlier may now lie
    // past the end.
    if (!index.isValid() || index.row() >= rows.size())
        return nullptr;
    return rows.at(index.row());
}

} // namespace

int UserMetadataRowModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(GlobalMethodes::MetaDataToBeAdded.size());
}

QVariant UserMetadataRowModel::data(const QModelIndex& index, int role) const
{
    const ExifDataNodesPtr row = rowAt(index);
    if (!row)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return row->Data;
    case Qt::EditRole:
        return row->Value;
    case Qt::AccessibleTextRole:
        // A tag row reads as "Artist: Ann"; titles and the placeholder have no value to add.
        return row->isTitle || UserMetadataRows::isPlaceholder(row) ? row->Data : row->Data + QStringLiteral(": ") + row->Value;
    case KindRole:
        return row->isTitle ? TitleRow : UserMetadataRows::isPlaceholder(row) ? PlaceholderRow : TagRow;
    case ValuesRole:
        return row->ComboBoxContent;
    case ClockRole:
        return DateRows::takesFullDate(*row);
    default:
        return {};
    }
}

bool UserMetadataRowModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const ExifDataNodesPtr row = rowAt(index);
    if (!row || role != Qt::EditRole || row->isTitle || UserMetadataRows::isPlaceholder(row))
        return false;
    const QString text = value.toString();
    // An editor closed without a change counts as success but sends no dataChanged.
    if (row->Value == text)
        return true;
    row->Value = text;
    emit dataChanged(index, index, {Qt::EditRole, Qt::AccessibleTextRole});
    return true;
}

Qt::ItemFlags UserMetadataRowModel::flags(const QModelIndex& index) const
{
    const ExifDataNodesPtr row = rowAt(index);
    if (!row)
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!row->isTitle && !UserMetadataRows::isPlaceholder(row))
        f |= Qt::ItemIsEditable;
    return f;
}

void UserMetadataRowModel::refill()
{
    beginResetModel();
    endResetModel();
}
