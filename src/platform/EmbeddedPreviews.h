#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class ProcessStop;

// The pictures a camera or converter embedded in a file (PreviewImage, JpgFromRaw, OtherImage,
// ThumbnailImage), read through ExifTool: the road for raw files the raw library cannot open or
// whose preview it picks badly. ExifTool lists the previews with their sizes; the smallest that
// still covers the size asked for is taken, or failing one that large, the largest that
// decodes. It is turned upright by the file's own orientation.
namespace EmbeddedPreviews {

struct Preview
{
    QString tag;       // with its group, as ExifTool extracts it: "SubIFD1:PreviewImage"
    qint64 bytes = 0;
};

struct Listing
{
    QList<Preview> previews; // smallest first
    int orientation = 1;     // EXIF 1..8; IFD0's where the file has several
};

// Previews beyond this are no preview but a whole image; a pipe is no place for them.
inline constexpr qint64 LargestPreviewBytes = 64LL * 1024 * 1024;

QStringList listingArguments(const QString& absolutePath);
QStringList extractArguments(const QString& tag, const QString& absolutePath);
// ExifTool's -args listing made by listingArguments.
Listing parseListing(const QByteArray& output);

// Blocking: for worker threads. Gives up (null) once `stop` says so; the ExifTool command then
// running is killed.
QImage read(const QString& path, int maxSide, const ProcessStop& stop);

} // namespace EmbeddedPreviews
