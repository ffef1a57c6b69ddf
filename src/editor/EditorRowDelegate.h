#pragma once

#include "info/RowPainting.h"
#include "info/RowTextCache.h"

#include <QRect>
#include <QStyledItemDelegate>

// Paints the rows of EditorRowModel in the editor's cell layout (600 x 24 at the design
// width): a heading as its group name in 16 px bold; a tag as its name, greyed, and its value
// in a field that widens with the row. Writable values sit in a field frame and take the
// edited colour; read-only ones are greyed with a lock mark. In remove mode writable rows show
// their deletion check box; rows with allowed values show an up-and-down glyph, writable date
// rows a clock. An editor is made only for the row being edited: a line edit, or an editable
// combo box for rows with allowed values; each keystroke is stored at once.
class EditorRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int RowHeight = 24;
    static constexpr int HeadingPixelSize = RowPainting::HeadingPixelSize;
    static constexpr int DesignWidth = 600;

    explicit EditorRowDelegate(QObject* parent = nullptr);

    // Parts of a row of the given rectangle.
    static QRect checkRect(const QRect& row);   // 15 x 20 at 4, 2
    static QRect lockRect(const QRect& row);    // 22 x 24 at 0, 0
    static QRect nameRect(const QRect& row);    // 241 x 20 at 39, 2
    static QRect valueRect(const QRect& row);   // from 292 to 3 px before the right edge
    static QRect glyphRect(const QRect& row);   // 18 x 18, 22 px before the right edge
    // The value's field: the value's part, ending 2 px before the glyph when one is drawn.
    static QRect fieldRect(const QRect& row, bool glyph);
    static QFont headingFont(const QFont& base);

    void setDottedLines(bool on) { m_dotted = on; }
    bool dottedLines() const { return m_dotted; }
    // How values are coloured now: taken by the list before each paint.
    void setColourRule(bool highlightEdited, bool dark)
    {
        m_highlight = highlightEdited;
        m_dark = dark;
    }
    // The rows' texts as measured for painting.
    const RowTextCache& texts() const { return m_texts; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

signals:
    // The glyph of a row was clicked: its value list, or the date button of a date row.
    void valueListRequested(const QModelIndex& index, const QRect& glyph);
    void dateButtonClicked(const QModelIndex& index);

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    mutable RowTextCache m_texts;
    bool m_dotted = false;
    bool m_highlight = true;
    bool m_dark = false;
};
