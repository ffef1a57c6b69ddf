/*
 * Each decode gets a detached thread and a heap-allocated state that thread and caller both hold,
 * so either may finish last. The flags in it, changed under its mutex, settle the race: a decode
 * done in time hands over its image, a late one drops it and lowers the count of abandoned
 * threads.
 */
#include "platform/TimeLimitedDecode.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace TimeLimitedDecode {

namespace {

std::atomic<int> g_abandoned{0};

struct Shared
{
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    bool abandoned = false;
    QImage image;
};

} // namespace

QImage run(Decode decode, std::chrono::milliseconds limit)
{
    if (!decode || g_abandoned.load() >= MaxAbandoned)
        return {};
    auto shared = std::make_shared<Shared>();
    try {
        std::thread([shared, decode = std::move(decode)] {
            QImage image;
            try {
                image = decode();
            } catch (...) {
                // A library that throws has refused the file; that is an answer like any other.
            }
            // Locked only after the decode has returned: the caller's timed wait must get this
            // mutex back to give up on a stuck one.
            const std::lock_guard lock(shared->mutex);
            shared->done = true;
            if (shared->abandoned)
                --g_abandoned;
            else
                shared->image = std::move(image);
            shared->ended.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        return {}; // no thread to be had
    }
    std::unique_lock lock(shared->mutex);
    // The predicate is tested once more at the timeout, so a decode ending just then still counts.
    if (!shared->ended.wait_for(lock, limit, [&] { return shared->done; })) {
        shared->abandoned = true;
        ++g_abandoned;
        return {};
    }
    return std::move(shared->image);
}

int abandonedStillRunning()
{
    return g_abandoned.load();
}

} // namespace TimeLimitedDecode
