#pragma once

#include "app/ExifDataNodes.h"

#include <QAbstractListModel>

// The read-only metadata list as a model: one list row per displayed row (NodesDisplayed), in
// order; rows carry no text of their own, everything comes from the records. The per-file and
// single-view information windows show it through InfoListView and InfoRowDelegate:
//
//   model->setRows(TagSearch::doSearch(window.Nodes, text));
//
// Nothing here changes a row: setData refuses, so selecting, typing and the read-only value
// editor leave Nodes and NodesDisplayed as they were.
class InfoRowModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role {
        ValueRole = Qt::UserRole + 1, // QString: Value (empty on headings)
        IsTitleRole,                  // bool
        WritableRole,                 // bool
        IdRole,                       // qint64: index of the row in the window's full list
        GroupRole,                    // QString
    };

    explicit InfoRowModel(QObject* parent = nullptr);

    // Replaces every displayed row at once (one reset, however many rows).
    void setRows(const NodeList& rows);
    const NodeList& rows() const { return m_rows; }
    ExifDataNodesPtr rowAt(int row) const;

    // What Ctrl+C puts on the clipboard for a row: a tag's value, a heading's name.
    static QString copyText(const ExifDataNodes& row);
    // What assistive tools read for a row: the name and the value.
    static QString accessibleText(const ExifDataNodes& row);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    NodeList m_rows;
};
