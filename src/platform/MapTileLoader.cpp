#include "platform/MapTileLoader.h"

#include "platform/KnownFolders.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace {
constexpr qint64 DiskCacheBytes = 200LL * 1024 * 1024;
constexpr int MemoryCacheKilobytes = 96 * 1024;
constexpr int TransferTimeoutMilliseconds = 20000;
// Tiles are 256 or 512 pixels and some ten kilobytes. Anything far beyond that is a broken or
// hostile server: it must neither fill the memory nor stall the GUI thread while it decodes.
constexpr qint64 MaxTileBytes = 2LL * 1024 * 1024;
constexpr int MaxTileSide = 1024;
constexpr int DecodeAllocationMegabytes = 8;

QImage decodeTile(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(DecodeAllocationMegabytes);
    const QSize declared = reader.size();
    if (declared.isValid() && (declared.width() > MaxTileSide || declared.height() > MaxTileSide))
        return {};
    QImage image = reader.read();
    if (image.width() > MaxTileSide || image.height() > MaxTileSide)
        return {};
    return image;
}

int costOf(const QImage& image)
{
    return int(std::max<qint64>(1, image.sizeInBytes() / 1024));
}
} // namespace

MapTileLoader::MapTileLoader(const QString& cacheFolder, QObject* parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this)), m_diskCache(new QNetworkDiskCache(this)),
      m_retryTimer(new QTimer(this))
{
    m_retryTimer->setSingleShot(true);
    connect(m_retryTimer, &QTimer::timeout, this, &MapTileLoader::onRetryTimer);
    QDir().mkpath(cacheFolder);
    m_diskCache->setCacheDirectory(cacheFolder);
    m_diskCache->setMaximumCacheSize(DiskCacheBytes);
    m_network->setCache(m_diskCache);
    m_network->setTransferTimeout(TransferTimeoutMilliseconds);
    m_images.setMaxCost(MemoryCacheKilobytes);
    connect(m_network, &QNetworkAccessManager::finished, this, &MapTileLoader::onFinished);
}

MapTileLoader::~MapTileLoader() = default;

MapTileLoader* MapTileLoader::shared()
{
    static QPointer<MapTileLoader> loader;
    if (!loader)
        loader = new MapTileLoader(defaultCacheFolder(), QCoreApplication::instance());
    return loader;
}

QString MapTileLoader::defaultCacheFolder()
{
    QString root = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (root.isEmpty())
        root = QDir::homePath() + QStringLiteral("/.cache");
    return QDir(root).filePath(KnownFolders::bundleIdentifier() + QStringLiteral("/tiles"));
}

QByteArray MapTileLoader::userAgent()
{
    QString version = QCoreApplication::applicationVersion();
    if (version.isEmpty())
        version = QStringLiteral("1.1.2");
    return QByteArrayLiteral("Quorvel/") + version.toUtf8();
}

QImage MapTileLoader::tile(const QString& url) const
{
    const QImage* image = m_images.object(url);
    return image ? *image : QImage();
}

MapTileLoader::State MapTileLoader::state(const QString& url) const
{
    if (m_images.contains(url))
        return State::Ready;
    if (m_pending.contains(url))
        return State::Pending;
    const auto failed = m_failed.constFind(url);
    if (failed != m_failed.constEnd() && !failed->hasExpired(m_retryAfter))
        return State::Failed;
    return State::Missing;
}

void MapTileLoader::request(const QString& url)
{
    if (state(url) != State::Missing)
        return;
    m_failed.remove(url);
    m_pending.insert(url);
    // Newest first: after a quick zoom or pan the tiles in view now matter more than those asked
    // for on the way, and the oldest waiting ones are forgotten (a later paint asks again).
    m_queue.prepend(url);
    while (m_queue.size() > MaxQueued)
        m_pending.remove(m_queue.takeLast());
    startQueued();
}

void MapTileLoader::startQueued()
{
    while (m_inFlight < MaxInFlight && !m_queue.isEmpty()) {
        const QString url = m_queue.takeFirst();
        QNetworkRequest request{QUrl(url)};
        request.setHeader(QNetworkRequest::UserAgentHeader, userAgent());
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferNetwork);
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, true);
        ++m_inFlight;
        QNetworkReply* reply = m_network->get(request);
        // The reply's URL may be normalised; answer under the caller's spelling.
        reply->setProperty("tileUrl", url);
        // A body announced or arriving beyond any tile's size is dropped at once, not buffered.
        connect(reply, &QNetworkReply::metaDataChanged, reply, [reply] {
            if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > MaxTileBytes)
                reply->abort();
        });
        connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
            if (received > MaxTileBytes || total > MaxTileBytes)
                reply->abort();
        });
    }
}

QString MapTileLoader::cacheFolder() const
{
    return m_diskCache->cacheDirectory();
}

int MapTileLoader::pendingCount() const
{
    return int(m_pending.size());
}

void MapTileLoader::onFinished(QNetworkReply* reply)
{
    reply->deleteLater();
    --m_inFlight;
    const QString url = reply->property("tileUrl").toString();
    m_pending.remove(url);
    // Whatever became of this tile, the next one may go.
    QMetaObject::invokeMethod(this, &MapTileLoader::startQueued, Qt::QueuedConnection);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError && (status == 0 || status == 200)) {
        const QImage image = decodeTile(reply->readAll());
        if (!image.isNull()) {
            store(url, image);
            return;
        }
    } else if (status == 0 && takeStaleCopy(url)) {
        return;
    }
    m_failed[url].start();
    scheduleRetry();
    emit tileFailed(url);
}

void MapTileLoader::setRetryAfter(int milliseconds)
{
    m_retryAfter = std::max(1, milliseconds);
    m_retryTimer->stop();
    scheduleRetry();
}

int MapTileLoader::nextRetryIn() const
{
    return m_retryTimer->isActive() ? m_retryTimer->remainingTime() : -1;
}

void MapTileLoader::scheduleRetry()
{
    if (m_retryTimer->isActive())
        return;
    // The first failed tile to be due sets the time; those due a little later go with the next
    // round rather than each with a timer of its own.
    qint64 soonest = -1;
    for (auto it = m_failed.cbegin(); it != m_failed.cend(); ++it) {
        const qint64 left = m_retryAfter - it->elapsed();
        if (left > 0 && (soonest < 0 || left < soonest))
            soonest = left;
    }
    if (soonest >= 0)
        m_retryTimer->start(int(soonest) + 250);
}

void MapTileLoader::onRetryTimer()
{
    for (auto it = m_failed.begin(); it != m_failed.end();) {
        if (it->hasExpired(m_retryAfter))
            it = m_failed.erase(it);
        else
            ++it;
    }
    emit retryDue();
    scheduleRetry();
}

bool MapTileLoader::takeStaleCopy(const QString& url)
{
    // Without network an outdated tile beats an empty square.
    std::unique_ptr<QIODevice> data(m_diskCache->data(QUrl(url)));
    if (!data || data->size() > MaxTileBytes)
        return false;
    const QImage image = decodeTile(data->readAll());
    if (image.isNull())
        return false;
    store(url, image);
    return true;
}

void MapTileLoader::store(const QString& url, const QImage& image)
{
    QImage converted = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int cost = costOf(converted);
    m_images.insert(url, new QImage(std::move(converted)), cost);
    emit tileArrived(url);
}
