/*
 * Links each control to the previous non-null one, so A, null, B makes Tab go from A to B.
 */
#include "platform/TabOrder.h"

#include <QWidget>

namespace TabOrder {

void chain(const QList<QWidget*>& controls)
{
    QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        if (!control)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

} // namespace TabOrder
