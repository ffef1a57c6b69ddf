/*
 * Translates positions for the GPS window in both directions. GpsHandOver splits a signed position
 * into unsigned texts and references; GpsEntry joins texts and references into a signed position
 * and checks its range.
 */
#include "pickers/GpsHandOver.h"

#include "rules/CoordinateText.h"

#include <cmath>

using CoordinateText::Axis;

GpsHandOver GpsHandOver::of(double latitude, double longitude)
{
    GpsHandOver h;
    // The sign moves into the row and the word: -33.5 gives the text of 33.5 with row 2 and
    // "South".
    h.latitudeText = CoordinateText::numberText(std::fabs(latitude));
    h.longitudeText = CoordinateText::numberText(std::fabs(longitude));
    h.latitudeRow = CoordinateText::referenceRow(latitude);
    h.longitudeRow = CoordinateText::referenceRow(longitude);
    h.latitudeDms = CoordinateText::dmsText(latitude);
    h.longitudeDms = CoordinateText::dmsText(longitude);
    h.latitudeRef = CoordinateText::referenceWord(latitude, Axis::Latitude);
    h.longitudeRef = CoordinateText::referenceWord(longitude, Axis::Longitude);
    return h;
}

std::optional<GpsEntry> GpsEntry::of(const QString& latitude, const QString& longitude, const QString& latitudeRef,
                                     const QString& longitudeRef, int mode)
{
    if (latitude.isEmpty() || longitude.isEmpty() || (mode != 0 && mode != 1))
        return std::nullopt;
    double lat = mode == 0 ? CoordinateText::dmsValue(latitude) : CoordinateText::numberOf(latitude);
    double lon = mode == 0 ? CoordinateText::dmsValue(longitude) : CoordinateText::numberOf(longitude);
    // The reference is applied before the range check, so the check sees the values that are
    // returned.
    lat = CoordinateText::applyReference(lat, latitudeRef, Axis::Latitude);
    lon = CoordinateText::applyReference(lon, longitudeRef, Axis::Longitude);
    if (!CoordinateText::inRange(lat, Axis::Latitude) || !CoordinateText::inRange(lon, Axis::Longitude))
        return std::nullopt;
    return GpsEntry{lat, lon};
}
