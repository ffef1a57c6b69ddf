/*
 * Moves paths from a waiting list through worker threads into the cache or the set of failures. A
 * request goes to the front of the list, pump starts jobs while there is room, and finished
 * records the result, signals it and pumps again. The bookkeeping has no locks because the workers
 * touch none of it; results come back through the event loop of the loader's thread.
 */
#include "platform/ThumbnailLoader.h"

#include "platform/PlatformThumbnailer.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QPointer>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

ThumbnailLoader::ThumbnailLoader(int maxSide, qint64 cacheBytes, QObject* parent)
    : QObject(parent), m_maxSide(maxSide), m_cache(cacheBytes)
{
    // Leave cores for ExifTool and the GUI; decoding small JPEGs is quick anyway.
    m_maxRunning = qBound(1, QThread::idealThreadCount() / 2, 4);
    // Matches the limit in pump, so a started job need not queue inside the pool: 6 cores allow 3
    // jobs, 16 allow 4.
    m_pool.setMaxThreadCount(m_maxRunning);
}

ThumbnailLoader::~ThumbnailLoader()
{
    m_pending.clear();
    m_pool.waitForDone();
}

QImage ThumbnailLoader::thumbnail(const QString& path)
{
    const QImage image = m_cache.find(path);
    if (image.isNull() && !m_failed.contains(path))
        request(path);
    return image;
}

void ThumbnailLoader::request(const QString& path)
{
    if (path.isEmpty() || m_inFlight.contains(path) || m_failed.contains(path) || m_cache.contains(path))
        return;
    // Asking again for a waiting path moves it to the front instead of listing it twice.
    m_pending.removeOne(path);
    m_pending.prepend(path);
    while (m_pending.size() > m_maxPending)
        m_pending.removeLast();
    pump();
}

void ThumbnailLoader::clearPending()
{
    m_pending.clear();
}

void ThumbnailLoader::pump()
{
    while (m_running < m_maxRunning && !m_pending.isEmpty()) {
        const QString path = m_pending.takeFirst();
        m_inFlight.insert(path);
        ++m_running;
        auto* watcher = new QFutureWatcher<Decoded>(this);
        const int side = m_maxSide;
        QThread* gui = thread();
        connect(watcher, &QFutureWatcher<Decoded>::finished, this, [this, watcher, path] {
            const Decoded decoded = watcher->result();
            watcher->deleteLater();
            finished(path, decoded);
        });
        // The watcher is connected before it gets the future, so even a very quick decode is
        // noticed.
        watcher->setFuture(QtConcurrent::run(&m_pool, [path, side, gui] {
            return Decoded{PlatformThumbnailer::standard().pictureOf(path, side), QThread::currentThread() == gui};
        }));
    }
}

void ThumbnailLoader::finished(const QString& path, const Decoded& decoded)
{
    --m_running;
    ++m_decoded;
    if (decoded.onGuiThread)
        ++m_decodedOnGui;
    // State is settled before the signal, because listeners immediately ask for the picture or the
    // failure.
    m_inFlight.remove(path);
    if (decoded.image.isNull())
        m_failed.insert(path);
    else
        m_cache.insert(path, decoded.image);
    emit thumbnailReady(path);
    pump();
}

void ThumbnailLoader::waitForIdle()
{
    while (m_running > 0 || !m_pending.isEmpty()) {
        m_pool.waitForDone(50);
        // The running count drops in finished, which needs the event loop; waiting on the pool
        // alone would never end this loop.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}
