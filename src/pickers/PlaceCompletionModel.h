#pragma once

#include "platform/PlaceCompletion.h"

#include <QAbstractTableModel>
#include <QList>

// The rows of the GPS window's suggestion list: the title in column 0, the subtitle in column 1;
// each row keeps its completion for the search a click starts.
class PlaceCompletionModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setCompletions(const QList<PlaceCompletion>& completions);
    void clear();
    const QList<PlaceCompletion>& completions() const { return m_rows; }
    // The completion of a row, or nothing for a row that is not there.
    std::optional<PlaceCompletion> completion(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QList<PlaceCompletion> m_rows;
};
