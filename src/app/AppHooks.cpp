/*
 * Every call goes to one table, built on first use, so an install reaches all callers of
 * current().
 */
#include "app/AppHooks.h"

#include "app/WiredTable.h"

namespace {

WiredTable<AppHooks>& table()
{
    static WiredTable<AppHooks> hooks;
    return hooks;
}

} // namespace

AppHooks& AppHooks::current()
{
    return table().current();
}

void AppHooks::install(AppHooks hooks)
{
    table().install(std::move(hooks));
}

void AppHooks::reset()
{
    table().reset();
}
