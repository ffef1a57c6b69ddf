#pragma once

#include "app/AppHooks.h"

// What the application object and the launch hand-over reach in the app: the batch driver, its
// progress sheet and the update checker.
namespace AppWiring {
AppHooks hooks();
}
