/*
 * Searches a list of folders for a shared library, loads it and returns the table its entry
 * function hands out, provided version and kind agree. A candidate that fails is passed over and
 * the next folder is tried. The folder list is read under a mutex; replacing it raises a counter
 * by which callers notice that a table they kept is out of date.
 */
#include "platform/LoadedModules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <atomic>
#include <cstring>
#include <mutex>

namespace {

std::mutex g_mutex;
QStringList g_chosen; // empty: the standard folders
std::atomic<int> g_generation{0};

QStringList standardFolders()
{
    QStringList list;
    const QString here = QCoreApplication::applicationDirPath();
    if (!here.isEmpty()) {
        list << here;
        list << QDir::cleanPath(here + QStringLiteral("/../" QUORVEL_LIBDIR "/quorvel"));
    }
    list << QStringLiteral(QUORVEL_MODULEDIR);
    // The tests and benchmarks of a build tree run from folders of their own.
    const QString tree = QStringLiteral(QUORVEL_BUILD_DIR);
    // The added slash keeps a sibling such as /build2 from passing as part of /build.
    if (!here.isEmpty() && (here == tree || here.startsWith(tree + QLatin1Char('/'))))
        list << QStringLiteral(QUORVEL_BUILD_MODULEDIR);
    list.removeDuplicates();
    return list;
}

} // namespace

namespace LoadedModules {

QStringList folders()
{
    const std::lock_guard lock(g_mutex);
    return g_chosen.isEmpty() ? standardFolders() : g_chosen;
}

void setFolders(const QStringList& list)
{
    {
        const std::lock_guard lock(g_mutex);
        g_chosen = list;
    }
    // Raised after the list is replaced, so a caller that sees the new number also finds the new
    // folders.
    ++g_generation;
}

int generation()
{
    return g_generation.load();
}

const ModuleTable* open(const QString& fileName, const char* kind)
{
    for (const QString& folder : folders()) {
        const QString path = QDir(folder).filePath(fileName);
        if (!QFileInfo(path).isFile())
            continue;
        // Destroying a QLibrary does not unload the library, so the returned table outlives this
        // object.
        QLibrary module(path);
        if (!module.load()) {
            qWarning("Quorvel: %s cannot be opened: %s", qPrintable(path), qPrintable(module.errorString()));
            continue;
        }
        using Entry = const ModuleTable* (*)();
        const auto entry = reinterpret_cast<Entry>(module.resolve(ModuleEntry));
        const ModuleTable* table = entry ? entry() : nullptr;
        // The version is compared before kind is read, and kind is tested for null before strcmp
        // gets it.
        if (!table || table->version != ModuleVersion || !table->kind || std::strcmp(table->kind, kind) != 0) {
            qWarning("Quorvel: %s is no %s module of this version", qPrintable(path), kind);
            continue;
        }
        return table;
    }
    return nullptr;
}

} // namespace LoadedModules
