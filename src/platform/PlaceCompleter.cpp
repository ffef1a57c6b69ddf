/*
 * Suggests places for a query fragment from the offline cities, looked up on a pool thread, and
 * from the online geocoder when searchOnline() is called. Each new fragment empties both lists,
 * cancels the geocoder and starts an offline look-up. Offline answers are matched by generation
 * number and online ones by their text.
 */
#include "platform/PlaceCompleter.h"

#include "platform/GeoNamesCities.h"
#include "platform/NominatimGeocoder.h"

#include <QtConcurrent>

PlaceCompleter::PlaceCompleter(QObject* parent)
    : QObject(parent)
    , m_geocoder(new NominatimGeocoder(this))
{
    connect(m_geocoder, &NominatimGeocoder::placesFound, this, &PlaceCompleter::onOnlineFound);
}

PlaceCompleter::~PlaceCompleter()
{
    // A look-up still running finishes on its own; nobody is told.
    for (QFutureWatcher<Answer>* watcher : std::as_const(m_running))
        watcher->disconnect(this);
}

void PlaceCompleter::setQueryFragment(const QString& fragment)
{
    m_fragment = fragment;
    // Text alone could not tell repeated fragments apart: typing "Par", "Pari", "Par" starts
    // look-ups 1, 2 and 3, and only answer 3 is accepted.
    const quint64 generation = ++m_generation;
    m_offline.clear();
    m_online.clear();
    m_geocoder->cancel();
    auto* watcher = new QFutureWatcher<Answer>(this);
    m_running.append(watcher);
    connect(watcher, &QFutureWatcher<Answer>::finished, this, &PlaceCompleter::onOfflineFinished);
    watcher->setFuture(QtConcurrent::run([fragment, generation] {
        return Answer{generation, GeoNamesCities::query(fragment)};
    }));
}

QString PlaceCompleter::queryFragment() const
{
    return m_fragment;
}

void PlaceCompleter::searchOnline()
{
    m_geocoder->search(m_fragment);
}

QList<PlaceCompletion> PlaceCompleter::results() const
{
    return m_offline + m_online;
}

bool PlaceCompleter::isBusy() const
{
    return !m_running.isEmpty();
}

void PlaceCompleter::onOfflineFinished()
{
    auto* watcher = static_cast<QFutureWatcher<Answer>*>(sender());
    m_running.removeOne(watcher);
    watcher->deleteLater();
    const Answer answer = watcher->result();
    // An empty answer sends no signal; the list was already emptied when the fragment was set.
    if (answer.generation != m_generation || answer.completions.isEmpty())
        return;
    m_offline = answer.completions;
    emit didUpdateResults();
}

void PlaceCompleter::onOnlineFound(const QString& text, const QList<PlaceCompletion>& places)
{
    if (text != m_fragment)
        return;
    m_online = places;
    emit didUpdateResults();
}
