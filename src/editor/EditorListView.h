#pragma once

#include "editor/EditorRowModel.h"

#include <QListView>

#include <functional>

class EditorRowDelegate;

// The editors' metadata list over an EditorRowModel: one full-width column of fixed 24 px rows
// (so a listing of ten thousand maker-note rows scrolls and edits smoothly), single selection,
// vertical scroll bar only. A writable row is edited by double click, a click on the selected
// row, F2 or Enter; Space toggles the deletion mark in remove mode. A row's value list opens
// as a menu from its glyph, and a date row's glyph opens the date picker; from the keyboard
// both open with the key that opens a row's menu (Menu, or Shift+F10). Every rebuild of the
// rows on show (a save, a search, a group choice, remove mode, added rows) keeps the row the
// user was on current, and where the list was scrolled, so the keyboard goes on from there.
class EditorListView : public QListView
{
    Q_OBJECT
public:
    explicit EditorListView(QWidget* parent = nullptr);

    EditorRowDelegate* rowDelegate() const { return m_delegate; }
    // Where the colour rule is read before each paint (setting, appearance); the default reads
    // the settings and the application palette.
    using ColourRule = std::function<void(bool& highlightEdited, bool& dark)>;
    void setColourRule(ColourRule rule) { m_colourRule = std::move(rule); }

    // Offers the row's allowed values as a menu below `glyph`; the choice is stored.
    void showValueList(const QModelIndex& index, const QRect& glyph);
    // The menu's choice for a row, as if chosen (tests and keyboard use).
    bool chooseValue(const QModelIndex& index, const QString& value);
    // What the row's glyph does on a click: its value list, or the date button of a writable
    // date row. False when the row has neither.
    bool openRowButton(const QModelIndex& index);
    // A file's rows just came in: the first row becomes the current one and the list shows its
    // top, so the keyboard starts there (a row of the file shown before is no place to go on).
    void startAtFirstRow();

    void setModel(QAbstractItemModel* model) override;

signals:
    void dateButtonClicked(int row);
    // Editing of a writable date row ended with a text that is not in the date form.
    void dateFormatRejected(int row);

protected:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The row current before a rebuild, found again after it: the same row of the file's rows,
    // else the same tag, else the same place in the list; and where the list was scrolled.
    struct Kept
    {
        bool valid = false;
        EditorRowModel::RowKey key;
        int row = 0;
        int scroll = 0;
    };
    void rememberScroll();
    void restoreCurrent();

    Kept m_kept;
    EditorRowDelegate* m_delegate;
    ColourRule m_colourRule;
};
