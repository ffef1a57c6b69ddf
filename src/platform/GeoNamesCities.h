#pragma once

#include "platform/PlaceCompletion.h"

#include <QList>
#include <QString>

// The city database of the GeoNames library (some 24,000 cities with region, country and
// position) that ships with the system: place suggestions without any network. The library is
// reached through a module opened on the first query; without it there are no suggestions.
namespace GeoNamesCities {

// The cities matching a typed fragment, in the order the library ranks them (exact names and
// big cities first), at most `limit`. Title is the city, subtitle "region, country". Safe to call
// from any thread; calls are taken one at a time.
QList<PlaceCompletion> query(const QString& fragment, int limit = 20);

int cityCount();

} // namespace GeoNamesCities
