#pragma once

#include <QImage>
#include <QString>

// The preview a camera embedded in its raw file (read through LibRaw), upright by the raw's own
// orientation and no larger than maxSide. The raw image itself is never developed: a camera's
// preview is what it showed on its screen, and it takes milliseconds instead of a second.
// Null when the file is no raw LibRaw knows, is damaged, or holds no usable preview.
namespace RawPreviewDecoder {

QImage decode(const QString& path, int maxSide);

} // namespace RawPreviewDecoder
