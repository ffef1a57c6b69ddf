#include "platform/SingleInstance.h"

#include <QDataStream>
#include <QtEndian>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <unistd.h>

namespace {

constexpr char Magic[] = "QRV1";
const QByteArray Ack = QByteArrayLiteral("OK\n");

} // namespace

SingleInstance::SingleInstance(QString serverName, QObject* parent) : QObject(parent), m_name(std::move(serverName))
{
}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
}

QString SingleInstance::defaultServerName()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/com.brenmoor.quorvel-") + QString::number(getuid()) + QStringLiteral(".socket");
}

QByteArray SingleInstance::encode(const QStringList& paths)
{
    QByteArray body;
    QDataStream out(&body, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << paths;
    QByteArray message(Magic, 4);
    const quint32 size = qToBigEndian(static_cast<quint32>(body.size()));
    message.append(reinterpret_cast<const char*>(&size), sizeof size);
    return message + body;
}

QStringList SingleInstance::decode(const QByteArray& message, bool* complete)
{
    *complete = false;
    if (message.size() < 8 || !message.startsWith(QByteArray(Magic, 4)))
        return {};
    const quint32 size = qFromBigEndian<quint32>(message.constData() + 4);
    if (static_cast<quint64>(message.size()) < 8 + static_cast<quint64>(size))
        return {};
    QDataStream in(message.mid(8, size));
    in.setVersion(QDataStream::Qt_6_4);
    QStringList paths;
    in >> paths;
    *complete = in.status() == QDataStream::Ok;
    return paths;
}

bool SingleInstance::forward(const QStringList& paths, int timeoutMs) const
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(encode(paths));
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    QByteArray reply;
    while (!reply.contains('\n')) {
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
        reply += socket.readAll();
    }
    return reply.startsWith(Ack.left(2));
}

bool SingleInstance::listen()
{
    if (m_server)
        return m_server->isListening();
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name)) {
        // Nobody answered there (forward failed before), so the socket is a leftover.
        QLocalServer::removeServer(m_name);
        if (!m_server->listen(m_name))
            return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            m_buffers.insert(socket, {});
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
            connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
                m_buffers.remove(socket);
                socket->deleteLater();
            });
            if (socket->bytesAvailable() > 0)
                readFrom(socket);
        }
    });
    return true;
}

bool SingleInstance::isListening() const
{
    return m_server && m_server->isListening();
}

void SingleInstance::readFrom(QLocalSocket* socket)
{
    QByteArray& buffer = m_buffers[socket];
    buffer += socket->readAll();
    if (buffer.size() > 16 * 1024 * 1024) {
        socket->abort();
        return;
    }
    bool complete = false;
    const QStringList paths = decode(buffer, &complete);
    if (!complete)
        return;
    buffer.clear();
    socket->write(Ack);
    socket->flush();
    emit documentsReceived(paths);
}
