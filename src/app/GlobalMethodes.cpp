/*
 * Returns the module-wide variables and the copy source in GlobalProperties to their starting
 * values; clearing the window lists drops only the guarded pointers and deletes no window.
 */
#include "app/GlobalMethodes.h"

#include "app/GlobalProperties.h"

namespace GlobalMethodes {

void resetModuleState()
{
    InformationWindow.clear();
    SelectedInformationWindow = 0;
    AppIDFolder.clear();
    targetFolder.clear();
    InfoWindow.clear();
    PickedDate.clear();
    AddToAllDates = false;
    MetaDataToBeAdded.clear();
    metadataXMLFileForAddMetadataBatch.clear();
    ShowInFinderWhenFinished = false;
    globalfolderItem.clear();
    SettargetFolder.clear();
    GlobalProperties::sourceFile.clear();
    GlobalProperties::sourceFileData.clear();
}

} // namespace GlobalMethodes
