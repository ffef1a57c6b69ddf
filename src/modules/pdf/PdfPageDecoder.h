#pragma once

#include <QImage>
#include <QString>

// The first page of a PDF rendered through Poppler so that its longer side is maxSide, on white
// as a reader shows it. Null for a file Poppler cannot open, one locked by a password, or one
// without pages.
namespace PdfPageDecoder {

QImage decode(const QString& path, int maxSide);

} // namespace PdfPageDecoder
