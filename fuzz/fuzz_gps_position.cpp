#include "FuzzText.h"

#include "info/GPSPositionParsing.h"
#include "info/ListingParser.h"

#include <QStringList>

#include <cmath>

// A file's five GPS texts (one per line), as ExifTool prints them for any file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QStringList parts = fuzzText(data, size).split(QLatin1Char('\n'));
    GpsTexts texts{ListingParser::withDegreeSigns(parts.value(0)), ListingParser::withDegreeSigns(parts.value(1)),
                   ListingParser::withDegreeSigns(parts.value(2)), parts.value(3), parts.value(4)};
    const GPSPinPosition first = GPSPositionParsing::read(texts);
    if (first.readable) {
        FUZZ_REQUIRE(std::isfinite(first.coordinate.latitude) && std::isfinite(first.coordinate.longitude));
        FUZZ_REQUIRE(std::abs(first.coordinate.latitude) <= 90 && std::abs(first.coordinate.longitude) <= 180);
    }
    // The texts are stored back; reading them again must find the same place.
    GpsTexts again = texts;
    const GPSPinPosition second = GPSPositionParsing::read(again);
    FUZZ_REQUIRE(second.readable == first.readable);
    if (first.readable)
        FUZZ_REQUIRE(second.coordinate == first.coordinate);
    return 0;
}
