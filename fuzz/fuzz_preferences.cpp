#include "FuzzText.h"

#include "app/Preferences.h"

// The preferences file as the reader finds it, whoever wrote it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = fuzzText(data, size);
    const PreferencesFile::Loaded first = PreferencesFile::parse(text);
    // What the program writes back reads as the same settings: writing them again gives the
    // same bytes.
    const QByteArray written = PreferencesFile::compose(first.settings, first.targetFolder.value_or(QString()));
    const PreferencesFile::Loaded second = PreferencesFile::parse(QString::fromUtf8(written));
    FUZZ_REQUIRE(PreferencesFile::compose(second.settings, second.targetFolder.value_or(QString())) == written);
    return 0;
}
