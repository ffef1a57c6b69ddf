/*
 * Draws a list row by hand and handles typing and clicks on it; painting, editor placement and hit
 * testing share the row rectangles below, so changing one of these moves what is drawn and what
 * reacts together. Facts about a row are read through the model's roles. While an editor is open,
 * a keystroke emits commitData, the view calls setModelData, the model stores the text and reports
 * the change, and setEditorData then finds the field already up to date. Clicks on a check box go
 * straight to the model, while clicks on a glyph leave as signals.
 */
#include "editor/EditorRowDelegate.h"

#include "editor/EditorColours.h"
#include "editor/EditorRowModel.h"
#include "info/RowPainting.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

// The shackle is the upper half of a 6 x 8 ellipse plus two short legs: drawArc counts in
// sixteenths of a degree from three o'clock, so 180 * 16 is a half turn. The ellipse's middle lies
// at c.y - 2.5, where the legs start, and they end at c.y - 1, the top of the body. Moving one of
// these numbers alone pulls the parts apart.
void paintLock(QPainter& p, const QRect& area, const QColor& colour)
{
    const QPointF c = QRectF(area).center();
    const QRectF body(c.x() - 4.5, c.y() - 1, 9, 7);
    p.setPen(QPen(colour, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(c.x() - 3, c.y() - 6.5, 6, 8), 0, 180 * 16);
    p.drawLine(QPointF(c.x() - 3, c.y() - 2.5), QPointF(c.x() - 3, c.y() - 1));
    p.drawLine(QPointF(c.x() + 3, c.y() - 2.5), QPointF(c.x() + 3, c.y() - 1));
    p.setBrush(colour);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(body, 1.5, 1.5);
}

// Both triangles stay 1.5 px off the centre line, which leaves a 3 px gap between them. They are
// filled without a pen, so no outline widens them.
void paintUpDown(QPainter& p, const QRect& area, const QColor& colour)
{
    const QPointF c = QRectF(area).center();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    QPainterPath up;
    up.moveTo(c.x() - 3.5, c.y() - 1.5);
    up.lineTo(c.x() + 3.5, c.y() - 1.5);
    up.lineTo(c.x(), c.y() - 6);
    up.closeSubpath();
    QPainterPath down;
    down.moveTo(c.x() - 3.5, c.y() + 1.5);
    down.lineTo(c.x() + 3.5, c.y() + 1.5);
    down.lineTo(c.x(), c.y() + 6);
    down.closeSubpath();
    p.drawPath(up);
    p.drawPath(down);
}

// The circle is 13 px across, a little over 14 with its pen, so it fits the 18 px glyph square.
void paintClock(QPainter& p, const QRect& area, const QColor& colour)
{
    const QPointF c = QRectF(area).center();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour, 1.3));
    p.drawEllipse(c, 6.5, 6.5);
    p.drawLine(c, QPointF(c.x(), c.y() - 4.5));
    p.drawLine(c, QPointF(c.x() + 3.5, c.y()));
}

} // namespace

EditorRowDelegate::EditorRowDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

// paint takes just the left edge from here and centres its 15 px box in the row itself; clicks are
// tested against the wider lockRect.
QRect EditorRowDelegate::checkRect(const QRect& row)
{
    return QRect(row.left() + 4, row.top() + 2, 15, 20);
}

QRect EditorRowDelegate::lockRect(const QRect& row)
{
    return QRect(row.left(), row.top(), 22, RowHeight);
}

QRect EditorRowDelegate::nameRect(const QRect& row)
{
    return QRect(row.left() + 39, row.top() + 2, 241, 20);
}

// The left edge is fixed and the width follows the row: 600 px gives 600 - 3 - 292 = 305, and a
// row narrower than 295 px gives 0 instead of a negative width.
QRect EditorRowDelegate::valueRect(const QRect& row)
{
    const int left = row.left() + 292;
    return QRect(left, row.top() + 1, qMax(0, row.left() + row.width() - 3 - left), 22);
}

QRect EditorRowDelegate::glyphRect(const QRect& row)
{
    return QRect(row.left() + row.width() - 22, row.top() + 3, 18, 18);
}

// setRight keeps the left edge and changes the width: in a 600 px row starting at 0 the glyph
// begins at 578, so the field's last column is 576 and it is 285 px wide instead of 305.
QRect EditorRowDelegate::fieldRect(const QRect& row, bool glyph)
{
    QRect field = valueRect(row);
    if (glyph)
        field.setRight(glyphRect(row).left() - 2);
    return field;
}

QFont EditorRowDelegate::headingFont(const QFont& base)
{
    return RowPainting::headingFont(base);
}

void EditorRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // initStyleOption fills a copy with the index's data for the background; the rest of the
    // method reads option as the view passed it.
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    const QWidget* widget = option.widget;
    QStyle* style = RowPainting::drawBackground(
        painter, background, QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasCheckIndicator);

    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QPalette& palette = option.palette;
    const auto [normal, dimmed] = RowPainting::colours(option);
    const QString name = index.data(Qt::DisplayRole).toString();
    const QRect row = option.rect;

    // The view paints further rows with the same painter, so an early return added below would
    // have to call restore first.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    if (index.data(EditorRowModel::IsTitleRole).toBool()) {
        // Headings start in the name column and stop 1 px before the right edge: 39 + (600 - 40) =
        // 599.
        const QRect r(row.left() + 39, row.top(), qMax(0, row.width() - 40), row.height());
        RowPainting::drawHeading(painter, r, option.font, normal, name, m_texts, index.row());
    } else {
        const bool writable = index.data(EditorRowModel::WritableRole).toBool();
        const QStringList values = index.data(EditorRowModel::ValuesRole).toStringList();
        const bool date = index.data(EditorRowModel::FullDateRole).toBool();
        const QFontMetrics metrics(option.font);
        painter->setFont(option.font);

        // The left column holds one mark at most: the lock on read-only rows, the check box on
        // writable rows in remove mode, otherwise nothing.
        if (!writable) {
            paintLock(*painter, lockRect(row), dimmed);
        } else if (index.data(EditorRowModel::RemoveModeRole).toBool()) {
            QStyleOptionButton box;
            box.rect = QRect(checkRect(row).left(), row.top() + (row.height() - 15) / 2, 15, 15);
            box.state = QStyle::State_Enabled |
                        (index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
            box.palette = palette;
            style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, widget);
        }

        const QRect n = nameRect(row);
        painter->setPen(dimmed);
        m_texts.draw(painter, index.row(), RowPainting::NameText, n, metrics, name);

        // The field's width depends on this, so the condition has to agree with the one that picks
        // the glyph at the end of the branch.
        const bool glyph = (writable && !values.isEmpty()) || date;
        const QRect v = fieldRect(row, glyph);
        QColor valueColour = writable ? normal : dimmed;
        if (writable) {
            // The field frame tells the rows that take typing from the locked ones. It stays
            // on the selected row, so the value keeps its own colour there: the row being
            // typed in shows whether it is edited.
            painter->setPen(QPen(palette.color(QPalette::Mid), 1));
            painter->setBrush(palette.color(QPalette::Base));
            painter->drawRoundedRect(QRectF(v).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
            if (selected)
                valueColour = palette.color(QPalette::Text);
            // With highlighting on, this replaces the colour just chosen for a selected row, so
            // edited and unedited values look the same selected or not.
            if (m_highlight)
                valueColour = EditorColours::valueColour(index.data(EditorRowModel::ChangedRole).toBool(), m_dark);
        }
        const QString value = index.data(EditorRowModel::ValueRole).toString();
        const QRect text = v.adjusted(5, 0, -4, 0);
        // The hint for an empty date is drawn directly, not through m_texts, which holds the row's
        // own texts. createEditor sets the same wording as the placeholder, so the row reads alike
        // before and during editing.
        if (value.isEmpty() && date) {
            painter->setPen(palette.color(QPalette::PlaceholderText));
            painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("YYYY:mm:dd HH:MM:SS"));
        } else {
            painter->setPen(valueColour);
            m_texts.draw(painter, index.row(), RowPainting::ValueText, text, metrics, value);
        }
        // Allowed values win over the date when a row has both; editorEvent asks in the same
        // order, so the glyph shown is the one that answers the click.
        if (writable && !values.isEmpty())
            paintUpDown(*painter, glyphRect(row), normal);
        else if (date)
            paintClock(*painter, glyphRect(row), normal);
    }
    // Antialiasing goes off so the 1 px dots stay sharp. row.bottom() is the last pixel line
    // inside the row, so the next row does not paint over it.
    if (m_dotted) {
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(QPen(palette.color(QPalette::Mid), 1, Qt::DotLine));
        painter->drawLine(row.left(), row.bottom(), row.right(), row.bottom());
    }
    painter->restore();
}

// Rows share one size and the index is not read, so the model's SizeHintRole has no effect here;
// it holds the same 600 x 24, and the two should change together.
QSize EditorRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(DesignWidth, RowHeight);
}

// Returning null for a read-only row makes the view open no editor. The signals are connected to
// user actions alone (textEdited, activated), so text set by setEditorData does not come back as
// an edit.
QWidget* EditorRowDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    if (!index.data(EditorRowModel::WritableRole).toBool())
        return nullptr;
    const QString name = index.data(Qt::DisplayRole).toString();
    const QStringList values = index.data(EditorRowModel::ValuesRole).toStringList();
    // This method is const but commitData is a non-const signal, hence the cast.
    auto* self = const_cast<EditorRowDelegate*>(this);
    QWidget* made = nullptr;
    if (!values.isEmpty()) {
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        // Without NoInsert, pressing Enter would add the typed text to the box's list of allowed
        // values.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems(values);
        combo->setAccessibleName(name);
        // The lambda may hold the bare pointer because the connection ends when the box, and its
        // line edit with it, is destroyed.
        connect(combo->lineEdit(), &QLineEdit::textEdited, self, [self, combo] { emit self->commitData(combo); });
        connect(combo, &QComboBox::activated, self, [self, combo] { emit self->commitData(combo); });
        made = combo;
    } else {
        auto* field = new QLineEdit(parent);
        field->setFrame(false);
        field->setAccessibleName(name);
        if (index.data(EditorRowModel::FullDateRole).toBool())
            field->setPlaceholderText(QStringLiteral("YYYY:mm:dd HH:MM:SS"));
        connect(field, &QLineEdit::textEdited, self, [self, field] { emit self->commitData(field); });
        made = field;
    }
    // The list checks a date row's text when its editor closes.
    made->setProperty("editorRow", index.row());
    return made;
}

// Setting the text moves the cursor to its end, so doing it after each keystroke would make typing
// in the middle of a value impossible.
void EditorRowDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QString value = index.data(EditorRowModel::ValueRole).toString();
    // The model repaints a row after each stored keystroke; the field already holds that text
    // and keeps its cursor.
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        if (combo->currentText() != value)
            combo->setEditText(value);
    } else if (auto* field = qobject_cast<QLineEdit*>(editor)) {
        if (field->text() != value)
            field->setText(value);
    }
}

// Runs for each keystroke and may run again when the editor closes; the model accepts an unchanged
// text without storing it or signalling.
void EditorRowDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        model->setData(index, combo->currentText(), Qt::EditRole);
    else if (auto* field = qobject_cast<QLineEdit*>(editor))
        model->setData(index, field->text(), Qt::EditRole);
}

void EditorRowDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const
{
    // A value list's box draws its own arrow over the glyph; the date field leaves the clock free.
    editor->setGeometry(fieldRect(option.rect, index.data(EditorRowModel::FullDateRole).toBool()));
}

// Acts on the release of the left button over a writable row and hands other events to the base
// class. Returning true ends the handling here.
bool EditorRowDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                    const QModelIndex& index)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton || !index.data(EditorRowModel::WritableRole).toBool())
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    const QPoint at = mouse->position().toPoint();
    // The whole 22 px column takes the click, not just the 15 px box. Returning true also keeps
    // the base class, which toggles check boxes of its own accord, from flipping the mark back.
    if (index.data(EditorRowModel::RemoveModeRole).toBool() && lockRect(option.rect).contains(at)) {
        const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        return true;
    }
    // A writable row with neither allowed values nor a full date has no glyph, so a click here
    // falls through to the base class as one on the value.
    if (glyphRect(option.rect).contains(at)) {
        if (!index.data(EditorRowModel::ValuesRole).toStringList().isEmpty()) {
            emit valueListRequested(index, glyphRect(option.rect));
            return true;
        }
        if (index.data(EditorRowModel::FullDateRole).toBool()) {
            emit dateButtonClicked(index);
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
