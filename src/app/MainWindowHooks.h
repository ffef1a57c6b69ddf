#pragma once

#include <functional>
#include <optional>

// What the application core needs of the main window, which fills these in when it opens:
// its two window-mode radio pairs (kept in the preferences file), the visibility of its
// vibrancy background, and its launch timer. Until a main window sets them the core keeps the
// radio values itself, has no vibrancy background to show, and runs a launch timer of its own.
namespace MainWindowHooks {

struct RadioPairs
{
    bool RadioButtonOpenOneWindow = true;     // else RadioButtonOpenSeperateWindows
    bool RadioButtonInfoOpenOneWindow = true; // else RadioButtonInfoOpenMultiWindow
};

// Reads Window1's radio buttons; none when the window is gone (the last values read are kept).
inline std::function<std::optional<RadioPairs>()> readRadioPairs;
// Selects Window1's radio buttons.
inline std::function<void(const RadioPairs&)> writeRadioPairs;
// Shows or hides Window1.Canvas1, the vibrancy background.
inline std::function<void(bool visible)> setVibrancyVisible;
// Arms Window1.TimerLaunch for one shot of 1000 ms; its action calls LaunchHandOver::fire().
inline std::function<void()> armLaunchTimer;

// The radio pairs as they stand (through the hook when set, else the last known values).
RadioPairs radioPairs();
void setRadioPairs(const RadioPairs& pairs);
void setVibrancy(bool visible);
// For tests: forget the hooks and the kept values.
void reset();

} // namespace MainWindowHooks
