#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

// One running application per user: a later start hands its document arguments to the running
// one through a local socket and ends. The message is the list of absolute paths.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    explicit SingleInstance(QString serverName, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The user's socket in the runtime folder.
    static QString defaultServerName();
    // The socket inside this runtime folder; without one, inside the private temporary folder,
    // never in a folder other users can write to.
    static QString serverNameIn(const QString& runtimeFolder);

    // "Am I the first?" answered atomically: a lock on a file beside the socket, held for the
    // life of the process (the system drops it when the process dies, however it dies). Two
    // starts at the same instant could otherwise both find no one listening and both listen.
    enum class Claim {
        First,       // this process serves; it listens next
        Other,       // another process holds the lock: hand the documents to it
        Unavailable, // no lock can be taken here; fall back to asking the socket
    };
    Claim claim();
    // Hands the paths to a running instance; true when it confirmed receipt.
    bool forward(const QStringList& paths, int timeoutMs = 3000) const;
    // Another process holds the lock but may not listen yet: tries again until it answers,
    // the time is up, or the lock comes free (it died), when claim() has made this one first.
    bool forwardToFirst(const QStringList& paths, int timeoutMs);
    // Becomes the running instance (replacing a socket left over by one that died).
    bool listen();
    bool isListening() const;

    static QByteArray encode(const QStringList& paths);
    // The paths of a complete message; none (and complete false) while bytes are missing or when
    // the body is not exactly a list of paths.
    static QStringList decode(const QByteArray& message, bool* complete);
    // True when the bytes can never become a message (wrong start, size out of bounds, or a
    // body that is all there but does not read as a list of paths).
    static bool isMalformed(const QByteArray& message);
    // What a received message may open: absolute paths of things that exist, within bounds.
    // Whoever wrote to the socket is not trusted to send anything else.
    static QStringList acceptedPaths(const QStringList& paths);

signals:
    void documentsReceived(const QStringList& paths);

private:
    void readFrom(QLocalSocket* socket);

    QString m_name;
    int m_lock = -1;
    QLocalServer* m_server = nullptr;
    QHash<QLocalSocket*, QByteArray> m_buffers;
};
