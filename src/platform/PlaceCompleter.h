#pragma once

#include "platform/PlaceCompletion.h"

#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QString>

class NominatimGeocoder;

// Suggestions for a place name as it is typed: the offline city database answers every change
// of the query fragment; an explicit online search adds the geocoder's places after them. The
// results arrive later, as didUpdateResults on the main thread; results for a fragment that has
// been replaced meanwhile are dropped.
class PlaceCompleter : public QObject
{
    Q_OBJECT
public:
    explicit PlaceCompleter(QObject* parent = nullptr);
    ~PlaceCompleter() override;

    void setQueryFragment(const QString& fragment);
    QString queryFragment() const;

    // Looks the current fragment up online as well (pressing Enter, not typing).
    void searchOnline();
    NominatimGeocoder* geocoder() const { return m_geocoder; }

    // The offline completions of the current fragment, then the online ones.
    QList<PlaceCompletion> results() const;
    bool isBusy() const; // an offline look-up of the current fragment is still running

signals:
    void didUpdateResults();

private:
    struct Answer
    {
        quint64 generation = 0;
        QList<PlaceCompletion> completions;
    };
    void onOfflineFinished();
    void onOnlineFound(const QString& text, const QList<PlaceCompletion>& places);

    QString m_fragment;
    quint64 m_generation = 0;
    QList<PlaceCompletion> m_offline;
    QList<PlaceCompletion> m_online;
    QList<QFutureWatcher<Answer>*> m_running;
    NominatimGeocoder* m_geocoder = nullptr;
};
