/*
 * Streams one reply into a SafeFileWrite::Writer while hashing and counting the same bytes, then
 * reports once through finished. start opens the writer before it sends the request, readAvailable
 * consumes each piece, and done drains the rest, judges the transfer and commits the file. Use one
 * object per transfer: the hash, the byte count and the failure flag are fresh only after
 * construction.
 */
#include "update/UpdateDownload.h"

#include "platform/SafeFileWrite.h"
#include "update/UpdateNetwork.h"

#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>

UpdateDownload::UpdateDownload(QObject* parent) : QObject(parent)
{
}

UpdateDownload::~UpdateDownload()
{
    if (m_reply) {
        // abort() emits finished at once; without the disconnect, done() would run on an object
        // being destroyed.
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
    const QFileInfo target(targetFile);
    if (target.exists() || target.isSymLink()) {
        m_error = QStringLiteral("The file exists already.");
        return false;
    }
    m_writer = std::make_unique<SafeFileWrite::Writer>(targetFile);
    if (!m_writer->ok()) {
        m_error = m_writer->errorString();
        m_writer.reset();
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
    // Cleared and disconnected before the abort, so a cancelled transfer emits no finished and the
    // caller must do its own tidying.
    m_reply = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
    m_writer.reset(); // the hidden part goes
}

void UpdateDownload::readAvailable()
{
    // An aborted reply is already closed when done() calls in here, so there is nothing left to
    // read.
    if (!m_reply || !m_reply->isOpen())
        return;
    const QByteArray piece = m_reply->readAll();
    if (piece.isEmpty() || m_writeFailed || !m_writer)
        return;
    m_hash.addData(piece);
    m_bytes += piece.size();
    if (!m_writer->write(piece.constData(), piece.size())) {
        // The flag and the reason are set before abort(), because done() runs inside that call and
        // reads both.
        m_writeFailed = true;
        m_error = m_writer->errorString();
        m_reply->abort();
    }
}

void UpdateDownload::done()
{
    if (!m_reply)
        return;
    // Fetches bytes that came after the last readyRead; it reads through m_reply, so it must run
    // before that is cleared.
    readAvailable();
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    reply->deleteLater();

    Result result;
    result.httpStatus = UpdateNetwork::httpStatus(reply);
    result.bytes = m_bytes;
    result.md5 = QString::fromLatin1(m_hash.result().toHex());
    // An error status still brought a body to judge; a broken or refused transfer did not.
    const bool transportFailed = result.httpStatus == 0 || reply->error() == QNetworkReply::OperationCanceledError
                                 || reply->error() == QNetworkReply::TimeoutError
                                 || (reply->error() != QNetworkReply::NoError && reply->error() < 200)
                                 || !UpdateNetwork::isHttps(reply->url());
    // Only a transfer that ended well is worth its sync, close and name.
    if (!transportFailed && !m_writeFailed && m_writer
        && !m_writer->commit(SafeFileWrite::Writer::Existing::Keep)) {
        m_writeFailed = true;
        m_error = m_writer->errorString();
    }
    m_writer.reset();
    // A 404 is Qt error 203, above the cut at 200, so it counts as received with httpStatus 404
    // and the receiver must check the status. A connection closed early is error 2 and counts as
    // failed.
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
