/*
 * Provides a file's picture, its size as text, and the removal of a temporary picture.
 */
#include "info/InfoFileHelpers.h"

#include "platform/SpecialFolders.h"
#include "platform/ThumbnailDecoder.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>

// Local stand-ins until the batch subsystem's shared helpers are on main.
namespace InfoFileHelpers {

// An empty name or a size below 1 gives a null image; an undecodable file gives the drawn sheet,
// so callers need to handle null only for bad arguments.
QImage thumbnail(const QString& file, qint64 size)
{
    if (file.isEmpty() || size < 1)
        return {};
    QImage picture = ThumbnailDecoder::decode(file, static_cast<int>(size));
    if (!picture.isNull())
        return picture;
    // No readable image: a plain document sheet, so the panel still says "a file".
    QImage sheet(static_cast<int>(size), static_cast<int>(size), QImage::Format_ARGB32_Premultiplied);
    // A new QImage starts with undefined pixels, so it is cleared before anything is painted.
    sheet.fill(Qt::transparent);
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    // All measures scale with the size: at 256 the outline is 4 px thick and the sheet 153.6 px
    // wide.
    const double s = static_cast<double>(size);
    p.setPen(QPen(QColor(0x9A, 0x9A, 0xA0), s / 64));
    p.setBrush(QColor(0xF4, 0xF4, 0xF6));
    p.drawRoundedRect(QRectF(s * 0.2, s * 0.08, s * 0.6, s * 0.84), s / 40, s / 40);
    return sheet;
}

// Units are decimal, in steps of 1000: 999 gives "999 Bytes", 1500 gives "1.50 KB" and 1234567
// gives "1.23 MB".
QString sizeText(quint64 bytes)
{
    const double n = static_cast<double>(bytes);
    if (bytes < 1000ULL)
        return QString::number(bytes) + QStringLiteral(" Bytes");
    if (bytes < 1000000ULL)
        return QString::number(n / 1e3, 'f', 2) + QStringLiteral(" KB");
    if (bytes < 1000000000ULL)
        return QString::number(n / 1e6, 'f', 2) + QStringLiteral(" MB");
    if (bytes < 1000000000000ULL)
        return QString::number(n / 1e9, 'f', 2) + QStringLiteral(" GB");
    return QString::number(n / 1e12, 'f', 2) + QStringLiteral(" TB");
}

// Does nothing unless the path is an existing file directly in the private temporary folder, so a
// user's own picture elsewhere is left alone.
void deleteTempImageFile(const QString& file)
{
    if (file.isEmpty() || !QFileInfo(file).isFile() || !SpecialFolders::liesDirectlyInPrivateTemporary(file))
        return;
    QFile::remove(file);
}

} // namespace InfoFileHelpers
