/*
 * Builds the update checker's requests and sends them through one shared access manager, made at
 * first use. request sets a policy under which each redirect waits for approval, and
 * guardRedirects gives or refuses it, so the two belong together: code that sends a request
 * itself, as UpdateDownload does, must also guard the reply.
 */
#include "update/UpdateNetwork.h"

#include "update/UpdateServices.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSslConfiguration>

namespace UpdateNetwork {

namespace {

constexpr int kMostRedirects = 5;

// The QPointer turns null when the manager is deleted, which is how manager() knows to make a new
// one.
QPointer<QNetworkAccessManager>& sharedManager()
{
    static QPointer<QNetworkAccessManager> shared;
    return shared;
}

} // namespace

QNetworkReply* guardRedirects(QNetworkReply* reply)
{
    // The reply is also the context object, so the connection ends with it. Resolving first lets a
    // relative target such as "/new" inherit the scheme and host.
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl& target) {
        const QUrl next = reply->url().resolved(target);
        if (isHttps(next))
            emit reply->redirectAllowed();
        else
            reply->abort();
    });
    return reply;
}

bool isHttps(const QUrl& address)
{
    return address.isValid() && address.scheme() == QLatin1String("https") && !address.host().isEmpty();
}

bool isHttps(const QString& address)
{
    // Strict parsing makes a malformed address invalid where the tolerant mode would repair it.
    return isHttps(QUrl(address, QUrl::StrictMode));
}

QNetworkAccessManager* manager()
{
    QPointer<QNetworkAccessManager>& shared = sharedManager();
    if (!shared) {
        shared = new QNetworkAccessManager(QCoreApplication::instance());
        // Nothing of the feed or the update is worth keeping on disk.
        shared->setCache(nullptr);
        // As a child it would go only once the application object is gone.
        qAddPostRoutine(&closeConnection);
    }
    return shared;
}

// Harmless when repeated, since deleting null does nothing; manager() registers this routine again
// for each manager it makes.
void closeConnection()
{
    // Its replies go first, those of the checks it holds included, then its thread, then the checks.
    delete sharedManager().data();
}

QNetworkRequest request(const QUrl& address)
{
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMostRedirects);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QString(QCoreApplication::applicationName() + QLatin1Char('/') + QCoreApplication::applicationVersion()));
    // A copy of the default configuration, so the extra authorities apply to this request and not
    // to the application's other connections.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    const QList<QSslCertificate>& extra = updateServices().extraCaCertificates;
    if (!extra.isEmpty())
        tls.addCaCertificates(extra);
    request.setSslConfiguration(tls);
    return request;
}

QNetworkReply* get(const QUrl& address)
{
    return guardRedirects(manager()->get(request(address)));
}

QNetworkReply* head(const QUrl& address)
{
    return guardRedirects(manager()->head(request(address)));
}

int httpStatus(const QNetworkReply* reply)
{
    return reply ? reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
}

} // namespace UpdateNetwork
