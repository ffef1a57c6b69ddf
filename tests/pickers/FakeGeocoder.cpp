/*
 * Serves HTTP on the local machine for tests: it cuts incoming bytes into requests, records them
 * and replies with a preset status and body. Everything runs on Qt signals, so replies go out only
 * while the event loop runs. listen() comes first, as it starts the clock and obtains the port
 * that endpoint() reports.
 */
#include "FakeGeocoder.h"

#include <QHostAddress>

FakeGeocoder::FakeGeocoder()
{
    connect(&m_server, &QTcpServer::newConnection, this, &FakeGeocoder::onConnection);
}

bool FakeGeocoder::listen()
{
    m_clock.start();
    // Port 0 lets the system pick a free one, so parallel runs do not collide.
    return m_server.listen(QHostAddress::LocalHost, 0);
}

QString FakeGeocoder::endpoint() const
{
    return QStringLiteral("http://127.0.0.1:%1/search").arg(m_server.serverPort());
}

void FakeGeocoder::setAnswer(const QByteArray& json, int status)
{
    m_answer = json;
    m_status = status;
}

void FakeGeocoder::hold(bool on)
{
    m_hold = on;
}

void FakeGeocoder::release()
{
    m_hold = false;
    // Works on a copy with the member already emptied. Sockets closed while waiting have become
    // null and are skipped. The others get the answer set now, not the one from when they asked.
    const QList<QPointer<QTcpSocket>> held = m_held;
    m_held.clear();
    for (const QPointer<QTcpSocket>& socket : held) {
        if (socket)
            answer(socket);
    }
}

QByteArray FakeGeocoder::place(const char* name, const char* displayName, double lat, double lon)
{
    // The texts go in unescaped, so they must hold no quotes or backslashes. Coordinates are JSON
    // strings: 35.02107 becomes "35.0210700".
    return QByteArrayLiteral("{\"name\":\"") + name + "\",\"display_name\":\"" + displayName + "\",\"lat\":\""
        + QByteArray::number(lat, 'f', 7) + "\",\"lon\":\"" + QByteArray::number(lon, 'f', 7) + "\"}";
}

void FakeGeocoder::onConnection()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        // A request may arrive in several pieces, so each connection keeps its own buffer between
        // reads.
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            buffer->append(socket->readAll());
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QByteArray head = buffer->left(end);
            buffer->remove(0, end + 4);
            Request r;
            const QList<QByteArray> lines = head.split('\n');
            // "GET /search?q=x HTTP/1.1" splits into three parts, the second being the target.
            // value() gives an empty one if it is absent.
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            r.target = first.value(1);
            for (const QByteArray& line : lines) {
                // Header names ignore case. 11 is the length of "user-agent:", and trimming also
                // removes the carriage return left by the split.
                if (line.toLower().startsWith("user-agent:"))
                    r.userAgent = line.mid(11).trimmed();
            }
            r.atMilliseconds = m_clock.elapsed();
            m_requests.append(r);
            if (m_hold)
                m_held.append(socket);
            else
                answer(socket);
        });
    }
}

void FakeGeocoder::answer(QTcpSocket* socket)
{
    const QByteArray reason = m_status == 200 ? "OK" : "Error";
    // The connection stays open, so the client needs the length to know where the body ends.
    QByteArray response = "HTTP/1.1 " + QByteArray::number(m_status) + " " + reason
        + "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(m_answer.size())
        + "\r\nConnection: keep-alive\r\n\r\n" + m_answer;
    socket->write(response);
}
