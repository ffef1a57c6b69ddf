#pragma once

#include "platform/GeoCoordinate.h"

#include <QList>
#include <QMetaType>
#include <QString>

// One suggestion for a typed place name: what the list shows (title, subtitle) and what a search
// needs to resolve it to a place.
struct PlaceCompletion
{
    enum class Source { Cities, Geocoder };

    QString title;     // "Paris"
    QString subtitle;  // "Île-de-France Region, France"
    GeoCoordinate coordinate;
    Source source = Source::Cities;

    friend bool operator==(const PlaceCompletion&, const PlaceCompletion&) = default;
};

// A place a search found: its name and where it is.
struct PlaceMapItem
{
    QString name;
    GeoCoordinate coordinate;

    friend bool operator==(const PlaceMapItem&, const PlaceMapItem&) = default;
};

Q_DECLARE_METATYPE(PlaceCompletion)
Q_DECLARE_METATYPE(PlaceMapItem)
