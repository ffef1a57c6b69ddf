/*
 * Feeds the suggestion table from a list of completions that is replaced as a whole, inside a
 * model reset.
 */
#include "pickers/PlaceCompletionModel.h"

void PlaceCompletionModel::setCompletions(const QList<PlaceCompletion>& completions)
{
    beginResetModel();
    m_rows = completions;
    endResetModel();
}

void PlaceCompletionModel::clear()
{
    // Spares the views a reset when there is nothing to remove.
    if (m_rows.isEmpty())
        return;
    setCompletions({});
}

std::optional<PlaceCompletion> PlaceCompletionModel::completion(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return std::nullopt;
    return m_rows.at(row);
}

int PlaceCompletionModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int PlaceCompletionModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant PlaceCompletionModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const PlaceCompletion& c = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return index.column() == 0 ? c.title : c.subtitle;
    case Qt::AccessibleTextRole:
        // A screen reader hears the whole place from either column, without a trailing comma when
        // the subtitle is empty.
        return c.subtitle.isEmpty() ? c.title : c.title + QStringLiteral(", ") + c.subtitle;
    default:
        return {};
    }
}
