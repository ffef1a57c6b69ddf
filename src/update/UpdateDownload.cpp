#include "update/UpdateDownload.h"

#include "update/UpdateNetwork.h"

#include <QNetworkReply>

UpdateDownload::UpdateDownload(QObject* parent) : QObject(parent)
{
}

UpdateDownload::~UpdateDownload()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

bool UpdateDownload::start(const QUrl& address, const QString& targetFile)
{
    if (!UpdateNetwork::isHttps(address)) {
        m_error = QStringLiteral("The address is not https.");
        return false;
    }
    m_file.setFileName(targetFile);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        m_error = m_file.errorString();
        return false;
    }
    QNetworkRequest request = UpdateNetwork::request(address);
    request.setTransferTimeout(kInactivityLimitMs);
    m_reply = UpdateNetwork::manager()->get(request);
    QNetworkReply* reply = m_reply;
    UpdateNetwork::guardRedirects(reply);
    connect(reply, &QNetworkReply::readyRead, this, &UpdateDownload::readAvailable);
    connect(reply, &QNetworkReply::downloadProgress, this, &UpdateDownload::progressed);
    connect(reply, &QNetworkReply::finished, this, &UpdateDownload::done);
    return true;
}

bool UpdateDownload::isRunning() const
{
    return m_reply && m_reply->isRunning();
}

void UpdateDownload::cancel()
{
    if (!m_reply)
        return;
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
    m_file.close();
}

void UpdateDownload::readAvailable()
{
    if (!m_reply || !m_reply->isOpen())
        return;
    const QByteArray piece = m_reply->readAll();
    if (piece.isEmpty() || m_writeFailed)
        return;
    m_hash.addData(piece);
    m_bytes += piece.size();
    if (m_file.write(piece) != piece.size()) {
        m_writeFailed = true;
        m_error = m_file.errorString();
        m_reply->abort();
    }
}

void UpdateDownload::done()
{
    if (!m_reply)
        return;
    readAvailable();
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    reply->deleteLater();
    if (!m_file.flush() && !m_writeFailed) {
        m_writeFailed = true;
        m_error = m_file.errorString();
    }
    m_file.close();

    Result result;
    result.httpStatus = UpdateNetwork::httpStatus(reply);
    result.bytes = m_bytes;
    result.md5 = QString::fromLatin1(m_hash.result().toHex());
    // An error status still brought a body to judge; a broken or refused transfer did not.
    const bool transportFailed = result.httpStatus == 0 || reply->error() == QNetworkReply::OperationCanceledError
                                 || reply->error() == QNetworkReply::TimeoutError
                                 || (reply->error() != QNetworkReply::NoError && reply->error() < 200)
                                 || !UpdateNetwork::isHttps(reply->url());
    result.received = !transportFailed && !m_writeFailed;
    if (!result.received && m_error.isEmpty())
        m_error = reply->errorString();
    result.error = m_error;
    emit finished(result);
}

QString UpdateDownload::md5OfFile(const QString& path)
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        hash.addData(&file);
    return QString::fromLatin1(hash.result().toHex());
}
