/*
 * The process that gets the file lock in claim() is the first and serves a local socket through
 * listen(); another one sends its paths with forward() and waits for the acknowledgement. A
 * message is four fixed bytes, a big-endian body size and the body, a string list in QDataStream's
 * layout. On the receiving side readFrom() gathers pieces per socket until decode() finds a whole
 * message, then acknowledges it and emits the paths that acceptedPaths() lets through. claim()
 * comes before listen(), because listen() may remove an existing socket.
 */
#include "platform/SingleInstance.h"

#include "platform/KnownFolders.h"

#include <QDataStream>
#include <QtEndian>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

constexpr char Magic[] = "QRV1";
const QByteArray Ack = QByteArrayLiteral("OK\n");
constexpr quint32 MaxBody = 16 * 1024 * 1024;
constexpr qsizetype MaxPaths = 100000;
constexpr qsizetype MaxPathLength = 4096;
// QDataStream's length of a null QString.
constexpr quint32 NullString = 0xFFFFFFFF;

// Reads bytes 4 to 7, so the caller must have checked that the message has at least 8.
quint32 declaredSize(const QByteArray& message)
{
    return qFromBigEndian<quint32>(message.constData() + 4);
}

} // namespace

SingleInstance::SingleInstance(QString serverName, QObject* parent) : QObject(parent), m_name(std::move(serverName))
{
}

// The lock is released last, so a process that gains it does not find this server still listening.
SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
    if (m_lock >= 0)
        ::close(m_lock);
}

SingleInstance::Claim SingleInstance::claim()
{
    // A repeated call answers First from the lock already held. After forwardToFirst() returns
    // false, this tells the caller whether it has become the first.
    if (m_lock >= 0)
        return Claim::First;
    if (m_name.isEmpty())
        return Claim::Unavailable;
    const QByteArray lockFile = QFile::encodeName(m_name + QStringLiteral(".lock"));
    // Close-on-exec matters for the lock as well: a child that inherited the descriptor would keep
    // the lock after this process ends. A symbolic link at this name is refused.
    const int fd = ::open(lockFile.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return Claim::Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Read before close() can change errno. Only EWOULDBLOCK means that someone holds the
        // lock.
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held ? Claim::Other : Claim::Unavailable;
    }
    m_lock = fd;
    return Claim::First;
}

bool SingleInstance::forwardToFirst(const QStringList& paths, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        if (forward(paths, 1000))
            return true;
        // The holder has gone, so there is nobody to send to, and this process now owns the lock.
        if (claim() == Claim::First)
            return false;
        QThread::msleep(20);
    }
    return false;
}

QString SingleInstance::defaultServerName()
{
    return serverNameIn(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
}

QString SingleInstance::serverNameIn(const QString& runtimeFolder)
{
    // Qt gives no runtime folder when the one it would use belongs to someone else; a name in
    // /tmp could then be taken by another user, who would receive our paths.
    const QString folder = runtimeFolder.isEmpty() ? KnownFolders::privateTemporaryPath() : runtimeFolder;
    if (folder.isEmpty())
        return {};
    return folder + QStringLiteral("/com.brenmoor.quorvel-") + QString::number(getuid()) + QStringLiteral(".socket");
}

QByteArray SingleInstance::encode(const QStringList& paths)
{
    QByteArray body;
    QDataStream out(&body, QIODevice::WriteOnly);
    // A fixed version keeps the layout the same whichever Qt the two processes run, and decode()
    // relies on it. The list holding just "/a" takes 4 bytes for the count, 4 for the length and 4
    // for two UTF-16 units: a body of 12 and a message of 20.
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
    const quint32 size = declaredSize(message);
    // The sum is done in 64 bits so that it cannot wrap. Too few bytes is not an error but leaves
    // complete false, and the caller waits for more.
    if (size > MaxBody || static_cast<quint64>(message.size()) < 8 + static_cast<quint64>(size))
        return {};
    // Read by hand rather than through QDataStream, which reserves room for as many strings as
    // the count claims before it has read one: twelve bytes could ask for gigabytes.
    const char* body = message.constData() + 8;
    const quint64 end = size;
    quint64 at = 0;
    if (end < 4)
        return {};
    const quint32 count = qFromBigEndian<quint32>(body);
    // From here at never exceeds end, so end - at cannot wrap below zero. For a body of 12 with
    // one two-character path, at goes 4, 8, 12 and ends equal to end.
    at = 4;
    // Every string takes at least the four bytes of its length.
    if (count > (end - at) / 4)
        return {};
    QStringList paths;
    paths.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        if (end - at < 4)
            return {};
        const quint32 bytes = qFromBigEndian<quint32>(body + at);
        at += 4;
        // Tested before the parity check, which would reject this odd value.
        if (bytes == NullString) {
            paths.append(QString());
            continue;
        }
        // The length counts bytes of UTF-16, so it must be even.
        if (bytes % 2 != 0 || bytes > end - at)
            return {};
        QString path(qsizetype(bytes / 2), Qt::Uninitialized);
        QChar* out = path.data();
        for (quint32 unit = 0; unit < bytes / 2; ++unit)
            out[unit] = QChar(qFromBigEndian<quint16>(body + at + 2 * unit));
        at += bytes;
        paths.append(path);
    }
    // Bytes the list does not account for mean the sender is not ours.
    if (at != end)
        return {};
    *complete = true;
    return paths;
}

bool SingleInstance::isMalformed(const QByteArray& message)
{
    // The comparison runs this way round so that a beginning such as "QR", or no bytes at all,
    // still counts as a possible message.
    if (!QByteArray(Magic, 4).startsWith(message.left(4)))
        return true;
    if (message.size() < 8)
        return false;
    const quint32 size = declaredSize(message);
    if (size > MaxBody)
        return true;
    if (static_cast<quint64>(message.size()) < 8 + static_cast<quint64>(size))
        return false;
    bool complete = false;
    decode(message, &complete);
    return !complete;
}

QStringList SingleInstance::acceptedPaths(const QStringList& paths)
{
    QStringList accepted;
    for (const QString& path : paths) {
        if (accepted.size() >= MaxPaths)
            break;
        // A null character would end the path early once it is handed to the system as a C string.
        if (path.isEmpty() || path.size() > MaxPathLength || path.contains(QChar(0)))
            continue;
        const QFileInfo info(path);
        // A relative path would be resolved against this process's working directory, not the
        // sender's.
        if (!info.isAbsolute() || !info.exists())
            continue;
        accepted.append(path);
    }
    return accepted;
}

// The timeout applies to each wait separately, not to the call as a whole. The reply is read up to
// its newline, since it may arrive in pieces.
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
            // Data may have arrived before readyRead was connected, and no further signal need
            // come for it.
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
    if (buffer.size() > 8 + qsizetype(MaxBody) || isMalformed(buffer)) {
        // This ends the life of the buffer reference, and abort() can run the disconnected handler
        // at once, so nothing may touch either afterwards.
        m_buffers.remove(socket);
        socket->abort();
        return;
    }
    bool complete = false;
    const QStringList paths = decode(buffer, &complete);
    if (!complete)
        return;
    buffer.clear();
    // The acknowledgement goes out before the signal, so the sender does not wait while receivers
    // open documents. An empty list is acknowledged and emitted too.
    socket->write(Ack);
    socket->flush();
    emit documentsReceived(acceptedPaths(paths));
}
