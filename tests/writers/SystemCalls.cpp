/*
 * Stands in front of the C library's link, opendir and fsync, so that tests can make hard links
 * fail and count folder listings and flushes. Each replacement consults state shared by the whole
 * process, then hands the call to the real function, except for a link that is being refused.
 * FailingLinks and CountedCalls switch that state on when constructed and off when destroyed. As
 * the state exists once, two objects of the same type must not overlap.
 */
#include "SystemCalls.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <dirent.h>
#include <dlfcn.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The errno that link reports; 0 lets calls through, and those are not counted.
std::atomic<int> linkError{0};
std::atomic<int> refusedLinks{0};

struct Counting
{
    std::mutex mutex;
    bool on = false;
    std::string under;
    std::vector<std::string> listed;
    std::vector<std::pair<std::string, bool>> flushed; // path, is a folder
};

// Built on first use, since opendir or fsync may be called while other static objects are still
// being constructed.
Counting& counting()
{
    static Counting c;
    return c;
}

// The added slash keeps siblings out: with "/a/b" as the folder, "/a/b/c" is inside but "/a/bc" is
// not. The folder must therefore be given without a trailing slash.
bool inside(const Counting& c, const std::string& path)
{
    return path == c.under || path.compare(0, c.under.size() + 1, c.under + "/") == 0;
}

// RTLD_NEXT looks past this definition; calling the function by its plain name would recurse
// forever.
template <typename F>
F real(const char* name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

// Linux resolves the descriptor to the file's present name, with symbolic links followed, so a
// file flushed before a rename is recorded under its earlier name. Gives an empty string on
// failure; readlink adds no terminator, hence the explicit length.
std::string pathOf(int fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX];
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    return n > 0 ? std::string(target, size_t(n)) : std::string();
}

std::string native(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace

extern "C" int link(const char* from, const char* to)
{
    static const auto next = real<int (*)(const char*, const char*)>("link");
    if (const int error = linkError.load()) {
        ++refusedLinks;
        errno = error;
        return -1;
    }
    return next(from, to);
}

extern "C" DIR* opendir(const char* name)
{
    static const auto next = real<DIR* (*)(const char*)>("opendir");
    Counting& c = counting();
    {
        // Held only for the record, not during the real call. The name is kept as the caller
        // passed it, whether or not the folder then opens.
        std::lock_guard lock(c.mutex);
        if (c.on && name && inside(c, name))
            c.listed.emplace_back(name);
    }
    return next(name);
}

extern "C" int fsync(int fd)
{
    static const auto next = real<int (*)(int)>("fsync");
    Counting& c = counting();
    std::lock_guard lock(c.mutex);
    if (c.on) {
        const std::string path = pathOf(fd);
        struct stat st {};
        if (!path.empty() && inside(c, path) && ::fstat(fd, &st) == 0)
            c.flushed.emplace_back(path, S_ISDIR(st.st_mode));
    }
    return next(fd);
}

namespace TestSupport {

FailingLinks::FailingLinks(int error)
{
    // Cleared before the error is armed, so that no refusal from another thread is lost.
    refusedLinks = 0;
    linkError = error;
}

FailingLinks::~FailingLinks()
{
    linkError = 0;
}

int FailingLinks::attempts() const
{
    return refusedLinks.load();
}

CountedCalls::CountedCalls(const QString& under)
{
    Counting& c = counting();
    std::lock_guard lock(c.mutex);
    c.on = true;
    c.under = native(under);
    c.listed.clear();
    c.flushed.clear();
}

CountedCalls::~CountedCalls()
{
    Counting& c = counting();
    std::lock_guard lock(c.mutex);
    c.on = false;
}

int CountedCalls::listingsOf(const QString& folder) const
{
    Counting& c = counting();
    std::lock_guard lock(c.mutex);
    const std::string wanted = native(folder);
    int n = 0;
    // Callers may pass the folder with or without a final slash; listings of its subfolders do not
    // count.
    for (const std::string& listed : c.listed)
        n += listed == wanted || listed == wanted + "/";
    return n;
}

int CountedCalls::flushesOf(const QString& path) const
{
    Counting& c = counting();
    std::lock_guard lock(c.mutex);
    int n = 0;
    for (const auto& [flushed, folder] : c.flushed)
        n += flushed == native(path);
    return n;
}

int CountedCalls::flushesOfFiles() const
{
    Counting& c = counting();
    std::lock_guard lock(c.mutex);
    int n = 0;
    for (const auto& [flushed, folder] : c.flushed)
        n += !folder;
    return n;
}

} // namespace TestSupport
