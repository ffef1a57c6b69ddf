#pragma once

#include <QString>

// A window that takes the position the GPS window's "Set" hands over: the editors add or change
// their four EXIF GPS rows with it. The texts are unsigned degrees-minutes-seconds and the word
// references "North"/"South" and "East"/"West".
class GpsMetadataReceiver
{
public:
    virtual ~GpsMetadataReceiver() = default;
    virtual void AddGPSMetadata(const QString& latitude, const QString& longitude, const QString& latitudeRef,
                                const QString& longitudeRef) = 0;
};
