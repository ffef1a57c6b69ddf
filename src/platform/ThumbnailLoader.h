#pragma once

#include "platform/ThumbnailCache.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QThreadPool>

// Decodes thumbnails on worker threads and keeps them in a bounded cache. Requests are served
// newest first and only a few run at once, so what the user scrolls to now comes before what
// scrolled past; old requests beyond a limit are dropped (the view asks again if they come back).
// The GUI thread never decodes: it only reads the cache and hears thumbnailReady.
class ThumbnailLoader : public QObject
{
    Q_OBJECT
public:
    explicit ThumbnailLoader(int maxSide = 256, qint64 cacheBytes = 64LL * 1024 * 1024,
                             QObject* parent = nullptr);
    ~ThumbnailLoader() override;

    // The cached picture, or a null image after asking for it to be decoded.
    QImage thumbnail(const QString& path);
    // True once decoding the file gave no picture; it is not tried again until forgetFailures.
    bool hasFailed(const QString& path) const { return m_failed.contains(path); }
    void request(const QString& path);
    // Drops the waiting requests (the files changed); decodes already running still finish.
    void clearPending();
    void forgetFailures() { m_failed.clear(); }

    int maxSide() const { return m_maxSide; }
    const ThumbnailCache& cache() const { return m_cache; }
    int pendingCount() const { return static_cast<int>(m_pending.size()); }
    int runningCount() const { return m_running; }
    int decodedCount() const { return m_decoded; }
    // Decodes that ran on the GUI thread; always 0 unless something is badly wrong.
    int decodedOnGuiThread() const { return m_decodedOnGui; }
    // Blocks until every decode has ended; for tests and orderly shutdown.
    void waitForIdle();

signals:
    void thumbnailReady(const QString& path);

private:
    void pump();
    struct Decoded
    {
        QImage image;
        bool onGuiThread = false;
    };
    void finished(const QString& path, const Decoded& decoded);

    int m_maxSide;
    int m_maxRunning;
    int m_maxPending = 512;
    int m_running = 0;
    int m_decoded = 0;
    int m_decodedOnGui = 0;
    ThumbnailCache m_cache;
    QStringList m_pending; // front = newest
    QSet<QString> m_inFlight;
    QSet<QString> m_failed;
    QThreadPool m_pool;
};
