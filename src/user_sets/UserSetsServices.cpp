/*
 * Keeps one table of replaceable desktop calls, created on first use, and passes reading,
 * installing and resetting on to it.
 */
#include "user_sets/UserSetsServices.h"

#include "app/WiredTable.h"

namespace {

WiredTable<UserSetsServices>& table()
{
    static WiredTable<UserSetsServices> services;
    return services;
}

} // namespace

UserSetsServices& userSetsServices()
{
    return table().current();
}

void installUserSetsServices(UserSetsServices services)
{
    table().install(std::move(services));
}

void resetUserSetsServices()
{
    table().reset();
}
