#pragma once

#include <QString>
#include <functional>

// The user's choices as readers see them at one moment. The live store is the settings
// window's controls (and the main window's radio pairs); that window installs itself as the
// source, so a change applies from the next read. Without a source (tests, early start) the
// values are the controls' states at creation. Tests install a source of their own.
struct SettingsSnapshot
{
    // Destination and writing
    bool SwitchSaveToSameSolder = true;
    bool SwitchSaveToTargetFolder = false;
    bool SwitchAlwaysaskfordestinationfolder = false;
    bool SwitchOptionsAllwaysBackup = true;
    QString SwitchOptionsBackupPrefix = QStringLiteral("Original_");
    QString SwitchOptionsBackupSuffix;
    bool SwitchShowInFinder = true;
    bool SwitchPreserveDates = true;
    // Display
    bool AnimatedMapView = true;
    bool showHorizontalDottedLines = false;
    bool showMediaInfoData = true;
    bool ChangeColorWhenEdited = true;
    bool DisableVibrancy = true;
    int appearanceMode = 2; // 0 light, 1 dark, 2 follow the system
    // The main window's window-mode radio pairs
    bool RadioButtonOpenOneWindow = true;
    bool RadioButtonInfoOpenOneWindow = true;
};

namespace Settings {

using Source = std::function<SettingsSnapshot()>;

SettingsSnapshot current();
void setSource(Source source); // an empty source falls back to the defaults

} // namespace Settings
