/*
 * Runs arbitrary text through both listing parsers in turn, filling one shared row list, and
 * requires every row's ID to equal its index.
 */
#include "FuzzText.h"

#include "info/ListingParser.h"

// ExifTool's grouped listing and MediaInfo's listing of any file: the tags are the file's.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = fuzzText(data, size);
    // The first blank line divides the input: "A\n\nB" gives A to the first parser and B to the
    // second.
    const qsizetype split = text.indexOf(QStringLiteral("\n\n"));
    NodeList rows;
    GpsTexts gps;
    const QString group = ListingParser::ParseGroupedListing(split < 0 ? text : text.left(split),
                                                             QStringLiteral("/fuzz/file.jpg"), rows, gps);
    ListingParser::ParseMediaInfoListing(split < 0 ? QString() : text.mid(split + 2), QStringLiteral("/fuzz/file.jpg"),
                                         rows, group);
    for (qsizetype i = 0; i < rows.size(); ++i)
        FUZZ_REQUIRE(rows.at(i)->ID == i);
    return 0;
}
