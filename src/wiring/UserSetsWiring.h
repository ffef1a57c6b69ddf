#pragma once

#include "user_sets/UserSetsServices.h"

// What the set windows reach in the app: the desktop's file dialogs, the message box and the
// date window.
namespace UserSetsWiring {
UserSetsServices services();
}
