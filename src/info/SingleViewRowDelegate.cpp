/*
 * Lets the base delegate paint the row, then adds the dotted line on top, so the row's background
 * cannot cover it.
 */
#include "info/SingleViewRowDelegate.h"

#include <QPainter>

SingleViewRowDelegate::SingleViewRowDelegate(QObject* parent) : InfoRowDelegate(parent) {}

void SingleViewRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    InfoRowDelegate::paint(painter, option, index);
    if (!m_dotted)
        return;
    painter->save();
    QColor line = option.palette.color(QPalette::Mid);
    painter->setPen(QPen(line, 1, Qt::DotLine));
    // bottom() is the last pixel line inside the row, so the next row does not paint over it.
    const int y = option.rect.bottom();
    painter->drawLine(option.rect.left(), y, option.rect.right(), y);
    painter->restore();
}
