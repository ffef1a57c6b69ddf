#include "FuzzText.h"

#include "pickers/DateText.h"
#include "rules/CoordinateText.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

// What a user types into the GPS window's coordinate fields and the date picker, and the texts
// those windows hand on: every text reads as a number or a date, and what they write reads back.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = fuzzText(data, size);
    const QStringList lines = text.split(QLatin1Char('\n'));
    const QString first = lines.value(0);
    const QString second = lines.value(1);

    // Coordinates.
    const double number = CoordinateText::numberOf(first);
    FUZZ_REQUIRE(std::isfinite(number));
    if (const std::optional<double> whole = CoordinateText::wholeNumber(first)) {
        FUZZ_REQUIRE(std::isfinite(*whole));
        FUZZ_REQUIRE(*whole == CoordinateText::numberOf(first.trimmed()));
    }
    for (const double value : {number, CoordinateText::dmsValue(first)}) {
        FUZZ_REQUIRE(std::isfinite(value));
        // The number text reads back as the value it was written from, to its ten places (half
        // a unit of the last place, and what a double cannot tell apart).
        const QString written = CoordinateText::numberText(value);
        FUZZ_REQUIRE(!written.contains(QLatin1Char('e')) && !written.contains(QLatin1Char(',')));
        FUZZ_REQUIRE(written.startsWith(QLatin1Char('-')) == (written != QLatin1String("0") && value < 0));
        FUZZ_REQUIRE(std::fabs(CoordinateText::numberOf(written) - value) <= 0.5e-10 * (1 + 1e-9) + 1e-15 * std::fabs(value));
        // A position handed to an editor reads back as the same place, sign aside.
        if (std::fabs(value) <= 180) {
            const QString dms = CoordinateText::dmsText(value);
            FUZZ_REQUIRE(std::fabs(CoordinateText::dmsValue(dms) - std::fabs(value)) < 1e-9);
            for (const auto axis : {CoordinateText::Axis::Latitude, CoordinateText::Axis::Longitude}) {
                const QString word = CoordinateText::referenceWord(value, axis);
                FUZZ_REQUIRE(CoordinateText::referenceSign(word, axis) == (CoordinateText::referenceRow(value) == 1 ? 1 : -1));
            }
        }
    }
    if (const auto position = CoordinateText::typedPosition(first, second)) {
        FUZZ_REQUIRE(CoordinateText::inRange(position->latitude, CoordinateText::Axis::Latitude));
        FUZZ_REQUIRE(CoordinateText::inRange(position->longitude, CoordinateText::Axis::Longitude));
    }

    // Dates.
    if (const std::optional<DateText> date = DateText::parse(first)) {
        FUZZ_REQUIRE(date->date.isValid() && date->time.isValid());
        FUZZ_REQUIRE(date->date.year() >= 1 && date->date.year() <= 9999);
        const QString written = date->text();
        // What the picker writes is the form the editors take without a warning, and reads back
        // as the same date.
        static const QRegularExpression editorsForm(QStringLiteral(R"(^\d{4}:\d{2}:\d{2} \d{2}:\d{2}:\d{2}$)"));
        FUZZ_REQUIRE(editorsForm.match(written).hasMatch());
        FUZZ_REQUIRE(DateText::parse(written) == date);
    }
    return 0;
}
