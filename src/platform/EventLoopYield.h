#pragma once

// Serves the event loop for a while and returns: the "yield" that long main-thread work
// uses to keep windows responsive. Re-entrant; callers guard their own state afterwards.
namespace EventLoopYield {
void yieldFor(int milliseconds);
// Lets the interface repaint and answer whatever is waiting, then returns at once: the pause
// between two pieces of work that need no time of their own.
void serve();
}
