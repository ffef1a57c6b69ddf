/*
 * Carries a signal out of its handler and into the event loop through a socket pair: the handler
 * writes a byte to one end, and a notifier on the other runs the callback as ordinary code.
 */
#include "platform/TerminationSignal.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int pipeEnds[2] = {-1, -1};
volatile sig_atomic_t received = 0;

void handler(int)
{
    // The flag is never reset, so any later signal exits here with status 1.
    if (received) {
        _exit(1);
    }
    received = 1;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(pipeEnds[0], &byte, 1);
}

} // namespace

namespace TerminationSignal {

void install(std::function<void()> onSignal)
{
    if (pipeEnds[0] >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pipeEnds) != 0)
        return;
    auto* notifier = new QSocketNotifier(pipeEnds[1], QSocketNotifier::Read);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [onSignal = std::move(onSignal)] {
        char byte = 0;
        // The byte must be taken out, or the notifier would keep firing.
        [[maybe_unused]] const ssize_t n = ::read(pipeEnds[1], &byte, 1);
        onSignal();
    });
    // Handlers go in last, once the socket pair they write to exists.
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

} // namespace TerminationSignal
