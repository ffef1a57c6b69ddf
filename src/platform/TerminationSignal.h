#pragma once

#include <functional>

// A desktop session that ends sends SIGTERM (a terminal Ctrl+C sends SIGINT); both become the
// application's ordinary quit, run from the event loop, so the settings are written as at any
// quit. A second signal while that quit runs ends the process at once.
namespace TerminationSignal {

void install(std::function<void()> onSignal);

} // namespace TerminationSignal
