/*
 * Stores copies of images in a QCache that evicts by cost, counted in KiB of pixel data.
 */
#include "platform/ThumbnailCache.h"

namespace {
qsizetype toKiB(qint64 bytes)
{
    // Rounds up, so 1025 bytes count as 2 and a small picture never costs nothing.
    return static_cast<qsizetype>((bytes + 1023) / 1024);
}
} // namespace

ThumbnailCache::ThumbnailCache(qint64 limitBytes) : m_limitBytes(limitBytes), m_images(toKiB(limitBytes)) {}

qint64 ThumbnailCache::costOf(const QImage& image)
{
    return qMax<qint64>(1, image.sizeInBytes());
}

void ThumbnailCache::insert(const QString& path, const QImage& image)
{
    if (image.isNull())
        return;
    // QCache owns the new object and deletes it on eviction, or at once when its cost exceeds the
    // limit.
    m_images.insert(path, new QImage(image), toKiB(costOf(image)));
}

QImage ThumbnailCache::find(const QString& path) const
{
    const QImage* image = m_images.object(path);
    return image ? *image : QImage();
}

bool ThumbnailCache::contains(const QString& path) const
{
    return m_images.contains(path);
}

void ThumbnailCache::clear()
{
    m_images.clear();
}

qint64 ThumbnailCache::usedBytes() const
{
    return static_cast<qint64>(m_images.totalCost()) * 1024;
}

int ThumbnailCache::count() const
{
    return static_cast<int>(m_images.count());
}
