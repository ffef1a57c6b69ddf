/*
 * Builds and installs the seven tables one after another. The main window's table must be in place
 * before start-up replaces some of its entries, since installing it later would undo those
 * replacements.
 */
#include "wiring/Wiring.h"

#include "wiring/AppWiring.h"
#include "wiring/BatchWiring.h"
#include "wiring/EditorWiring.h"
#include "wiring/MainWindowWiring.h"
#include "wiring/UserSetsWiring.h"

namespace Wiring {

void install()
{
    AppHooks::install(AppWiring::hooks());
    BatchHandlers::install(BatchWiring::handlers());
    MainWindowServices::install(MainWindowWiring::services());
    EditorSingleViewServices::install(EditorWiring::singleViewServices());
    EditorMultiServices::install(EditorWiring::multiServices());
    EditorCommands::installUserRowsRequest(EditorWiring::userRowsRequest());
    UserSetsServices::install(UserSetsWiring::services());
}

} // namespace Wiring
