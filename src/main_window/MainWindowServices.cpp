/*
 * Gives reading, installing and resetting the services as free functions that all go through one
 * function-local WiredTable, built on first use.
 */
#include "main_window/MainWindowServices.h"

#include "app/WiredTable.h"

namespace {

WiredTable<MainWindowServices>& table()
{
    static WiredTable<MainWindowServices> services;
    return services;
}

} // namespace

MainWindowServices& mainWindowServices()
{
    return table().current();
}

void installMainWindowServices(MainWindowServices services)
{
    table().install(std::move(services));
}

void resetMainWindowServices()
{
    table().reset();
}
