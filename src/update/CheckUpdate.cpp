/*
 * Starts a check of the menu feed, passing silent on as its fromMenu flag.
 */
#include "update/CheckUpdate.h"

#include "update/PropsandMethods.h"
#include "update/UpdateServices.h"

namespace GlobalMethodes {

void CheckUpdate(bool silent)
{
    PropsandMethods::startCheck(silent, updateServices().endpoints.menuFeed);
}

} // namespace GlobalMethodes
