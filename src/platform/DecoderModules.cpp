/*
 * Each library has a slot with its module's function table and the LoadedModules generation at
 * which it was last looked for. Decoding opens the module through its slot when needed, while the
 * loaded query only reads the slot.
 */
#include "platform/DecoderModules.h"

#include "platform/LoadedModules.h"

#include <array>
#include <mutex>

namespace {

struct Module
{
    std::mutex mutex;
    int generation = -1; // of LoadedModules when last looked for
    const DecoderModuleTable* table = nullptr;
};

// Indexed by the enum's value, so the size must grow with Library; at() throws for an index beyond
// it.
std::array<Module, 4>& modules()
{
    static std::array<Module, 4> m;
    return m;
}

const DecoderModuleTable* tableOf(DecoderModules::Library library, bool openIfNeeded)
{
    Module& module = modules().at(size_t(library));
    // One lock per module: a slow open holds up only callers of the same library.
    const std::lock_guard lock(module.mutex);
    const int generation = LoadedModules::generation();
    if (module.generation != generation) {
        if (!openIfNeeded)
            return nullptr;
        // Stored before the open, so a failure counts as looked for too.
        module.generation = generation;
        module.table = LoadedModules::open<DecoderModuleTable>(DecoderModules::fileName(library), DecoderModuleKind);
    }
    return module.table;
}

} // namespace

namespace DecoderModules {

QString fileName(Library library)
{
    switch (library) {
    case Library::LibRaw: return QStringLiteral("quorvel-raw.so");
    case Library::LibHeif: return QStringLiteral("quorvel-heif.so");
    case Library::Poppler: return QStringLiteral("quorvel-pdf.so");
    case Library::FFmpeg: return QStringLiteral("quorvel-video.so");
    }
    return {};
}

bool isLoaded(Library library)
{
    return tableOf(library, false) != nullptr;
}

QImage decode(Library library, const QString& path, int maxSide)
{
    const DecoderModuleTable* table = tableOf(library, true);
    // The slot's lock is already released here, so decodes can overlap.
    return table && table->decode ? table->decode(path, maxSide) : QImage();
}

} // namespace DecoderModules
