#pragma once

#include "editor/EditorCommands.h"
#include "editor/per_file/EditorMultiServices.h"
#include "editor/single_view/EditorSingleViewServices.h"

// What the editors reach in the app: the network test, the GPS and date windows, and the set
// window whose rows "Add" takes.
namespace EditorWiring {
EditorSingleViewServices singleViewServices();
EditorMultiServices multiServices();
EditorCommands::UserRowsRequest userRowsRequest();
}
