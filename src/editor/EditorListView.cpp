/*
 * Shows an EditorRowModel as a list and turns clicks and keys into edits, value menus and date
 * requests. Changes go to the model through setData or the delegate's editors, while date picking
 * and rejected date texts leave as signals with the row number. Around a model reset,
 * currentChanged and rememberScroll fill m_kept, and restoreCurrent uses it to find the user's row
 * and scroll position again. What a row offers is read from the model's roles, so mouse and
 * keyboard paths follow the same rules.
 */
#include "editor/EditorListView.h"

#include "app/Settings.h"
#include "editor/EditorRowDelegate.h"
#include "editor/EditorRowModel.h"
#include "info/SingleViewPaint.h"

#include <QContextMenuEvent>
#include <QApplication>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolTip>
#include <QMenu>
#include <QPalette>
#include <QScrollBar>

#include <algorithm>

EditorListView::EditorListView(QWidget* parent)
    : QListView(parent)
    , m_delegate(new EditorRowDelegate(this))
{
    setItemDelegate(m_delegate);
    // The view measures one row and takes that height for the rest, so the delegate must give rows
    // the same size.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // EditKeyPressed covers F2, and mouseReleaseEvent passes it as its trigger too: without it in
    // this set, a single click into a field would no longer open the editor.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed);
    setResizeMode(QListView::Adjust);
    setLayoutMode(QListView::SinglePass);
    setFrameShape(QFrame::NoFrame);
    setWordWrap(false);
    setAccessibleDescription(QStringLiteral("Enter edits a value; the Menu key or Shift+F10 opens a row's values "
                                            "or its date picker"));
    connect(m_delegate, &EditorRowDelegate::valueListRequested, this, &EditorListView::showValueList);
    connect(m_delegate, &EditorRowDelegate::dateButtonClicked, this,
            [this](const QModelIndex& index) { emit dateButtonClicked(index.row()); });
    // The default rule looks at the settings and palette anew on each call, so a changed setting
    // shows at the next paint. A window colour with lightness under 128 of 255 counts as dark: 40
    // does, 240 does not. The appearance mode from the settings is then weighed with it.
    m_colourRule = [](bool& highlight, bool& dark) {
        const SettingsSnapshot settings = Settings::current();
        highlight = settings.ChangeColorWhenEdited;
        const bool applicationDark = QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
        dark = SingleViewPaint::isDark(settings.appearanceMode, applicationDark);
    };
}

void EditorListView::paintEvent(QPaintEvent* event)
{
    // These values hold when no rule is set: edited rows highlighted, light colours. The delegate
    // gets the result before the base class paints, as it draws the rows.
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
    // Repeated here although openRowButton tests the same, because the delegate's signal and
    // outside callers come in directly.
    if (values.isEmpty() || !index.data(EditorRowModel::WritableRole).toBool())
        return;
    QMenu menu(this);
    menu.setAccessibleName(index.data(Qt::DisplayRole).toString());
    // An empty value gets a blank as its visible text, while the action's data keeps the real
    // value, so choosing it stores an empty string and not a space.
    for (const QString& value : values)
        menu.addAction(value.isEmpty() ? QStringLiteral(" ") : value)->setData(value);
    const QAction* chosen = menu.exec(viewport()->mapToGlobal(glyph.bottomLeft()));
    // No action comes back when the menu is dismissed, and the row then keeps its value.
    if (chosen)
        chooseValue(index, chosen->data().toString());
}

bool EditorListView::chooseValue(const QModelIndex& index, const QString& value)
{
    if (!model() || !index.isValid())
        return false;
    return model()->setData(index, value, Qt::EditRole);
}

void EditorListView::setModel(QAbstractItemModel* model)
{
    // Cuts the old model off first, so its resets no longer reach rememberScroll and
    // restoreCurrent.
    if (QAbstractItemModel* old = this->model())
        disconnect(old, nullptr, this, nullptr);
    QListView::setModel(model);
    if (!model)
        return;
    // Connected after the view's own handling, so the row is set once the view has reset.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &EditorListView::rememberScroll);
    connect(model, &QAbstractItemModel::modelReset, this, &EditorListView::restoreCurrent);
}

void EditorListView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QListView::currentChanged(current, previous);
    // Taken while the rows on show are the ones the index is of; a rebuild changes them first
    // and tells the view afterwards.
    auto* rows = qobject_cast<EditorRowModel*>(model());
    // Cleared first, so with no current row, or a model of another type, nothing is left to
    // restore. The scroll position becomes 0 here and is filled in by rememberScroll when a reset
    // begins.
    m_kept = Kept();
    if (!rows || !current.isValid())
        return;
    m_kept.valid = true;
    m_kept.key = rows->keyOf(current.row());
    m_kept.row = current.row();
}

void EditorListView::rememberScroll()
{
    // Read before the reset, while the scroll bar still belongs to the old rows.
    m_kept.scroll = verticalScrollBar()->value();
}

void EditorListView::restoreCurrent()
{
    // A copy is needed: setCurrentIndex below leads to currentChanged, which overwrites m_kept and
    // sets its scroll to 0.
    const Kept kept = m_kept;
    auto* rows = qobject_cast<EditorRowModel*>(model());
    const int count = rows ? rows->rowCount() : 0;
    // An empty list leaves m_kept as it is. After a search without hits, the key and row are still
    // there when the next rebuild brings rows back.
    if (!kept.valid || count == 0)
        return;
    const int found = rows->rowOf(kept.key);
    // When the key is not found, the old place is used, held inside the list: row 9 in a list that
    // shrank to 6 rows gives row 5.
    setCurrentIndex(rows->index(found >= 0 ? found : std::min(kept.row, count - 1), 0));
    verticalScrollBar()->setValue(kept.scroll);
    // Comes after the old scroll position is set and moves the list only if the current row is out
    // of view there.
    scrollTo(currentIndex(), EnsureVisible);
}

void EditorListView::startAtFirstRow()
{
    if (!model() || model()->rowCount() == 0)
        return;
    // Making row 0 current also replaces the key in m_kept, so later rebuilds start from this
    // file's row.
    setCurrentIndex(model()->index(0, 0));
    scrollToTop();
}

bool EditorListView::openRowButton(const QModelIndex& index)
{
    if (!index.isValid() || !index.data(EditorRowModel::WritableRole).toBool())
        return false;
    // The value list comes first: a row with both values and a full date opens its menu, not the
    // date picker.
    if (!index.data(EditorRowModel::ValuesRole).toStringList().isEmpty()) {
        showValueList(index, EditorRowDelegate::glyphRect(visualRect(index)));
        return true;
    }
    // The row's date button, only where the list draws one.
    if (index.data(EditorRowModel::FullDateRole).toBool()) {
        emit dateButtonClicked(index.row());
        return true;
    }
    return false;
}

namespace {

// The keys that open what a row offers, as they open a menu elsewhere on the desktop.
bool isRowMenuKey(const QKeyEvent* event)
{
    // The keypad flag is dropped before comparing. The other modifiers must match exactly, so
    // Ctrl+Shift+F10 is not taken.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    return (event->key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
           (event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
}

} // namespace

// A right click has another reason than Keyboard and goes to the base class, as does a key request
// on a row that offers nothing.
void EditorListView::contextMenuEvent(QContextMenuEvent* event)
{
    // The desktop may turn the Menu key into a context menu request for the focused row.
    if (event->reason() == QContextMenuEvent::Keyboard && state() != EditingState && openRowButton(currentIndex())) {
        event->accept();
        return;
    }
    QListView::contextMenuEvent(event);
}

void EditorListView::mouseReleaseEvent(QMouseEvent* event)
{
    QListView::mouseReleaseEvent(event);
    // A value is drawn as a text field, so one click into it types there, the cursor where the
    // click fell, as in any field; the glyph and the check box keep their own clicks.
    if (event->button() != Qt::LeftButton || state() == EditingState)
        return;
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    // Title rows, read-only rows and a release over a row that is not the current one open no
    // editor.
    if (!index.isValid() || index != currentIndex() || !index.data(EditorRowModel::WritableRole).toBool() ||
        index.data(EditorRowModel::IsTitleRole).toBool())
        return;
    // The second argument tells whether the row has a glyph, which a value list or a full date
    // gives it.
    const QRect field = EditorRowDelegate::fieldRect(
        visualRect(index), !index.data(EditorRowModel::ValuesRole).toStringList().isEmpty()
                               || index.data(EditorRowModel::FullDateRole).toBool());
    if (!field.contains(at) || !edit(index, QAbstractItemView::EditKeyPressed, nullptr))
        return;
    // The opened editor has the focus and is either a line edit or a combo box. A combo box that
    // cannot be typed in has no line edit, and then no cursor is placed.
    QLineEdit* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!line) {
        if (auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget()))
            line = combo->lineEdit();
    }
    // Focus may be in a widget outside this list, and mapFrom needs the viewport to be an ancestor
    // of the line edit.
    if (line && viewport()->isAncestorOf(line)) {
        // Opening an editor selects its whole text, so the next key would replace it. The click
        // should only place the cursor.
        line->deselect();
        line->setCursorPosition(line->cursorPositionAt(line->mapFrom(viewport(), at)));
    }
}

bool EditorListView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        // Over a date row's clock, the tip names the key that does the same.
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        if (index.isValid() && index.data(EditorRowModel::FullDateRole).toBool() &&
            EditorRowDelegate::glyphRect(visualRect(index)).contains(help->pos())) {
            QToolTip::showText(help->globalPos(), QStringLiteral("Pick a date (Menu key or Shift+F10)"), viewport());
            // Returning true ends the event here, so the base class does not put the item's own
            // tip in its place.
            return true;
        }
    }
    return QListView::viewportEvent(event);
}

void EditorListView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Read before the base class gives the editor up. The row comes from the editor because the
    // hint may already have moved the current index to the next row. An editor without this
    // property is passed over.
    const QVariant row = editor ? editor->property("editorRow") : QVariant();
    QListView::closeEditor(editor, hint);
    if (!row.isValid() || !model())
        return;
    const QModelIndex index = model()->index(row.toInt(), 0);
    // Rows with a value list, offsets and sub-seconds have forms of their own.
    if (index.data(EditorRowModel::FullDateRole).toBool() && !index.data(EditorRowModel::DateFormRole).toBool())
        emit dateFormatRejected(index.row());
}

void EditorListView::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex current = currentIndex();
    // While an editor is open, or without a current row, keys go straight to the base class.
    if (state() != EditingState && current.isValid()) {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            current.data(EditorRowModel::WritableRole).toBool()) {
            edit(current);
            event->accept();
            return;
        }
        if (isRowMenuKey(event) && openRowButton(current)) {
            event->accept();
            return;
        }
        // Space toggles the mark only in remove mode, Checked to Unchecked and back; otherwise it
        // keeps the base class's meaning.
        if (event->key() == Qt::Key_Space && current.data(EditorRowModel::RemoveModeRole).toBool()) {
            const bool checked = current.data(Qt::CheckStateRole).toInt() == Qt::Checked;
            model()->setData(current, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
            event->accept();
            return;
        }
    }
    QListView::keyPressEvent(event);
}
