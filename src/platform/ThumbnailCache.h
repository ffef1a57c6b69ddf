#pragma once

#include <QCache>
#include <QImage>
#include <QString>

// Decoded thumbnails by file path, bounded by the bytes their pixels take; the least recently
// used ones go first when a new one would pass the limit. Main thread only.
class ThumbnailCache
{
public:
    explicit ThumbnailCache(qint64 limitBytes = 64LL * 1024 * 1024);

    // A picture larger than the whole limit is not kept.
    void insert(const QString& path, const QImage& image);
    // Null when the path is not (or no longer) cached; a hit counts as a use.
    QImage find(const QString& path) const;
    bool contains(const QString& path) const;
    void clear();

    qint64 limitBytes() const { return m_limitBytes; }
    qint64 usedBytes() const;
    int count() const;

    static qint64 costOf(const QImage& image);

private:
    qint64 m_limitBytes;
    // QCache counts in whole units; kibibytes keep large limits within int range.
    mutable QCache<QString, QImage> m_images;
};
