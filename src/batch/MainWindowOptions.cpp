#include "batch/MainWindowOptions.h"

namespace {

MainWindowOptions::Source& source()
{
    static MainWindowOptions::Source s;
    return s;
}

} // namespace

MainWindowOptions MainWindowOptions::current()
{
    const Source& s = source();
    return s ? s() : MainWindowOptions{};
}

void MainWindowOptions::setSource(Source newSource)
{
    source() = std::move(newSource);
}
