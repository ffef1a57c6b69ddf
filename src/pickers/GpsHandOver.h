#pragma once

#include <QString>

#include <optional>

// What the GPS window's "Set" hands over for one position, in the forms its receivers take.
struct GpsHandOver
{
    // The main window's change page: unsigned decimal degrees and the popup rows of the signs
    // (1 north/east, 2 south/west).
    QString latitudeText;
    QString longitudeText;
    int latitudeRow = 1;
    int longitudeRow = 1;
    // An editor's AddGPSMetadata: unsigned degrees-minutes-seconds and the word references.
    QString latitudeDms;
    QString longitudeDms;
    QString latitudeRef;
    QString longitudeRef;

    // Every reference comes from the sign of the value delivered, never from a popup left blank.
    static GpsHandOver of(double latitude, double longitude);
};

// The position an opener shows when it opens the GPS window: mode 0 reads degrees-minutes-
// seconds texts with word references (an editor's GPS rows), mode 1 signed decimal degrees (the
// main window, whose one-letter references leave the signs alone). Nothing for an empty text,
// another mode, or a position beyond -90..90 / -180..180.
struct GpsEntry
{
    double latitude = 0;
    double longitude = 0;

    static std::optional<GpsEntry> of(const QString& latitude, const QString& longitude, const QString& latitudeRef,
                                      const QString& longitudeRef, int mode);
};
