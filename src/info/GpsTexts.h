#pragma once

#include <QString>

// The five GPS values a window keeps from the last rows of these names, for its map pane.
struct GpsTexts
{
    QString GPSLatitude;
    QString GPSLongitude;
    QString GPSPosition;
    QString GPSLatitudeRef;
    QString GPSLongitudeRef;

    bool isEmpty() const
    {
        return GPSLatitude.isEmpty() && GPSLongitude.isEmpty() && GPSPosition.isEmpty() &&
               GPSLatitudeRef.isEmpty() && GPSLongitudeRef.isEmpty();
    }
};
