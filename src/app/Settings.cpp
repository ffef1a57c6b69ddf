/*
 * Holds the one installed source and calls it anew for each read, so no snapshot is kept.
 */
#include "app/Settings.h"

namespace {

Settings::Source& source()
{
    static Settings::Source s;
    return s;
}

} // namespace

namespace Settings {

SettingsSnapshot current()
{
    const Source& s = source();
    return s ? s() : SettingsSnapshot{};
}

void setSource(Source newSource)
{
    source() = std::move(newSource);
}

} // namespace Settings
