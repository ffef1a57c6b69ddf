#pragma once

#include "platform/ModuleTables.h"

#include <QString>
#include <QStringList>

// Finds and opens our modules (see ModuleTables.h). Looked for next to the executable (the build
// tree puts them beside quorvel), in <prefix>/<libdir>/quorvel beside an installed executable,
// in the folder the install put them in, and, for the tests and benchmarks of a build tree, in
// that tree. An opened module is never closed: its code may still run on an abandoned worker.
// Safe to call from any thread.
namespace LoadedModules {

// The module's table, or null when it is missing, does not load, or is not of this version and
// kind (said once on the warning log; a missing one is not worth a word).
const ModuleTable* open(const QString& fileName, const char* kind);

template<typename Table>
const Table* open(const QString& fileName, const char* kind)
{
    // The table's first member is the ModuleTable the entry hands out.
    return reinterpret_cast<const Table*>(open(fileName, kind));
}

QStringList folders();

// Tests: look in these folders from now on (an empty list: the standard ones again). Callers
// that keep what they opened ask generation() whether to open it anew.
void setFolders(const QStringList& folders);
int generation();

} // namespace LoadedModules
