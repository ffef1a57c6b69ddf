/*
 * Keeps two replaceable sets of callbacks, one that supplies the option values and one that acts
 * on the window. Each request runs the installed function afresh, so no values are cached here.
 */
#include "batch/MainWindowOptions.h"

namespace {

MainWindowOptions::Source& source()
{
    static MainWindowOptions::Source s;
    return s;
}

MainWindowOptions::WindowHooks& windowHooks()
{
    static MainWindowOptions::WindowHooks hooks;
    return hooks;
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

void MainWindowOptions::setWindowHooks(WindowHooks hooks)
{
    windowHooks() = std::move(hooks);
}

void MainWindowOptions::chooseOpenOneWindow()
{
    // The hooks are tested one by one, since a WindowHooks may have just one of them filled.
    if (windowHooks().chooseOpenOneWindow)
        windowHooks().chooseOpenOneWindow();
}

QWidget* MainWindowOptions::sheetParent()
{
    return windowHooks().sheetParent ? windowHooks().sheetParent() : nullptr;
}
