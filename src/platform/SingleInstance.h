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

    // Hands the paths to a running instance; true when it confirmed receipt.
    bool forward(const QStringList& paths, int timeoutMs = 3000) const;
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
    QLocalServer* m_server = nullptr;
    QHash<QLocalSocket*, QByteArray> m_buffers;
};
