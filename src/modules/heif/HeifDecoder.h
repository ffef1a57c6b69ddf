#pragma once

#include <QImage>
#include <QString>

// A picture of a HEIF file (HEIC from phones, AVIF) through libheif: the primary image's own
// thumbnail when it has one big enough, else the primary image decoded and scaled; upright, as
// libheif applies the file's rotation and mirroring. Null when libheif refuses the file.
namespace HeifDecoder {

QImage decode(const QString& path, int maxSide);

} // namespace HeifDecoder
