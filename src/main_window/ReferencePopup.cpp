/*
 * Paints a combo box face from a plain frame, a slim arrow and the current row's text. textArea()
 * fixes the room left for text, faceFont() derives one font from that room and the full set of
 * rows, and paintEvent() draws with both, so the font does not change with the selection.
 */
#include "main_window/ReferencePopup.h"

#include "platform/FittingFont.h"

#include <QAbstractItemView>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace {

constexpr int Margin = 4;
constexpr int ArrowWidth = 7;
constexpr int ArrowGap = 3;

} // namespace

QRect ReferencePopup::textArea() const
{
    // On a face 56 wide, 56 - 8 - 7 - 3 leaves 38 pixels for text, starting at x 4.
    return QRect(Margin, 0, width() - 2 * Margin - ArrowWidth - ArrowGap, height());
}

QFont ReferencePopup::faceFont() const
{
    QStringList rows;
    for (int i = 0; i < count(); ++i)
        rows << itemText(i);
    return FittingFont::fitting(font(), rows, textArea().width());
}

void ReferencePopup::showPopup()
{
    // Applied on opening because view() would create the list; a larger minimum stays.
    if (view()->minimumWidth() < m_listMinimumWidth)
        view()->setMinimumWidth(m_listMinimumWidth);
    QComboBox::showPopup();
}

void ReferencePopup::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The button alone; the style's arrow area would take a third of the face.
    option.subControls = QStyle::SC_ComboBoxFrame;
    painter.drawComplexControl(QStyle::CC_ComboBox, option);

    QStyleOption arrow;
    arrow.initFrom(this);
    arrow.rect = QRect(width() - Margin - ArrowWidth, 0, ArrowWidth, height());
    painter.drawPrimitive(QStyle::PE_IndicatorArrowDown, arrow);

    painter.setFont(faceFont());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    const QRect area = textArea();
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(currentText(), Qt::ElideRight, area.width()));
}
