#pragma once

#include <QStringList>

class QWidget;

namespace AccessibleNames {

// Names a screen reader would read out in a window that are the code's own: a control's object
// name, or a word that says only what kind of control it is. Each as "name (class)".
QStringList internal(QWidget* window);

} // namespace AccessibleNames
