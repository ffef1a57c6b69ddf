#pragma once

#include <QNetworkRequest>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// The update checker's HTTP side. Every address it asks is https with a host; the server's
// certificate is validated; a redirect is followed only when it leads to https again, at most a
// few times. The connection lives on the main thread; answers arrive there as events.
namespace UpdateNetwork {

bool isHttps(const QUrl& address);
bool isHttps(const QString& address);

QNetworkAccessManager* manager();
// Ends the connection and, with it, every check still asking over it. Done by itself at the
// application object's end, while that object still stands: the connection's own thread must not
// outlive it, or it closes its TLS sockets against a torn-down application. A later manager()
// opens a new connection.
void closeConnection();

// A request for an https address with the update checker's TLS trust and redirect rules.
QNetworkRequest request(const QUrl& address);

// A redirect is followed only when it leads to https; any other is refused (the reply aborts).
QNetworkReply* guardRedirects(QNetworkReply* reply);

// Sends the request and guards its redirects; the reply belongs to the caller (deleteLater).
QNetworkReply* get(const QUrl& address);
QNetworkReply* head(const QUrl& address);

// The HTTP status of a finished reply; 0 when no answer with a status came back.
int httpStatus(const QNetworkReply* reply);

} // namespace UpdateNetwork
