#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

// A Nominatim-like geocoder on 127.0.0.1: answers every GET with the JSON it was given (or a
// status of its choice) and records each request's query, User-Agent and arrival time.
class FakeGeocoder : public QObject
{
    Q_OBJECT
public:
    struct Request
    {
        QByteArray target; // path and query
        QByteArray userAgent;
        qint64 atMilliseconds = 0; // since the server started
    };

    FakeGeocoder();
    bool listen();
    QString endpoint() const; // http://127.0.0.1:port/search

    void setAnswer(const QByteArray& json, int status = 200);
    // While held, requests are recorded but never answered (a slow server).
    void hold(bool on);
    void release();

    QList<Request> requests() const { return m_requests; }

    // One place in the service's answer form.
    static QByteArray place(const char* name, const char* displayName, double lat, double lon);

private:
    void onConnection();
    void answer(QTcpSocket* socket);

    QTcpServer m_server;
    QElapsedTimer m_clock;
    QByteArray m_answer = "[]";
    int m_status = 200;
    bool m_hold = false;
    QList<Request> m_requests;
    QList<QPointer<QTcpSocket>> m_held;
};
