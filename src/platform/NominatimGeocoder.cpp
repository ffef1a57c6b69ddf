/*
 * Sends a search text to a geocoding service over HTTP and turns the JSON answer into place
 * completions. A text waits in m_waiting until sendWaiting may send it, at once or when the m_turn
 * timer fires; onFinished then parses the reply and emits the places. The time of the last request
 * is shared by the geocoders, while the waiting text and the current reply belong to each one. A
 * reply counts only while m_reply points to it, which is how cancelled and replaced requests are
 * ignored.
 */
#include "platform/NominatimGeocoder.h"

#include "platform/MapTileLoader.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <cmath>

namespace {

QString& endpointInForce()
{
    static QString endpoint = NominatimGeocoder::defaultEndpoint();
    return endpoint;
}

// When the last request of the run left, whichever geocoder sent it.
QElapsedTimer& lastRequest()
{
    static QElapsedTimer timer;
    return timer;
}

// Accepts a coordinate written as a JSON string or as a number. A missing value, text that isn't a
// number, and "nan" or "inf" give nothing.
std::optional<double> degrees(const QJsonValue& value)
{
    bool ok = false;
    const double d = value.isString() ? value.toString().toDouble(&ok) : (value.isDouble() ? (ok = true, value.toDouble()) : 0.0);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

} // namespace

NominatimGeocoder::NominatimGeocoder(QObject* parent)
    : QObject(parent)
    , m_endpoint(applicationEndpoint())
    , m_network(new QNetworkAccessManager(this))
    , m_turn(new QTimer(this))
{
    m_turn->setSingleShot(true);
    connect(m_turn, &QTimer::timeout, this, &NominatimGeocoder::sendWaiting);
    connect(m_network, &QNetworkAccessManager::finished, this, &NominatimGeocoder::onFinished);
}

NominatimGeocoder::~NominatimGeocoder()
{
    // Aborting here lets the reply's finished signal arrive while this object is still whole.
    cancel();
}

QString NominatimGeocoder::applicationEndpoint()
{
    return endpointInForce();
}

void NominatimGeocoder::setApplicationEndpoint(const QString& endpoint)
{
    // Reaches only geocoders made afterwards, as each copies the endpoint when constructed.
    endpointInForce() = endpoint;
}

QString NominatimGeocoder::defaultEndpoint()
{
    return QStringLiteral("https://nominatim.openstreetmap.org/search");
}

void NominatimGeocoder::setEndpoint(const QString& endpoint)
{
    m_endpoint = endpoint;
}

QString NominatimGeocoder::endpoint() const
{
    return m_endpoint;
}

void NominatimGeocoder::setTimeout(int milliseconds)
{
    m_timeout = milliseconds;
}

void NominatimGeocoder::search(const QString& text)
{
    if (text.trimmed().isEmpty() || m_endpoint.isEmpty())
        return;
    m_waiting = text;
    if (m_turn->isActive())
        return; // goes out with the turn already waited for
    QElapsedTimer& last = lastRequest();
    // Before the first request the timer is invalid and the full interval counts as passed. If the
    // last request left 300 ms ago, this one waits 700 ms.
    const qint64 since = last.isValid() ? last.elapsed() : MinimumIntervalMilliseconds;
    if (since >= MinimumIntervalMilliseconds)
        sendWaiting();
    else
        m_turn->start(int(MinimumIntervalMilliseconds - since));
}

void NominatimGeocoder::cancel()
{
    m_turn->stop();
    m_waiting.clear();
    if (m_reply) {
        QNetworkReply* reply = m_reply;
        // Cleared before abort(), which can emit finished at once; onFinished then sees a reply
        // that is no longer current and emits nothing.
        m_reply = nullptr;
        reply->abort();
        reply->deleteLater();
    }
}

bool NominatimGeocoder::isBusy() const
{
    return m_turn->isActive() || m_reply;
}

void NominatimGeocoder::sendWaiting()
{
    if (m_waiting.isEmpty())
        return;
    QElapsedTimer& last = lastRequest();
    // Checked again because another geocoder may have sent in the meantime. If two wait for the
    // same moment, the first sends and the second waits about another second.
    if (last.isValid() && last.elapsed() < MinimumIntervalMilliseconds) {
        m_turn->start(int(MinimumIntervalMilliseconds - last.elapsed()));
        return;
    }
    if (m_reply) {
        // An answer for an older text is no longer wanted.
        QNetworkReply* old = m_reply;
        m_reply = nullptr;
        old->abort();
        old->deleteLater();
    }
    const QString text = m_waiting;
    m_waiting.clear();

    QUrl url(m_endpoint);
    // Built from the URL so that parameters already in the endpoint are kept.
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("q"), text);
    query.addQueryItem(QStringLiteral("format"), QStringLiteral("jsonv2"));
    query.addQueryItem(QStringLiteral("limit"), QString::number(MaxResults));
    url.setQuery(query);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, MapTileLoader::userAgent());
    request.setRawHeader("Accept", "application/json");
    request.setTransferTimeout(m_timeout);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // The interval runs from the sending, so a request that later fails counts too.
    last.start();
    QNetworkReply* reply = m_network->get(request);
    // The text travels with its reply, so the places are reported under the text they answer even
    // if a newer search is already waiting.
    reply->setProperty("searchText", text);
    // Stops an oversized download early. The total is -1 when the server doesn't announce a
    // length, so the received bytes are checked as well; the abort ends in onFinished as an error.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > MaxAnswerBytes || total > MaxAnswerBytes)
            reply->abort();
    });
    m_reply = reply;
}

void NominatimGeocoder::onFinished(QNetworkReply* reply)
{
    reply->deleteLater();
    if (reply != m_reply)
        return; // cancelled or replaced
    // Cleared before the signal, so a listener finds the geocoder no longer busy with this reply
    // and may start a new search.
    m_reply = nullptr;
    if (reply->error() != QNetworkReply::NoError)
        return;
    // Reads one byte past the limit so that parse can tell an answer that is too long from one
    // that just fits.
    const std::optional<QList<PlaceCompletion>> places = parse(reply->read(MaxAnswerBytes + 1));
    if (!places || places->isEmpty())
        return;
    emit placesFound(reply->property("searchText").toString(), *places);
}

std::optional<QList<PlaceCompletion>> NominatimGeocoder::parse(const QByteArray& answer)
{
    if (answer.size() > MaxAnswerBytes)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(answer, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QList<PlaceCompletion> places;
    for (const QJsonValue& value : document.array()) {
        // Counts the places accepted, so skipped entries don't use up the limit.
        if (places.size() == MaxResults)
            break;
        // An entry that isn't an object becomes an empty one and drops out for lack of
        // coordinates.
        const QJsonObject o = value.toObject();
        const std::optional<double> lat = degrees(o.value(QStringLiteral("lat")));
        const std::optional<double> lon = degrees(o.value(QStringLiteral("lon")));
        if (!lat || !lon || std::fabs(*lat) > 90 || std::fabs(*lon) > 180)
            continue;
        const QString display = o.value(QStringLiteral("display_name")).toString().simplified();
        QString title = o.value(QStringLiteral("name")).toString().simplified();
        // Without a name, "Main Street, Springfield" gives the title "Main Street", and the step
        // below leaves "Springfield" as the subtitle.
        if (title.isEmpty())
            title = display.section(QLatin1Char(','), 0, 0).trimmed();
        if (title.isEmpty())
            continue;
        // The subtitle keeps the whole display name unless that begins with the title and a comma,
        // or equals the title.
        QString subtitle = display;
        if (subtitle.startsWith(title + QLatin1Char(',')))
            subtitle = subtitle.mid(title.size() + 1).trimmed();
        else if (subtitle == title)
            subtitle.clear();
        PlaceCompletion c;
        c.title = title.left(200);
        c.subtitle = subtitle.left(400);
        c.coordinate = {*lat, *lon};
        c.source = PlaceCompletion::Source::Geocoder;
        places.append(c);
    }
    return places;
}
