#pragma once

#include <QString>
#include <QtGlobal>

namespace GlobalMethodes {

// A byte count in decimal units with two decimals: "999 Bytes", "1.00 KB", "1.54 KB",
// "1000.00 KB" (the top of a range rounds up without moving to the next unit), up to TB.
// The decimal point is always ".", whatever the locale.
QString ConvertToMB(quint64 bytes);

} // namespace GlobalMethodes
