/*
 * Answers HTTP requests on the local machine with one plain-coloured 256 x 256 PNG and records the
 * path and user agent of each. listen() comes first, since port() and urlTemplate() depend on the
 * port it gets. Requests pass from onConnection() to answer(), or wait in m_held while hold is on,
 * until release() answers them; they are recorded in both cases.
 */
#include "LoopbackTileServer.h"

#include <QBuffer>
#include <QImage>
#include <QTcpSocket>

LoopbackTileServer::LoopbackTileServer(QColor colour) : m_colour(colour)
{
    QImage image(256, 256, QImage::Format_RGB32);
    image.fill(colour);
    QBuffer buffer(&m_png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    connect(&m_server, &QTcpServer::newConnection, this, &LoopbackTileServer::onConnection);
}

bool LoopbackTileServer::listen()
{
    // Port 0 lets the system pick a free one, so servers running side by side do not collide.
    return m_server.listen(QHostAddress::LocalHost, 0);
}

quint16 LoopbackTileServer::port() const
{
    return m_server.serverPort();
}

QString LoopbackTileServer::urlTemplate(const QString& prefix) const
{
    // The prefix stands directly before {z}, so it must bring its own slash: "a/" gives
    // /a/{z}/{x}/{y}.png.
    return QStringLiteral("http://127.0.0.1:%1/%2{z}/{x}/{y}.png").arg(port()).arg(prefix);
}

QList<LoopbackTileServer::Request> LoopbackTileServer::requests() const
{
    return m_requests;
}

QList<QByteArray> LoopbackTileServer::paths() const
{
    QList<QByteArray> result;
    for (const Request& request : m_requests)
        result.append(request.path);
    return result;
}

QColor LoopbackTileServer::colour() const
{
    return m_colour;
}

quint16 LoopbackTileServer::closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

void LoopbackTileServer::hold(bool on)
{
    m_hold = on;
}

void LoopbackTileServer::release()
{
    m_hold = false;
    // The list is emptied before answering; a socket destroyed meanwhile has become null and is
    // skipped.
    const QList<QPointer<QTcpSocket>> held = std::exchange(m_held, {});
    for (const QPointer<QTcpSocket>& socket : held)
        if (socket)
            answer(socket);
}

void LoopbackTileServer::setRawResponse(const QByteArray& response)
{
    m_raw = response;
}

void LoopbackTileServer::answer(QTcpSocket* socket)
{
    // A raw response is sent as it stands, so it must contain its own status line and headers.
    if (!m_raw.isEmpty()) {
        socket->write(m_raw);
        return;
    }
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nCache-Control: public, max-age=86400\r\n"
                  "Content-Length: "
                  + QByteArray::number(m_png.size()) + "\r\n\r\n" + m_png);
}

void LoopbackTileServer::onConnection()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            // A request may arrive in pieces or several at once: the unfinished rest is kept on
            // the socket and put in front of the next bytes.
            QByteArray buffer = socket->property("pending").toByteArray() + socket->readAll();
            qsizetype end;
            while ((end = buffer.indexOf("\r\n\r\n")) >= 0) {
                const QByteArray head = buffer.left(end);
                buffer.remove(0, end + 4);
                const QList<QByteArray> lines = head.split('\n');
                Request request;
                const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
                // From "GET /3/4/2.png HTTP/1.1" this takes /3/4/2.png; value() gives an empty
                // path if that part is missing.
                request.path = requestLine.value(1);
                for (const QByteArray& line : lines) {
                    const qsizetype colon = line.indexOf(':');
                    if (colon > 0 && line.left(colon).trimmed().toLower() == "user-agent")
                        request.userAgent = line.mid(colon + 1).trimmed();
                }
                m_requests.append(request);
                if (m_hold)
                    m_held.append(socket);
                else
                    answer(socket);
            }
            socket->setProperty("pending", buffer);
        });
    }
}
