#pragma once

#include "main_window/MainWindowServices.h"

// What the main window reaches in the app: the batch, its file operations, the GPS and date
// windows, the set window, the update checker's feed, the message box and the system log.
// Start-up puts the application's settings, preferences and update check on top.
namespace MainWindowWiring {
MainWindowServices services();
}
