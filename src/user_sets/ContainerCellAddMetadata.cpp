/*
 * Paints, hit-tests and edits the rows of the user-metadata list. partRect() is the one source of
 * geometry: painting, partAt() and the editor's placement all use it, so a part is hit where it is
 * drawn. The model's roles decide what a row shows: its kind, its allowed values and whether it
 * has a clock. While a field is open, its text goes to the model at each change, and the model's
 * answer comes back through setEditorData().
 */
#include "user_sets/ContainerCellAddMetadata.h"

#include "app/NamedPictures.h"
#include "app/Settings.h"
#include "info/InfoAppearance.h"
#include "user_sets/UserMetadataRowModel.h"

#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

namespace {

int kindOf(const QModelIndex& index)
{
    return index.data(UserMetadataRowModel::KindRole).toInt();
}

QFont cellFont(int pixelSize, bool bold = false)
{
    QFont font;
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// Draws the same figure as ClockButton. The coordinates are relative to the area's corner, and
// save and restore keep that shift from moving whatever is painted next.
void drawClock(QPainter& painter, const QRect& area, const QColor& colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(colour, 1));
    painter.setBrush(Qt::NoBrush);
    painter.translate(area.topLeft());
    painter.drawEllipse(QRectF(0.5, 0.5, 13, 13));
    painter.drawLine(QPointF(6.5, 1), QPointF(6.5, 7.5));
    painter.drawLine(QPointF(7, 7.5), QPointF(10.5, 7.5));
    painter.restore();
}

// Two open arrowheads around the centre. In an area of 18 x 24 at the origin the centre is (9,
// 12), so the upper tip is at y = 6 and the lower one at y = 18.
void drawPopupArrow(QPainter& painter, const QRect& area, const QColor& colour)
{
    const QPointF c = QRectF(area).center();
    QPainterPath up;
    up.moveTo(c.x() - 3.5, c.y() - 2);
    up.lineTo(c.x(), c.y() - 6);
    up.lineTo(c.x() + 3.5, c.y() - 2);
    QPainterPath down;
    down.moveTo(c.x() - 3.5, c.y() + 2);
    down.lineTo(c.x(), c.y() + 6);
    down.lineTo(c.x() + 3.5, c.y() + 2);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(colour, 1.5));
    painter.drawPath(up);
    painter.drawPath(down);
    painter.restore();
}

} // namespace

ContainerCellAddMetadata::ContainerCellAddMetadata(QWidget* list) : QStyledItemDelegate(list), m_list(list) {}

bool ContainerCellAddMetadata::dark() const
{
    return InfoAppearance::showsDark(m_list ? m_list->window() : nullptr, Settings::current().appearanceMode);
}

// In a row 600 wide starting at 0, the value field spans 282 to 571, the arrow 543 to 561, the
// clock 548 to 567 and the trash 570 to 600. Arrow and clock thus lie over the value field and
// over each other, so callers must respect an order among them.
QRect ContainerCellAddMetadata::partRect(Part part, const QRect& r)
{
    // One past the last pixel, unlike QRect::right(), so the trash ends exactly at the row's edge.
    const int right = r.left() + r.width();
    switch (part) {
    case Part::Label:
        return {r.left() + 27, r.top(), 253, CellHeight};
    case Part::Value:
        // Rows narrower than 311 pixels get an empty value field and not a negative width.
        return {r.left() + 282, r.top(), qMax(0, r.width() - 282 - 29), CellHeight};
    case Part::Popup:
        return {right - 57, r.top(), 18, CellHeight};
    case Part::Clock:
        return {right - 52, r.top() + 4, 19, 18};
    case Part::Trash:
        return {right - 30, r.top(), 30, CellHeight};
    case Part::None:
        break;
    }
    return {};
}

ContainerCellAddMetadata::Part ContainerCellAddMetadata::partAt(const QModelIndex& index, const QRect& rowRect,
                                                                 const QPoint& pos)
{
    if (!index.isValid() || !rowRect.contains(pos))
        return Part::None;
    // Title and placeholder rows have no controls, so a hit anywhere in them counts as the label.
    if (kindOf(index) != UserMetadataRowModel::TagRow)
        return Part::Label;
    // Later controls lie above earlier ones: the trash, then the clock over the popup arrow.
    if (partRect(Part::Trash, rowRect).contains(pos))
        return Part::Trash;
    // In a row 600 wide, x = 550 at mid-height lies in clock, arrow and value field alike. It
    // gives Clock if the row has one, else Popup if it has allowed values, else Value.
    if (index.data(UserMetadataRowModel::ClockRole).toBool() && partRect(Part::Clock, rowRect).contains(pos))
        return Part::Clock;
    if (!index.data(UserMetadataRowModel::ValuesRole).toStringList().isEmpty()
        && partRect(Part::Popup, rowRect).contains(pos))
        return Part::Popup;
    if (partRect(Part::Value, rowRect).contains(pos))
        return Part::Value;
    // Whatever no control covers, such as the 27-pixel margin at the left, counts as the name.
    return Part::Label;
}

QSize ContainerCellAddMetadata::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // A width of at least 600 leaves the value field 289 pixels beside the parts of fixed width.
    return {qMax(600, option.rect.width()), CellHeight};
}

void ContainerCellAddMetadata::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    const QRect r = option.rect;
    const bool isDark = dark();
    const int kind = kindOf(index);
    // Each early return below needs its own restore() to match this save().
    painter->save();
    // A factor of 160 brightens the highlight, while one below 100 darkens it, so 80 gives a
    // deeper band for the dark look.
    if (option.state & QStyle::State_Selected)
        painter->fillRect(r, option.palette.color(QPalette::Highlight).lighter(isDark ? 80 : 160));
    const QColor text = option.palette.color(QPalette::Text);
    const QString name = index.data(Qt::DisplayRole).toString();
    const QRect label = partRect(Part::Label, r);

    if (kind == UserMetadataRowModel::PlaceholderRow) {
        // Painted over the selection band, so a selected placeholder looks like any other.
        painter->fillRect(r, isDark ? QColor(0x4F, 0x4F, 0x4F) : QColor(0xE5, 0xE9, 0xE9));
        painter->setFont(cellFont(10));
        painter->setPen(text);
        painter->drawText(label, Qt::AlignLeft | Qt::AlignVCenter, name);
        painter->restore();
        return;
    }
    // Set before the text is shortened, because fontMetrics() measures with the painter's current
    // font.
    painter->setFont(cellFont(14, kind == UserMetadataRowModel::TitleRow));
    painter->setPen(text);
    painter->drawText(label, Qt::AlignLeft | Qt::AlignVCenter,
                      painter->fontMetrics().elidedText(name, Qt::ElideRight, label.width()));
    if (kind == UserMetadataRowModel::TitleRow) {
        painter->restore();
        return;
    }

    const QRect value = partRect(Part::Value, r);
    // In the dark look nothing is filled, so the row's background or selection shows through the
    // field.
    if (!isDark)
        painter->fillRect(value, Qt::white);
    painter->setPen(isDark ? text : QColor(Qt::black));
    painter->setFont(cellFont(14));
    // The 30 pixels kept free at the right end the text at 541 in a row 600 wide, just before the
    // arrow at 543.
    const QRect valueText = value.adjusted(2, 0, -30, 0);
    // Only the first 2000 characters are measured, which bounds the cost of painting a very long
    // value; the model keeps it whole.
    painter->drawText(valueText, Qt::AlignLeft | Qt::AlignVCenter,
                      painter->fontMetrics().elidedText(index.data(Qt::EditRole).toString().left(2000), Qt::ElideRight,
                                                        valueText.width()));
    const QColor glyph = isDark ? QColor(0xEE, 0xEE, 0xEE) : QColor(0x4F, 0x51, 0x51);
    if (!index.data(UserMetadataRowModel::ValuesRole).toStringList().isEmpty())
        drawPopupArrow(*painter, partRect(Part::Popup, r), glyph);
    if (index.data(UserMetadataRowModel::ClockRole).toBool())
        drawClock(*painter, partRect(Part::Clock, r), glyph);

    const QRect trash = partRect(Part::Trash, r);
    // One pixel less in height leaves a gap between the red fields of neighbouring rows.
    painter->fillRect(QRect(trash.left(), trash.top(), trash.width(), trash.height() - 1), QColor(200, 0, 0));
    // The 128-pixel picture is scaled to 16 and centred: (30 - 16) / 2 = 7 and (24 - 16) / 2 = 4.
    NamedPictures::drawMapped(*painter, NamedPictures::trash128(), QRectF(trash.left() + 7, trash.top() + 4, 16, 16),
                              QRectF(0, 0, 128, 128));
    painter->restore();
}

QWidget* ContainerCellAddMetadata::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                                const QModelIndex& index) const
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QStringLiteral("TextFieldValue"));
    field->setAccessibleName(QStringLiteral("Value of ") + index.data(Qt::DisplayRole).toString());
    field->setFrame(false);
    field->setFont(cellFont(14));
    if (dark()) {
        field->setAutoFillBackground(false);
        QPalette p = field->palette();
        // The alpha of 0 makes the field's base fully transparent.
        p.setColor(QPalette::Base, QColor::fromHsvF(0, 0, 0.22, 0));
        field->setPalette(p);
    }
    // The row follows every change of the field, so "Set" and "Save Metadata" see it at once.
    const QPersistentModelIndex row(index);
    // The persistent index follows its row when others are inserted or removed and turns invalid
    // when the row itself goes. With the field as context, the connection ends with the editor.
    connect(field, &QLineEdit::textChanged, field, [row](const QString& text) {
        if (row.isValid())
            const_cast<QAbstractItemModel*>(row.model())->setData(row, text, Qt::EditRole);
    });
    return field;
}

void ContainerCellAddMetadata::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // Each keystroke changes the model, and the view then calls this for the open editor. Setting
    // an equal text again would move the cursor to the end while the user types.
    if (auto* field = qobject_cast<QLineEdit*>(editor); field && field->text() != index.data(Qt::EditRole).toString())
        field->setText(index.data(Qt::EditRole).toString());
}

void ContainerCellAddMetadata::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* field = qobject_cast<QLineEdit*>(editor))
        model->setData(index, field->text(), Qt::EditRole);
}

void ContainerCellAddMetadata::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                    const QModelIndex& index) const
{
    // In a row 600 wide the field then ends at pixel 542, just before the arrow. A clock alone is
    // cleared too, as it starts 5 pixels further right.
    QRect value = partRect(Part::Value, option.rect);
    // Leave the arrow and the clock reachable while the field is open.
    if (!index.data(UserMetadataRowModel::ValuesRole).toStringList().isEmpty()
        || index.data(UserMetadataRowModel::ClockRole).toBool())
        value.setRight(partRect(Part::Popup, option.rect).left() - 1);
    editor->setGeometry(value.adjusted(0, -1, 0, 1));
}
