#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

class QPainter;

// The drawn panels of the single-view information window: the right pane's background, the
// zoom slider's minus and plus glyphs, the splitter's grip and the shown file's picture.
namespace SingleViewPaint {

inline const QColor DarkPane{0x20, 0x1C, 0x22};
inline const QColor GripColour{0xAE, 0xB0, 0xB0};

// Mode 1 is always dark; any other mode follows the application's current appearance.
bool isDark(int appearanceMode, bool applicationIsDark);

void paneBackground(QPainter& painter, QSize size, bool dark);
void minusGlyph(QPainter& painter, QSize size, bool dark);
void plusGlyph(QPainter& painter, QSize size, bool dark);
void splitterGrip(QPainter& painter, QSize size);
// Nothing for a null picture, so the pane's background shows.
void thumbnail(QPainter& painter, QSize canvas, const QImage& picture);

} // namespace SingleViewPaint
