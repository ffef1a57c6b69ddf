#pragma once

#include <QAbstractListModel>

// The rows of GlobalMethodes::MetaDataToBeAdded for the user-metadata window's list: row i is
// element i. It keeps no copy; a value written through it goes straight into the row, and
// refill() tells the view that the list changed as a whole.
class UserMetadataRowModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role {
        KindRole = Qt::UserRole + 1, // Kind
        ValuesRole,                  // QStringList: the allowed values
        ClockRole,                   // bool: a writable date tag
    };
    enum Kind { TagRow = 0, TitleRow = 1, PlaceholderRow = 2 };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void refill();
};
