#pragma once

#include <QCache>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

class QNetworkAccessManager;
class QNetworkDiskCache;
class QNetworkReply;

// Fetches map tiles over HTTP(S), keeps them on disk (HTTP caching rules) and decoded in
// memory, and falls back to an outdated disk copy when the network fails. Failures are
// remembered for a while and never reported to the user: the views draw their offline view.
class MapTileLoader : public QObject
{
    Q_OBJECT
public:
    enum class State { Missing, Pending, Ready, Failed };

    explicit MapTileLoader(const QString& cacheFolder, QObject* parent = nullptr);
    ~MapTileLoader() override;

    // The application's loader, caching in the user's cache folder.
    static MapTileLoader* shared();
    static QString defaultCacheFolder();

    // "Quorvel/1.1.2": tile servers ask every client to name itself.
    static QByteArray userAgent();

    QImage tile(const QString& url) const; // null unless Ready
    State state(const QString& url) const;
    // Starts a download unless the tile is ready, on its way, or failed a short while ago.
    void request(const QString& url);

    QString cacheFolder() const;
    int pendingCount() const;

    // How long a failed tile is left alone before it is asked for again.
    static constexpr int RetryAfterMilliseconds = 30000;
    // Public tile servers ask clients for few parallel downloads.
    static constexpr int MaxInFlight = 2;
    static constexpr int MaxQueued = 96;

signals:
    void tileArrived(const QString& url);
    void tileFailed(const QString& url);

private:
    void onFinished(QNetworkReply* reply);
    void startQueued();
    bool takeStaleCopy(const QString& url);
    void store(const QString& url, const QImage& image);

    QNetworkAccessManager* m_network = nullptr;
    QNetworkDiskCache* m_diskCache = nullptr;
    QCache<QString, QImage> m_images;
    QSet<QString> m_pending;   // queued or in flight
    QList<QString> m_queue;    // not yet sent, newest first
    int m_inFlight = 0;
    QHash<QString, QElapsedTimer> m_failed;
};
