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
class QTimer;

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
    void setRetryAfter(int milliseconds); // tests
    int retryAfter() const { return m_retryAfter; }
    // Milliseconds until retryDue, or -1 when no tile waits for a retry.
    int nextRetryIn() const;
    // Public tile servers ask clients for few parallel downloads.
    static constexpr int MaxInFlight = 2;
    static constexpr int MaxQueued = 96;

signals:
    void tileArrived(const QString& url);
    void tileFailed(const QString& url);
    // Failed tiles may be asked for again now. One schedule for the whole loader, however many
    // views use it; it runs while failed tiles wait and stops when none do.
    void retryDue();

private:
    void onFinished(QNetworkReply* reply);
    void startQueued();
    bool takeStaleCopy(const QString& url);
    void store(const QString& url, const QImage& image);
    void scheduleRetry();
    void onRetryTimer();

    QNetworkAccessManager* m_network = nullptr;
    QNetworkDiskCache* m_diskCache = nullptr;
    QCache<QString, QImage> m_images;
    QSet<QString> m_pending;   // queued or in flight
    QList<QString> m_queue;    // not yet sent, newest first
    int m_inFlight = 0;
    QHash<QString, QElapsedTimer> m_failed;
    QTimer* m_retryTimer = nullptr;
    int m_retryAfter = RetryAfterMilliseconds;
};
