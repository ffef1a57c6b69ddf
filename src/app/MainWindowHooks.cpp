/*
 * Passes radio pairs and vibrancy between core and main window through optional hooks, keeping the
 * last known pairs for when no hook answers.
 */
#include "app/MainWindowHooks.h"

namespace {

MainWindowHooks::RadioPairs& kept()
{
    static MainWindowHooks::RadioPairs pairs;
    return pairs;
}

} // namespace

namespace MainWindowHooks {

RadioPairs radioPairs()
{
    if (readRadioPairs)
        if (const auto pairs = readRadioPairs())
            kept() = *pairs;
    return kept();
}

void setRadioPairs(const RadioPairs& pairs)
{
    // Stored before the hook runs, so the choice holds without a window too.
    kept() = pairs;
    if (writeRadioPairs)
        writeRadioPairs(pairs);
}

void setVibrancy(bool visible)
{
    if (setVibrancyVisible)
        setVibrancyVisible(visible);
}

void reset()
{
    readRadioPairs = nullptr;
    writeRadioPairs = nullptr;
    setVibrancyVisible = nullptr;
    armLaunchTimer = nullptr;
    kept() = RadioPairs{};
}

} // namespace MainWindowHooks
