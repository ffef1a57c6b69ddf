#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

// A tile server on 127.0.0.1 for the map tests: answers every GET with one small PNG of a
// single colour (cacheable for a day) and records the path and User-Agent of each request.
// Keeps connections alive, since the network stack sends several requests over one.
class LoopbackTileServer : public QObject
{
    Q_OBJECT
public:
    struct Request
    {
        QByteArray path;
        QByteArray userAgent;
    };

    explicit LoopbackTileServer(QColor colour = QColor(255, 0, 255));
    bool listen();
    quint16 port() const;
    QString urlTemplate(const QString& prefix = QString()) const; // http://127.0.0.1:port/prefix{z}/{x}/{y}.png
    QList<Request> requests() const;
    QList<QByteArray> paths() const;
    QColor colour() const;

    // While held, requests are recorded but answered only by release().
    void hold(bool on);
    void release();

    // Every later request is answered with exactly these bytes (status line, headers and body)
    // instead of the tile; an empty text goes back to the tile.
    void setRawResponse(const QByteArray& response);

    // A port on which nothing listens (bound for a moment, then released).
    static quint16 closedPort();

private:
    void onConnection();
    void answer(QTcpSocket* socket);

    QTcpServer m_server;
    QByteArray m_png;
    QByteArray m_raw;
    QColor m_colour;
    QList<Request> m_requests;
    bool m_hold = false;
    QList<QPointer<QTcpSocket>> m_held;
};
