#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <memory>

class QNetworkReply;

namespace SafeFileWrite {
class Writer;
}

// One transfer of the update file into a file of its own, hashed with MD5 while it streams in so
// that the file judged is the file that was received. The pieces go into a hidden file beside the
// target through the safe writer: every write is checked, and the file is synced, closed and
// given its name only when the transfer has ended well. A file under the target's name is
// therefore always whole; any failure on the way (a full disk) is a failed download. Reports on
// the main thread.
class UpdateDownload : public QObject
{
    Q_OBJECT
public:
    struct Result
    {
        bool received = false; // the transfer ended with an answer from the server, all of it on disk
        int httpStatus = 0;
        qint64 bytes = 0;
        QString md5;           // 32 lower-case hexadecimal digits of what was written
        QString error;         // why nothing usable was received
    };

    explicit UpdateDownload(QObject* parent = nullptr);
    ~UpdateDownload() override;

    // Starts the transfer into targetFile, which must not exist yet (it is never replaced); false
    // when the file could not be begun or the address is not https (error() says why).
    bool start(const QUrl& address, const QString& targetFile);
    void cancel();
    bool isRunning() const;
    QString error() const { return m_error; }

    static constexpr int kInactivityLimitMs = 60000;

    // The MD5 of a whole file read in pieces; the digest of nothing when it cannot be read.
    static QString md5OfFile(const QString& path);

signals:
    void progressed(qint64 received, qint64 total);
    void finished(const UpdateDownload::Result& result);

private:
    void readAvailable();
    void done();

    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<SafeFileWrite::Writer> m_writer;
    QCryptographicHash m_hash{QCryptographicHash::Md5};
    qint64 m_bytes = 0;
    bool m_writeFailed = false;
    QString m_error;
};
