/*
 * Presents the displayed rows of an EditorRows to a view and passes edits back. Reads go through
 * shownRow, which pairs the displayed copy with its row of Nodes; writes go through the ShownFile
 * when there is one, else straight into the rows. The model keeps no row data itself, so whoever
 * replaces NodesDisplayed must call rebuilt() afterwards. A caller that wants to find its place
 * again takes keyOf before the rebuild and rowOf after it.
 */
#include "editor/EditorRowModel.h"

#include "editor/DateRows.h"
#include "editor/DateText.h"
#include "editor/EditorBusy.h"
#include "editor/EditorRows.h"
#include "editor/ShownFile.h"

#include <QSize>

// m_shown stays null, which makes mayEdit answer true and setData write through m_plainRows. The
// rows are not owned and must outlive the model.
EditorRowModel::EditorRowModel(EditorRows* rows, QObject* parent)
    : QAbstractListModel(parent)
    , m_rows(rows)
    , m_plainRows(rows)
{
}

// m_plainRows stays null here, so an edit has no way round the ShownFile. Both it and its rows
// must outlive the model.
EditorRowModel::EditorRowModel(ShownFile* shown, QObject* parent)
    : QAbstractListModel(parent)
    , m_rows(&shown->rows())
    , m_shown(shown)
{
}

bool EditorRowModel::mayEdit(bool mark) const
{
    return !m_shown || m_shown->busy().mayRunNow(mark ? EditorBusy::Command::Mark : EditorBusy::Command::Type);
}

// The rows have already been replaced at this point; the reset makes views drop their indexes,
// selection and current row.
void EditorRowModel::rebuilt()
{
    beginResetModel();
    endResetModel();
}

void EditorRowModel::refreshAll()
{
    // With no rows, index(n - 1) would be an invalid index, so nothing is emitted.
    const int n = rowCount();
    if (n > 0)
        emit dataChanged(index(0), index(n - 1));
}

namespace {

bool sameTag(const ExifDataNodes& row, bool title, const QString& group, const QString& name)
{
    return row.isTitle == title && row.Group == group && row.Data == name;
}

} // namespace

// occurrence counts the equal tags above the row: the third of three rows with the same group and
// name gets 2. The node pointer serves for comparison and is not dereferenced. A row outside the
// list gives an empty key.
EditorRowModel::RowKey EditorRowModel::keyOf(int row) const
{
    RowKey key;
    const EditorRows::Shown shown = m_rows->shownRow(row);
    if (!shown.displayed)
        return key;
    key.node = shown.node.get();
    key.title = shown.displayed->isTitle;
    key.group = shown.displayed->Group;
    key.name = shown.displayed->Data;
    for (int i = 0; i < row; ++i) {
        if (sameTag(*m_rows->NodesDisplayed.at(i), key.title, key.group, key.name))
            ++key.occurrence;
    }
    return key;
}

// Looks for the same object first, then for the tag, which still works when Nodes was filled with
// new objects. seen grows just on a match, so occurrence 2 skips two equal rows and returns the
// third; if fewer are shown, the result is -1.
int EditorRowModel::rowOf(const RowKey& key) const
{
    const NodeList& shown = m_rows->NodesDisplayed;
    if (key.node) {
        for (int i = 0; i < shown.size(); ++i) {
            if (m_rows->shownRow(i).node.get() == key.node)
                return i;
        }
    }
    int seen = 0;
    for (int i = 0; i < shown.size(); ++i) {
        if (sameTag(*shown.at(i), key.title, key.group, key.name) && seen++ == key.occurrence)
            return i;
    }
    return -1;
}

QString EditorRowModel::accessibleText(int row) const
{
    const EditorRows::Shown shown = m_rows->shownRow(row);
    if (!shown.displayed)
        return {};
    if (shown.displayed->isTitle)
        return shown.displayed->Data;
    const QString value = shown.node ? shown.node->Value : shown.displayed->Value;
    QString text = shown.displayed->Data + QStringLiteral(": ") + value;
    if (!shown.displayed->Writable)
        text += QStringLiteral(", read-only");
    return text;
}

int EditorRowModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows->NodesDisplayed.size());
}

// Fixed facts come from the displayed copy d, value and marks from node, which is null for
// headings. Where node is null, the copy's value stands in.
QVariant EditorRowModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const EditorRows::Shown shown = m_rows->shownRow(index.row());
    if (!shown.displayed)
        return {};
    const ExifDataNodes& d = *shown.displayed;
    const ExifDataNodes* node = shown.node.get();
    const bool tagRow = !d.isTitle;
    switch (role) {
    case Qt::DisplayRole:
        return d.Data;
    case Qt::EditRole:
    case ValueRole:
        return tagRow ? (node ? node->Value : d.Value) : QString();
    case Qt::AccessibleTextRole:
        return accessibleText(index.row());
    case Qt::ToolTipRole:
        return tagRow && node && !node->Value.isEmpty() ? QVariant(node->Value) : QVariant();
    case Qt::SizeHintRole:
        return QSize(600, 24);
    case Qt::CheckStateRole:
        // An empty QVariant, unlike Unchecked, tells views that the row has no check box at all.
        if (!tagRow || !d.Writable || !m_rows->showDeleteCheckBox)
            return {};
        return node && node->Check ? Qt::Checked : Qt::Unchecked;
    case IsTitleRole:
        return d.isTitle;
    case WritableRole:
        return tagRow && d.Writable;
    case ChangedRole:
        return tagRow && node && node->isChanged();
    case ValuesRole:
        return d.ComboBoxContent;
    case IsDateRole:
        return d.TextType.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0;
    case FullDateRole:
        return tagRow && DateRows::takesFullDate(d);
    case DateFormRole:
        return tagRow && DateText::isWrittenAsTyped(d.Group, node ? node->Value : d.Value);
    case RemoveModeRole:
        return tagRow && d.Writable && m_rows->showDeleteCheckBox;
    case IdRole:
        return d.ID;

    default:
        return {};
    }
}

// The busy state is asked before anything is touched. False means nothing was stored, and then no
// signal goes out; a role other than the two handled ends there as well.
bool EditorRowModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    bool stored = false;
    if (role == Qt::EditRole) {
        if (!mayEdit(false))
            return false;
        const ExifDataNodesPtr node = m_rows->nodeFor(index.row());
        const QString text = value.toString();
        // Text that is already stored counts as success but emits nothing, so a repeated commit
        // does not raise edited().
        if (node && node->Value == text)
            return true;
        stored = m_shown ? m_shown->type(index.row(), text) : m_plainRows->writeValue(index.row(), text);
    } else if (role == Qt::CheckStateRole) {
        if (!mayEdit(true))
            return false;
        const bool on = value.toInt() == Qt::Checked;
        stored = m_shown ? m_shown->mark(index.row(), on) : m_plainRows->setCheck(index.row(), on);
    }
    if (!stored)
        return false;
    // The repaint signal comes first, so the view shows the new value before listeners of edited()
    // react.
    emit dataChanged(index, index);
    emit edited(index.row());
    return true;
}

// The busy state is asked anew on each call, so a row can lose its editable flag while a command
// runs, although WritableRole stays true.
Qt::ItemFlags EditorRowModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (data(index, WritableRole).toBool()) {
        if (mayEdit(false))
            f |= Qt::ItemIsEditable;
        if (m_rows->showDeleteCheckBox && mayEdit(true))
            f |= Qt::ItemIsUserCheckable;
    }
    return f;
}
