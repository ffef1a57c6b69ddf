#include "FuzzText.h"

#include "platform/SingleInstance.h"

#include <QByteArray>

// Bytes written to the running instance's socket by anyone who can reach it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray message(reinterpret_cast<const char*>(data), qsizetype(size));
    bool complete = false;
    const QStringList paths = SingleInstance::decode(message, &complete);
    const bool malformed = SingleInstance::isMalformed(message);
    if (complete) {
        FUZZ_REQUIRE(!malformed);
        // A complete message is exactly what the sender would have written for those paths,
        // give or take bytes after it.
        FUZZ_REQUIRE(message.startsWith(SingleInstance::encode(paths)));
    }
    SingleInstance::acceptedPaths(paths);
    return 0;
}
