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
    installMainWindowServices(MainWindowWiring::services());
    installEditorSingleViewServices(EditorWiring::singleViewServices());
    installEditorMultiServices(EditorWiring::multiServices());
    EditorCommands::installUserRowsRequest(EditorWiring::userRowsRequest());
    installUserSetsServices(UserSetsWiring::services());
}

} // namespace Wiring
