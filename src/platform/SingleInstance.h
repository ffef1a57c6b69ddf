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

    // Hands the paths to a running instance; true when it confirmed receipt.
    bool forward(const QStringList& paths, int timeoutMs = 3000) const;
    // Becomes the running instance (replacing a socket left over by one that died).
    bool listen();
    bool isListening() const;

    static QByteArray encode(const QStringList& paths);
    // The paths of a complete message; none (and complete false) while bytes are missing.
    static QStringList decode(const QByteArray& message, bool* complete);

signals:
    void documentsReceived(const QStringList& paths);

private:
    void readFrom(QLocalSocket* socket);

    QString m_name;
    QLocalServer* m_server = nullptr;
    QHash<QLocalSocket*, QByteArray> m_buffers;
};
