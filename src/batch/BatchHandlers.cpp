/*
 * Passes the static calls of BatchHandlers on to WiredTable<BatchHandlers>, whose static storage
 * holds the current and the installed handlers.
 */
#include "batch/BatchHandlers.h"

#include "app/WiredTable.h"

namespace {

WiredTable<BatchHandlers>& table()
{
    static WiredTable<BatchHandlers> handlers;
    return handlers;
}

} // namespace

BatchHandlers& BatchHandlers::current()
{
    return table().current();
}

void BatchHandlers::install(BatchHandlers handlers)
{
    table().install(std::move(handlers));
}

void BatchHandlers::reset()
{
    table().reset();
}
