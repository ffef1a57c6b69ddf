#pragma once

#include <atomic>

// Asks a child process run on a worker thread to end. The window that started the work keeps
// the token and calls stop() from the GUI thread (a close, a newer load); the worker's run
// sees it within a few milliseconds, kills the child and returns with `killed` set.
class ProcessStop
{
public:
    void stop() { m_stopped.store(true, std::memory_order_release); }
    bool stopped() const { return m_stopped.load(std::memory_order_acquire); }

private:
    std::atomic<bool> m_stopped{false};
};
