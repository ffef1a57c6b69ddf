#pragma once

#include <QColor>

// The editors' value colours while "Highlight edited data" is on: an edited value is blue
// (cyan when dark), an unedited one black (white when dark).
namespace EditorColours {

inline QColor valueColour(bool changed, bool dark)
{
    if (changed)
        return dark ? QColor(0, 255, 255) : QColor(0, 0, 255);
    return dark ? QColor(255, 255, 255) : QColor(0, 0, 0);
}

} // namespace EditorColours
