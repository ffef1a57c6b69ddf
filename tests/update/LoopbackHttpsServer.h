#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

// A certificate authority made with the openssl program when first asked, and a server
// certificate for 127.0.0.1 signed by it. Only clients told to trust it accept the server.
struct TestAuthority
{
    QSslCertificate authority;
    QSslCertificate server;
    QSslKey serverKey;
    QString error; // why it could not be made; empty when it was

    static const TestAuthority& shared();
};

// An HTTPS server on 127.0.0.1 with the test authority's certificate. Each path answers as it
// was told (status, headers, body), a "silent" path never answers, unknown paths get 404. Every
// answer closes its connection. Records method and path of each request.
class LoopbackHttpsServer : public QObject
{
    Q_OBJECT
public:
    struct Answer
    {
        int status = 200;
        QByteArray body;
        QList<std::pair<QByteArray, QByteArray>> headers;
        bool silent = false;
    };

    LoopbackHttpsServer();
    bool listen();
    QString url(const QString& path) const; // https://127.0.0.1:port/path
    void answer(const QString& path, const Answer& answer);
    void answer(const QString& path, const QByteArray& body) { answer(path, Answer{200, body, {}, false}); }
    QStringList requests() const; // "GET /path"

    // A TCP server that accepts connections and never says anything, not even TLS.
    static QTcpServer* mute(QObject* parent);
    static quint16 closedPort();

private:
    void onConnection();
    void respond(QTcpSocket* socket, const QByteArray& method, const QByteArray& path);

    QSslServer m_server;
    QHash<QString, Answer> m_answers;
    QStringList m_requests;
    QList<QPointer<QTcpSocket>> m_silent;
};
