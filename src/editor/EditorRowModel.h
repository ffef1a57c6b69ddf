#pragma once

#include <QAbstractListModel>

class EditorRows;
class ShownFile;

// The editable metadata list as a model: one list row per displayed row of an EditorRows.
// Names, kinds and writability come from the displayed copy; values and deletion marks from
// its row of Nodes, so what is painted is always what an edit stored. Both editors use it.
//
// setData(EditRole) stores a typed or chosen value at once (one row repainted, no re-layout);
// setData(CheckStateRole) sets the deletion mark in remove mode; both only when the window's
// busy state lets them run. rebuilt() is the one place where the list takes a rebuild of
// NodesDisplayed: every rebuild (hand-over, cached load, search, group filter, full refresh,
// the end of a save) reaches the list through it.
class EditorRowModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role {
        ValueRole = Qt::UserRole + 1, // QString: the value of the row in Nodes
        IsTitleRole,                  // bool
        WritableRole,                 // bool: a tag row that may be edited
        ChangedRole,                  // bool: value differs from the value read
        ValuesRole,                   // QStringList: allowed values
        IsDateRole,                   // bool: TextType "D"
        FullDateRole,                 // bool: a writable date row that takes a full date and time
                                      // (date button, placeholder, date-format check)
        DateFormRole,                 // bool: the value is a date form the row's tag is written in
                                      // as typed (DateText::isWrittenAsTyped)
        RemoveModeRole,               // bool: remove mode shows this row's check box
        IdRole,                       // qint64
    };

    // Rows of no window: every edit may run, straight into them.
    explicit EditorRowModel(EditorRows* rows, QObject* parent = nullptr);
    // A window's rows: edits go through their owner, as the window's busy state allows.
    explicit EditorRowModel(ShownFile* shown, QObject* parent = nullptr);

    const EditorRows* editorRows() const { return m_rows; }
    void rebuilt();
    // The rows' marks or remove mode changed without a rebuild: repaints every row.
    void refreshAll();

    // Which row a list row shows, so the same row can be found again once the rows on show
    // were rebuilt: the row of Nodes itself (the same object across searches, filters and
    // saves), and its tag (heading or tag, group, name, and which one of rows so named).
    struct RowKey
    {
        const void* node = nullptr;
        bool title = false;
        QString group;
        QString name;
        int occurrence = 0;
    };
    RowKey keyOf(int row) const;
    // The list row showing the key's row of Nodes, else its tag; -1 when neither is shown.
    int rowOf(const RowKey& key) const;

    // "tag: value" as assistive tools read a row, ", read-only" on locked rows.
    QString accessibleText(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // A value or mark was stored for a row (the window's modified mark follows it).
    void edited(int row);

private:
    // Whether the window's busy state lets this edit run now (always, for rows of no window).
    bool mayEdit(bool mark) const;

    const EditorRows* m_rows;
    EditorRows* m_plainRows = nullptr;
    ShownFile* m_shown = nullptr;
};
