#pragma once

#include "platform/PlaceCompletion.h"

#include <QImage>
#include <QList>
#include <QString>

// The libraries that pull in many others (LibRaw, libheif, Poppler, FFmpeg with its codecs,
// GeoNames with GIO) are reached through modules of our own, opened when first needed (see
// LoadedModules): linked into the program they mapped some 160 shared libraries at every start
// that the main window never needs. A module exports one C function, quorvel_module, giving its
// table. Modules are built with the program (same compiler, same Qt), so the tables carry C++
// types; the version and the kind refuse a stale or a misnamed module.
inline constexpr int ModuleVersion = 1;
inline constexpr char ModuleEntry[] = "quorvel_module";

struct ModuleTable
{
    int version;
    const char* kind;
};

// A picture decoder: the picture of a file, upright and no larger than maxSide; null when the
// library refuses the file. Called from worker threads, several at once.
struct DecoderModuleTable
{
    ModuleTable module;
    QImage (*decode)(const QString& path, int maxSide);
};
inline constexpr char DecoderModuleKind[] = "decoder";

// The offline city database behind the GPS window's suggestions.
struct CitiesModuleTable
{
    ModuleTable module;
    QList<PlaceCompletion> (*query)(const QString& fragment, int limit);
    int (*cityCount)();
};
inline constexpr char CitiesModuleKind[] = "cities";

// In a module's source, after its functions: QUORVEL_MODULE(DecoderModuleTable, DecoderModuleKind, &decode)
#define QUORVEL_MODULE(Table, kind, ...)                                                           \
    extern "C" Q_DECL_EXPORT const ModuleTable* quorvel_module()                                   \
    {                                                                                              \
        static const Table table{{ModuleVersion, kind}, __VA_ARGS__};                              \
        return &table.module;                                                                      \
    }
