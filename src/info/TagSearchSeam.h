#pragma once

#include "app/ExifDataNodes.h"

#include <QString>

// Stand-in for the shared tag search until it lands; same rule, same signature shape.
namespace TagSearchSeam {
NodeList filter(const NodeList& nodes, const QString& text);
}
