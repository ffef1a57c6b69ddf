#pragma once

#include <atomic>
#include <chrono>

// Asks a child process run on a worker thread to end. The window that started the work keeps
// the token and calls stop() from the GUI thread (a close, a newer load); the worker's run
// sees it within a few milliseconds, kills the child and returns with `killed` set.
// A token made with a time limit stops by itself once the limit has passed, so work that must
// not outlast a deadline needs nobody to watch the clock.
class ProcessStop
{
public:
    ProcessStop() = default;
    explicit ProcessStop(std::chrono::milliseconds limit)
        : m_deadline(std::chrono::steady_clock::now() + limit), m_hasDeadline(true)
    {
    }

    void stop() { m_stopped.store(true, std::memory_order_release); }
    bool stopped() const
    {
        return m_stopped.load(std::memory_order_acquire)
            || (m_hasDeadline && std::chrono::steady_clock::now() >= m_deadline);
    }

private:
    std::atomic<bool> m_stopped{false};
    const std::chrono::steady_clock::time_point m_deadline{};
    const bool m_hasDeadline = false;
};
