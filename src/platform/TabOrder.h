#pragma once

#include <QList>

class QWidget;

// The order in which Tab moves through a window's controls, given once as a list in reading
// order; Tab after the last control comes back to the first. Null entries are passed over, so a
// window may list a control it has not made.
namespace TabOrder {

void chain(const QList<QWidget*>& controls);

} // namespace TabOrder
