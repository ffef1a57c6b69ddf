/*
 * Interposes fsync() and close() for the process: each wrapper asks shouldFail() whether its call
 * is armed and the descriptor's path matches, and otherwise forwards to the next definition.
 * withFailingCall() sets that shared state around its callback.
 */
#include "FailingSync.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <unistd.h>

namespace {

std::atomic<int> armed{-1}; // the FailingCall armed, or -1
std::atomic<int> failWith{0};
char part[PATH_MAX] = {};

bool matches(int fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX];
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    if (n <= 0)
        return false;
    target[n] = '\0';
    return std::strstr(target, part) != nullptr;
}

bool shouldFail(TestSupport::FailingCall call, int fd)
{
    return armed.load() == int(call) && matches(fd);
}

template <typename F>
F real(const char* name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int fsync(int fd)
{
    static const auto next = real<int (*)(int)>("fsync");
    if (shouldFail(TestSupport::FailingCall::Fsync, fd)) {
        errno = failWith.load();
        return -1;
    }
    return next(fd);
}

extern "C" int close(int fd)
{
    static const auto next = real<int (*)(int)>("close");
    if (shouldFail(TestSupport::FailingCall::Close, fd)) {
        // The descriptor is released first, and errno is set afterwards because the real close()
        // may overwrite it.
        next(fd);
        errno = failWith.load();
        return -1;
    }
    return next(fd);
}

namespace TestSupport {

void withFailingCall(FailingCall call, const QByteArray& pathPart, int error, const std::function<void()>& fn)
{
    std::strncpy(part, pathPart.constData(), sizeof part - 1);
    failWith = error;
    // Stored last, so a thread that sees the call armed also sees the path part and error set
    // above.
    armed = int(call);
    fn();
    armed = -1;
}

} // namespace TestSupport
