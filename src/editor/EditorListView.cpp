#include "editor/EditorListView.h"

#include "app/Settings.h"
#include "editor/DateText.h"
#include "editor/EditorRowDelegate.h"
#include "editor/EditorRowModel.h"
#include "info/SingleViewPaint.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPalette>

EditorListView::EditorListView(QWidget* parent)
    : QListView(parent)
    , m_delegate(new EditorRowDelegate(this))
{
    setItemDelegate(m_delegate);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed);
    setResizeMode(QListView::Adjust);
    setLayoutMode(QListView::SinglePass);
    setFrameShape(QFrame::NoFrame);
    setWordWrap(false);
    connect(m_delegate, &EditorRowDelegate::valueListRequested, this, &EditorListView::showValueList);
    connect(m_delegate, &EditorRowDelegate::dateButtonClicked, this,
            [this](const QModelIndex& index) { emit dateButtonClicked(index.row()); });
    m_colourRule = [](bool& highlight, bool& dark) {
        const SettingsSnapshot settings = Settings::current();
        highlight = settings.ChangeColorWhenEdited;
        const bool applicationDark = QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
        dark = SingleViewPaint::isDark(settings.appearanceMode, applicationDark);
    };
}

void EditorListView::paintEvent(QPaintEvent* event)
{
    bool highlight = true;
    bool dark = false;
    if (m_colourRule)
        m_colourRule(highlight, dark);
    m_delegate->setColourRule(highlight, dark);
    QListView::paintEvent(event);
}

void EditorListView::showValueList(const QModelIndex& index, const QRect& glyph)
{
    const QStringList values = index.data(EditorRowModel::ValuesRole).toStringList();
    if (values.isEmpty() || !index.data(EditorRowModel::WritableRole).toBool())
        return;
    QMenu menu(this);
    menu.setAccessibleName(index.data(Qt::DisplayRole).toString());
    for (const QString& value : values)
        menu.addAction(value.isEmpty() ? QStringLiteral(" ") : value)->setData(value);
    const QAction* chosen = menu.exec(viewport()->mapToGlobal(glyph.bottomLeft()));
    if (chosen)
        chooseValue(index, chosen->data().toString());
}

bool EditorListView::chooseValue(const QModelIndex& index, const QString& value)
{
    if (!model() || !index.isValid())
        return false;
    return model()->setData(index, value, Qt::EditRole);
}

void EditorListView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    const QVariant row = editor ? editor->property("editorRow") : QVariant();
    QListView::closeEditor(editor, hint);
    if (!row.isValid() || !model())
        return;
    const QModelIndex index = model()->index(row.toInt(), 0);
    // Rows with a value list, offsets and sub-seconds have forms of their own.
    if (index.data(EditorRowModel::FullDateRole).toBool() &&
        !DateText::isDateTime(index.data(EditorRowModel::ValueRole).toString()))
        emit dateFormatRejected(index.row());
}

void EditorListView::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex current = currentIndex();
    if (state() != EditingState && current.isValid()) {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            current.data(EditorRowModel::WritableRole).toBool()) {
            edit(current);
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_Space && current.data(EditorRowModel::RemoveModeRole).toBool()) {
            const bool checked = current.data(Qt::CheckStateRole).toInt() == Qt::Checked;
            model()->setData(current, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
            event->accept();
            return;
        }
    }
    QListView::keyPressEvent(event);
}
