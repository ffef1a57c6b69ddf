/*
 * Forwards city queries to functions in a separately loaded module, and answers with an empty list
 * or zero when the module or the function is absent. Both calls get the module's table through
 * cities(), which keeps it until the module folders change.
 */
#include "platform/GeoNamesCities.h"

#include "platform/LoadedModules.h"

#include <mutex>

namespace {

// The city database is a module of its own: only the GPS window asks for it.
const CitiesModuleTable* cities()
{
    static std::mutex mutex;
    static int generation = -1;
    static const CitiesModuleTable* table = nullptr;
    const std::lock_guard lock(mutex);
    // The starting value -1 forces an open on the first call. A null result is kept as well, so a
    // missing module is not searched for again at each query.
    if (generation != LoadedModules::generation()) {
        generation = LoadedModules::generation();
        table = LoadedModules::open<CitiesModuleTable>(QStringLiteral("quorvel-geonames.so"), CitiesModuleKind);
    }
    return table;
}

} // namespace

namespace GeoNamesCities {

QList<PlaceCompletion> query(const QString& fragment, int limit)
{
    if (fragment.trimmed().isEmpty() || limit <= 0)
        return {};
    const CitiesModuleTable* table = cities();
    return table && table->query ? table->query(fragment, limit) : QList<PlaceCompletion>();
}

int cityCount()
{
    const CitiesModuleTable* table = cities();
    return table && table->cityCount ? table->cityCount() : 0;
}

} // namespace GeoNamesCities
