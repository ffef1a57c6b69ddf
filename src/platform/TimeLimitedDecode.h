#pragma once

#include <QImage>

#include <chrono>
#include <functional>

// Runs one decode on a thread of its own and waits for it no longer than a time limit. Image
// libraries fed a damaged file can loop or wait on something that never comes; such a decode is
// abandoned: the caller gets a null image at once, the thread goes on alone, and whatever it
// produces in the end is thrown away. A few abandoned decodes are tolerated; while too many are
// still stuck, new ones are refused rather than piling up threads.
namespace TimeLimitedDecode {

using Decode = std::function<QImage()>;

constexpr int MaxAbandoned = 8;

QImage run(Decode decode, std::chrono::milliseconds limit);

// Abandoned decodes whose threads have not come back yet.
int abandonedStillRunning();

} // namespace TimeLimitedDecode
