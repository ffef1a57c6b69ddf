#pragma once

#include "platform/PlaceCompletion.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// Addresses and landmarks from a Nominatim-compatible geocoder, for an explicit search only
// (never per keystroke): the public service allows at most one request a second from a client
// that names itself, so requests from every geocoder of the run are spaced at least a second
// apart and a newer search waiting for its turn replaces an older one. Failures, slow answers
// and answers that make no sense end quietly: the caller simply gets no places.
class NominatimGeocoder : public QObject
{
    Q_OBJECT
public:
    explicit NominatimGeocoder(QObject* parent = nullptr);
    ~NominatimGeocoder() override;

    static constexpr int MinimumIntervalMilliseconds = 1000;
    static constexpr int DefaultTimeoutMilliseconds = 10000;
    static constexpr int MaxResults = 10;
    static constexpr qint64 MaxAnswerBytes = 1 << 20;

    // The search address of the service the application uses; empty turns online search off
    // (the tests do, unless they start a server of their own).
    static QString applicationEndpoint();
    static void setApplicationEndpoint(const QString& endpoint);
    static QString defaultEndpoint();

    void setEndpoint(const QString& endpoint);
    QString endpoint() const;
    void setTimeout(int milliseconds);

    // Asks for places named `text`; the answer comes as placesFound. An empty text or endpoint
    // does nothing.
    void search(const QString& text);
    void cancel();
    bool isBusy() const; // waiting for its turn or for the answer

    // The completions in a service answer (a JSON array of places), or nothing when the answer
    // is not one.
    static std::optional<QList<PlaceCompletion>> parse(const QByteArray& answer);

signals:
    void placesFound(const QString& text, const QList<PlaceCompletion>& places);

private:
    void sendWaiting();
    void onFinished(QNetworkReply* reply);

    QString m_endpoint;
    int m_timeout = DefaultTimeoutMilliseconds;
    QNetworkAccessManager* m_network = nullptr;
    QTimer* m_turn = nullptr;
    QString m_waiting;
    QPointer<QNetworkReply> m_reply;
};
