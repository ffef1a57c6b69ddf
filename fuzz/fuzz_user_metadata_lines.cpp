#include "FuzzText.h"

#include "rules/TagAssignment.h"
#include "rules/TagNameRule.h"
#include "rules/UserMetadataLines.h"

// A user-metadata set: our own files and ExifTool's RDF/XML listings, as users share them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = fuzzText(data, size);
    const UserMetadataLines::Result result = UserMetadataLines::read(text);
    for (const UserMetadataLines::Entry& entry : result.entries) {
        // Whatever the file says, what reaches ExifTool passed the tag-name rule, and is the
        // assignment the editors would give for that row.
        FUZZ_REQUIRE(TagNameRule::nameProblem(entry.group, entry.tagName).isEmpty());
        FUZZ_REQUIRE(entry.argument == TagAssignment::assignment(entry.group, entry.tagName, entry.value));
        FUZZ_REQUIRE(entry.argument.startsWith(QLatin1Char('-')));
    }
    UserMetadataLines::decodeCharacterReferences(text);
    return 0;
}
