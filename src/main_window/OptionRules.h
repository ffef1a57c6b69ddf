#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The rules the option controls of the main window keep by themselves.
namespace OptionRules {

// The check boxes (by control name) that must be unchecked because `box` became checked: an
// all box clears the detail boxes of its page, a detail box clears its page's all box. A box
// becoming unchecked changes nothing, so this is asked only for a box that became checked.
QStringList boxesClearedBy(const QString& box);

// The coordinate text after its reference popup selected `row` (0 blank, 1 north/east,
// 2 south/west): north/east takes out the first "-", south/west puts one in front when the
// text has none, the blank row leaves the text alone.
QString textForReference(const QString& text, int row);
// The reference row a coordinate text stands for: 2 when it holds a "-" anywhere, else 1.
int referenceForText(const QString& text);

// The position the GPS "Set" passes on, or nothing when it stops.
struct GpsRequest
{
    double latitude = 0;
    double longitude = 0;
};
// Latitude: trimmed, a number as a whole, -90..90. Longitude: trimmed, the number it begins
// with (0 when none), -180..180. Either field empty stops it.
std::optional<GpsRequest> gpsRequest(const QString& latitudeText, const QString& longitudeText);
// The texts handed to the map for the two numbers.
QString coordinateText(double value);
// The first character of a reference row's text ("" for the blank row).
QString referenceLetter(const QString& rowText);

} // namespace OptionRules
