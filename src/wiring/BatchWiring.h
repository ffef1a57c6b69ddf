#pragma once

#include "batch/BatchHandlers.h"

// Where a batch sends its files in the app: the real writers, and the editor and information
// windows of the one-window and separate-window modes.
namespace BatchWiring {
BatchHandlers handlers();
}
