#pragma once

#include "user_sets/UserSetsServices.h"

// What the set windows reach in the app: the desktop's file dialogs, the message box and the
// date window.
namespace UserSetsWiring {
UserSetsServices services();
// The dialog that chooses a metadata file, which the main window opens too.
QString chooseMetadataFile(QWidget* parent, const QString& startFolder);
}
