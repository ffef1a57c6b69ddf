#include "LoopbackHttpsServer.h"

#include "platform/ProcessRunner.h"

#include <QDir>
#include <QFile>
#include <QSslConfiguration>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Returns an empty string on success and the error text otherwise, which make() uses as its signal
// to stop. File names in the arguments are relative to folder, the working directory.
QString runOpenssl(const QStringList& arguments, const QString& folder)
{
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty())
        return QStringLiteral("openssl is not installed");
    ProcessRequest request;
    request.program = openssl;
    request.arguments = arguments;
    request.workingDirectory = folder;
    request.timeoutMs = 30000;
    const ProcessResult result = ProcessRunner::runBlocking(request);
    return result.succeeded() ? QString() : result.errorOutputText() + result.errorText;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TestAuthority make()
{
    TestAuthority made;
    QTemporaryDir dir;
    const QString d = dir.path();
    {
        // The signing step reads this file through -extfile. The inner scope closes it first,
        // since QFile may hold the text in its buffer until then.
        QFile ext(QDir(d).filePath(QStringLiteral("server.ext")));
        ext.open(QIODevice::WriteOnly);
        ext.write("basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature,keyEncipherment\n"
                  "extendedKeyUsage=serverAuth\nsubjectAltName=IP:127.0.0.1,DNS:localhost\n");
    }
    const QStringList ec{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                         QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    // The order matters: the third step signs server.csr with ca.crt and ca.key, so both earlier
    // steps must have written their files.
    const QList<QStringList> steps{
        QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ec
            + QStringList{QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"),
                          QStringLiteral("ca.crt"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                          QStringLiteral("/CN=Quorvel Test Authority"), QStringLiteral("-addext"),
                          QStringLiteral("basicConstraints=critical,CA:TRUE"), QStringLiteral("-addext"),
                          QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")},
        QStringList{QStringLiteral("req")} + ec
            + QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"), QStringLiteral("-out"),
                          QStringLiteral("server.csr"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")},
        QStringList{QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), QStringLiteral("server.csr"),
                    QStringLiteral("-CA"), QStringLiteral("ca.crt"), QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
                    QStringLiteral("-CAcreateserial"), QStringLiteral("-out"), QStringLiteral("server.crt"),
                    QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"),
                    QStringLiteral("server.ext")},
    };
    for (const QStringList& step : steps) {
        made.error = runOpenssl(step, d);
        if (!made.error.isEmpty())
            return made;
    }
    made.authority = QSslCertificate(readAll(QDir(d).filePath(QStringLiteral("ca.crt"))), QSsl::Pem);
    made.server = QSslCertificate(readAll(QDir(d).filePath(QStringLiteral("server.crt"))), QSsl::Pem);
    made.serverKey = QSslKey(readAll(QDir(d).filePath(QStringLiteral("server.key"))), QSsl::Ec, QSsl::Pem);
    // Catches files that Qt cannot parse after openssl reported success; an unreadable file comes
    // back from readAll() as empty bytes and ends up null here too.
    if (made.authority.isNull() || made.server.isNull() || made.serverKey.isNull())
        made.error = QStringLiteral("the certificates made by openssl could not be read");
    return made;
}

} // namespace

const TestAuthority& TestAuthority::shared()
{
    // Made on first use and kept for the process, so servers share one authority and a failed
    // attempt is not repeated.
    static const TestAuthority authority = make();
    return authority;
}

LoopbackHttpsServer::LoopbackHttpsServer()
{
    const TestAuthority& ca = TestAuthority::shared();
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificateChain({ca.server, ca.authority});
    tls.setPrivateKey(ca.serverKey);
    // Clients are not asked for a certificate; whether a client believes this server is decided on
    // the client's side.
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_server.setSslConfiguration(tls);
    connect(&m_server, &QSslServer::pendingConnectionAvailable, this, &LoopbackHttpsServer::onConnection);
}

bool LoopbackHttpsServer::listen()
{
    // Port 0 lets the system pick a free port, so url() gives a usable address only after this.
    return m_server.listen(QHostAddress::LocalHost, 0);
}

QString LoopbackHttpsServer::url(const QString& path) const
{
    return QStringLiteral("https://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
}

void LoopbackHttpsServer::answer(const QString& path, const Answer& answer)
{
    m_answers.insert(path, answer);
}

QStringList LoopbackHttpsServer::requests() const
{
    return m_requests;
}

QTcpServer* LoopbackHttpsServer::mute(QObject* parent)
{
    auto* server = new QTcpServer(parent);
    server->listen(QHostAddress::LocalHost, 0);
    // Accepted and kept open, never read or answered.
    QObject::connect(server, &QTcpServer::newConnection, server, [server] {
        while (QTcpSocket* socket = server->nextPendingConnection())
            socket->setParent(server);
    });
    return server;
}

quint16 LoopbackHttpsServer::closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    // Read before close(), after which serverPort() would give 0.
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

void LoopbackHttpsServer::onConnection()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            // A request may arrive in pieces: "GET / HT" is kept in the socket's property and put
            // before the next bytes until the blank line that ends the headers. Bytes after that
            // line in the same read are dropped.
            QByteArray buffer = socket->property("pending").toByteArray() + socket->readAll();
            const qsizetype end = buffer.indexOf("\r\n\r\n");
            if (end < 0) {
                socket->setProperty("pending", buffer);
                return;
            }
            const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
            socket->setProperty("pending", QByteArray());
            respond(socket, requestLine.value(0), requestLine.value(1));
        });
    }
}

void LoopbackHttpsServer::respond(QTcpSocket* socket, const QByteArray& method, const QByteArray& path)
{
    m_requests.append(QString::fromLatin1(method + ' ' + path));
    // "/a?b=1" is looked up as "/a", while m_requests above keeps the query.
    const QString key = QString::fromLatin1(path.left(path.indexOf('?') < 0 ? path.size() : path.indexOf('?')));
    const Answer answer = m_answers.value(key, Answer{404, "<html><body>Not found</body></html>", {}, false});
    if (answer.silent) {
        // The request is already recorded, so requests() shows silent paths too. The QPointer
        // turns null when the client hangs up and the socket deletes itself.
        m_silent.append(socket);
        return;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + " Answer\r\nConnection: close\r\n";
    bool typed = false;
    for (const auto& [name, value] : answer.headers) {
        head += name + ": " + value + "\r\n";
        // A content type given by the test replaces the default, in whatever case its name is
        // written.
        typed = typed || name.toLower() == "content-type";
    }
    if (!typed)
        head += "Content-Type: text/html; charset=utf-8\r\n";
    // A HEAD request is told the length of the body it does not get.
    head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n\r\n";
    socket->write(head);
    if (method != "HEAD")
        socket->write(answer.body);
    // Closes only after the buffered bytes have been written.
    socket->disconnectFromHost();
}
