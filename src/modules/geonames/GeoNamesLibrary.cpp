/*
 * Looks up cities by name in the geonames library and counts the ones it holds, both offered to
 * the program through the module table in the last line. A query turns the typed fragment into a
 * list of city indices, loads each city by its index and copies what it needs into a
 * PlaceCompletion. Both functions hold one mutex during their library calls.
 */
#include "platform/ModuleTables.h"

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

// GLib names a struct member "signals", which Qt keeps as a keyword macro.
#pragma push_macro("signals")
#undef signals
#include <geonames.h>
#pragma pop_macro("signals")

namespace GeoNamesLibrary {

namespace {

// The library loads its tables on first use and says nothing of sharing them between threads.
QMutex& libraryLock()
{
    static QMutex lock;
    return lock;
}

QString fromUtf8(const gchar* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

} // namespace

QList<PlaceCompletion> query(const QString& fragment, int limit)
{
    // A blank fragment or a limit below one returns before the lock is taken and the library
    // touched.
    QList<PlaceCompletion> results;
    const QByteArray utf8 = fragment.trimmed().toUtf8();
    if (utf8.isEmpty() || limit <= 0)
        return results;

    QMutexLocker locker(&libraryLock());
    guint length = 0;
    GError* error = nullptr;
    gint* indices = geonames_query_cities_sync(utf8.constData(), GEONAMES_QUERY_DEFAULT, &length, nullptr, &error);
    // A failed query is not reported: its error is freed, and without indices the list stays
    // empty.
    if (error)
        g_error_free(error);
    if (!indices)
        return results;
    // The limit counts places kept, so a city skipped below does not use it up.
    for (guint i = 0; i < length && results.size() < limit; ++i) {
        GeonamesCity* city = geonames_get_city(indices[i]);
        if (!city)
            continue;
        PlaceCompletion c;
        c.title = fromUtf8(geonames_city_get_name(city));
        QStringList where;
        // Gives "Bavaria, Germany", or "Germany" alone for a city without a state.
        for (const QString& part : {fromUtf8(geonames_city_get_state(city)), fromUtf8(geonames_city_get_country(city))}) {
            if (!part.isEmpty())
                where << part;
        }
        c.subtitle = where.join(QStringLiteral(", "));
        c.coordinate = {geonames_city_get_latitude(city), geonames_city_get_longitude(city)};
        c.source = PlaceCompletion::Source::Cities;
        // The city can go here because fromUtf8 has already copied its texts.
        geonames_city_free(city);
        if (!c.title.isEmpty())
            results.append(c);
    }
    g_free(indices);
    return results;
}

int cityCount()
{
    QMutexLocker locker(&libraryLock());
    return geonames_get_n_cities();
}

} // namespace GeoNamesLibrary

QUORVEL_MODULE(CitiesModuleTable, CitiesModuleKind, &GeoNamesLibrary::query, &GeoNamesLibrary::cityCount)
