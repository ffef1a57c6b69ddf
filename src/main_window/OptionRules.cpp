/*
 * Works out what one option control's change means for the others, and turns the coordinate fields
 * into checked numbers. The functions take and return plain values, so the caller reads the
 * controls and applies the results. A "-" in the text and the reference row express the same
 * thing, which textForReference and referenceForText translate in opposite directions.
 */
#include "main_window/OptionRules.h"

#include "rules/CoordinateText.h"

#include <QRegularExpression>

namespace OptionRules {

namespace {

struct ExclusionGroup
{
    QString allBox;
    QStringList detailBoxes;
};

const QList<ExclusionGroup>& groups()
{
    static const QList<ExclusionGroup> list{
        {QStringLiteral("SwitchCopyFileMeta"),
         {QStringLiteral("SwitchCopyFileExif"), QStringLiteral("SwitchCopyFileIPTC"),
          QStringLiteral("SwitchCopyFileXMP"), QStringLiteral("SwitchCopyICCProfile"),
          QStringLiteral("SwitchCopyFileGPS")}},
        {QStringLiteral("SwitchRemoveAllMetadata"),
         {QStringLiteral("SwitchRemoveIPTC"), QStringLiteral("SwitchRemoveExif"),
          QStringLiteral("SwitchRemoveXMP"), QStringLiteral("SwitchRemoveICCProfile"),
          QStringLiteral("SwitchRemoveGPS"), QStringLiteral("SwitchRemoveDates"),
          QStringLiteral("SwitchRemoveMakernotes")}},
    };
    return list;
}

// Takes "12", "12.", ".5" and "-3.25", but no exponent and no lone sign or point.
const QString kNumber = QStringLiteral("[+-]?(?:\\d+(?:\\.\\d*)?|\\.\\d+)");

} // namespace

QStringList boxesClearedBy(const QString& box)
{
    for (const ExclusionGroup& g : groups()) {
        if (box == g.allBox)
            return g.detailBoxes;
        // A detail box clears just the all box, so several details can stay checked together.
        if (g.detailBoxes.contains(box))
            return {g.allBox};
    }
    return {};
}

QString textForReference(const QString& text, int row)
{
    const int minus = text.indexOf(QLatin1Char('-'));
    // Row 1 turns "-12.5" into "12.5"; text without a "-" falls through unchanged.
    if (row == 1 && minus >= 0) {
        QString result = text;
        result.remove(minus, 1);
        return result;
    }
    // An existing "-" is left alone, so choosing the row twice does not add a second one.
    if (row == 2 && minus < 0)
        return QLatin1Char('-') + text;
    return text;
}

int referenceForText(const QString& text)
{
    return text.contains(QLatin1Char('-')) ? 2 : 1;
}

std::optional<GpsRequest> gpsRequest(const QString& latitudeText, const QString& longitudeText)
{
    if (latitudeText.isEmpty() || longitudeText.isEmpty())
        return std::nullopt;

    // The pattern is anchored at both ends: "12.5 N" is refused as a latitude, though the
    // longitude rule below would read 12.5 from such text.
    static const QRegularExpression whole(QRegularExpression::anchoredPattern(kNumber));
    const QString lat = latitudeText.trimmed();
    if (!whole.match(lat).hasMatch())
        return std::nullopt;
    const double latitude = lat.toDouble();
    if (latitude < -90 || latitude > 90)
        return std::nullopt;

    static const QRegularExpression leading(QStringLiteral("^") + kNumber);
    const QRegularExpressionMatch m = leading.match(longitudeText.trimmed());
    // "12.5 E" gives 12.5, while "E 12.5" does not begin with a number and gives 0, which passes
    // the range check.
    const double longitude = m.hasMatch() ? m.captured(0).toDouble() : 0.0;
    if (longitude < -180 || longitude > 180)
        return std::nullopt;

    return GpsRequest{latitude, longitude};
}

QString coordinateText(double value)
{
    return CoordinateText::numberText(value);
}

QString referenceLetter(const QString& rowText)
{
    return rowText.left(1);
}

} // namespace OptionRules
