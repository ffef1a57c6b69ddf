#pragma once

#include <QString>

#include <optional>

// The texts the GPS window reads and writes for one coordinate: decimal degrees, degrees-minutes-
// seconds with the word references ExifTool prints, and the checks on typed values.
namespace CoordinateText {

// The decimal number a text starts with (sign, digits, point, fraction; the point whatever the
// locale), as NumberText::leadingNumber reads it. A text that starts with no number, or with one
// too long for a double, reads 0: "-" and "" read 0, "22'" reads 22.
double numberOf(const QString& text);
// Whether the whole text, blanks around it aside, is one such number.
std::optional<double> wholeNumber(const QString& text);

// A number in plain fixed-point digits: no exponent, no thousands separators, no trailing zeros,
// no point after a whole number, "-" exactly when negative (a value that rounds to zero is "0").
QString numberText(double value, int decimals = 10);

// The unsigned text handed to an editor: 48.85837 gives 48° 51' 30.132" (degree sign, blank,
// whole minutes, apostrophe, blank, seconds, double quote). The sign is dropped numerically.
QString dmsText(double value);

// Reads a degrees text as ExifTool prints it (47 deg 22' 11.52" N) or as dmsText writes it.
// Degrees and minutes followed by a further piece count whole; the last piece keeps its
// fraction, so a plain decimal reads as itself. A leading "-" makes the value negative.
double dmsValue(const QString& text);

enum class Axis { Latitude, Longitude };

// The sign a reference word forces: "North"/"East" +1, "South"/"West" -1 (letter case ignored),
// anything else 0, which leaves the value's own sign.
int referenceSign(const QString& reference, Axis axis);
// The value with the sign a reference forces: sign × |value|.
double applyReference(double value, const QString& reference, Axis axis);

// The word reference of a value's sign: "North"/"South", "East"/"West" (0 counts as north/east).
QString referenceWord(double value, Axis axis);
// The reference popup row of a value's sign: 1 north/east, 2 south/west.
int referenceRow(double value);

bool inRange(double value, Axis axis); // -90..90, -180..180

// A typed position: both texts whole numbers within range, or nothing.
struct Position
{
    double latitude = 0;
    double longitude = 0;
};
std::optional<Position> typedPosition(const QString& latitude, const QString& longitude);

} // namespace CoordinateText
