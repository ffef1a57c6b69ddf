/*
 * Renders the first page of a PDF with Poppler at a resolution worked out from the page size, so
 * that little or no scaling is left to do. Every failure along the way ends in a null image.
 */
#include "modules/pdf/PdfPageDecoder.h"

#include "platform/ModuleTables.h"

#include "platform/RegularFile.h"

#include <poppler/qt6/poppler-qt6.h>

#include <memory>
#include <mutex>

namespace {

// Poppler reports every syntax fault of a damaged file on stderr; a browser over a folder of
// PDFs would fill the terminal with them.
void silencePoppler()
{
    static std::once_flag once;
    // The handler is global to Poppler, so it is set once even when several threads decode.
    std::call_once(once, [] { Poppler::setDebugErrorFunction([](const QString&, const QVariant&) {}, QVariant()); });
}

} // namespace

namespace PdfPageDecoder {

QImage decode(const QString& path, int maxSide)
{
    if (maxSide < 1 || !RegularFile::isRegular(path))
        return {};
    silencePoppler();
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    if (!document || document->isLocked() || document->numPages() < 1)
        return {};
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    document->setPaperColor(Qt::white);
    const std::unique_ptr<Poppler::Page> page = document->page(0);
    if (!page)
        return {};
    const QSizeF points = page->pageSizeF();
    const qreal longer = qMax(points.width(), points.height());
    if (longer <= 0)
        return {};
    // A point is 1/72 inch: a page 842 points long with a maxSide of 421 is rendered at 36 dpi.
    const qreal dpi = 72.0 * maxSide / longer;
    QImage image = page->renderToImage(dpi, dpi);
    if (image.isNull())
        return {};
    // Catches a side that rounding made larger than maxSide.
    if (image.width() > maxSide || image.height() > maxSide)
        image = image.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace PdfPageDecoder

QUORVEL_MODULE(DecoderModuleTable, DecoderModuleKind, &PdfPageDecoder::decode)
