#pragma once

#include <functional>

class QWidget;

// Work that no window needs for its first picture, run once that picture is made: a window that
// is on the screen sooner, and the work done before the user can act. The work runs from the
// event loop, once, right after the window's next paint (call it before the window is first
// painted), or after `latestMs` when the window has not painted by then (never shown, hidden
// again, closed), so it always runs.
namespace AfterFirstPaint {

void run(QWidget* window, std::function<void()> work, int latestMs = 500);

} // namespace AfterFirstPaint
