#include "platform/MapTileLoader.h"

#include "platform/SpecialFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>
#include <QUrl>

namespace {
constexpr qint64 DiskCacheBytes = 200LL * 1024 * 1024;
constexpr int MemoryCacheKilobytes = 96 * 1024;
constexpr int TransferTimeoutMilliseconds = 20000;

int costOf(const QImage& image)
{
    return int(std::max<qint64>(1, image.sizeInBytes() / 1024));
}
} // namespace

MapTileLoader::MapTileLoader(const QString& cacheFolder, QObject* parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this)), m_diskCache(new QNetworkDiskCache(this))
{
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
    return QDir(root).filePath(SpecialFolders::bundleIdentifier() + QStringLiteral("/tiles"));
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
    if (failed != m_failed.constEnd() && !failed->hasExpired(RetryAfterMilliseconds))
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
        QImage image;
        if (image.loadFromData(reply->readAll())) {
            store(url, image);
            return;
        }
    } else if (status == 0 && takeStaleCopy(url)) {
        return;
    }
    m_failed[url].start();
    emit tileFailed(url);
}

bool MapTileLoader::takeStaleCopy(const QString& url)
{
    // Without network an outdated tile beats an empty square.
    std::unique_ptr<QIODevice> data(m_diskCache->data(QUrl(url)));
    if (!data)
        return false;
    QImage image;
    if (!image.loadFromData(data->readAll()))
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
