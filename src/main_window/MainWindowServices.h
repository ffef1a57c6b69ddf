#pragma once

#include "app/WiredTable.h"

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;
class Window1;

// Everything the main window asks of other subsystems, as replaceable calls: the batch
// operations, the windows and dialogs it opens, the system log and the quit. The wiring
// installs the real thing where it exists and a small stand-in otherwise (start-up adds the
// application's own); tests install recorders.
struct MainWindowServices
{
    // Batch operations
    std::function<void(const QStringList& items)> initiateBatch;
    std::function<void()> addFiles;                                // open dialog, files to the batch
    std::function<QString(const QString& file)> getSourceInfo;     // grouped ExifTool listing
    std::function<bool(const QString& source, const QString& destination, bool force, bool keepDates)> moveFile;
    std::function<void(const QString& item)> revealInFinder;

    // Windows and dialogs
    std::function<void(const QString& text)> showMessage;          // modal message box
    std::function<void(const QString& text)> showInformation;      // the plain text information window
    std::function<void()> showPreferences;
    std::function<void(Window1* window)> loadPreferences;          // the preferences file into the controls
    std::function<void(Window1* window, int appearanceMode)> applySettingsWindowAppearance;
    std::function<void(const QString& folder)> showTargetFolderInSettings;
    std::function<void()> showUserMetadataWindow;                  // modal
    std::function<QString(QWidget* parent, const QString& startFolder)> chooseMetadataFile; // "" = cancelled
    std::function<void(const QString& receiver)> gpsSetWhichWindow; // reaching the GPS window opens it
    std::function<void(const QString& lat, const QString& lon, const QString& latRef, const QString& lonRef, int mode)>
        gpsShowPosition;
    std::function<void()> gpsShow;
    std::function<bool()> showDatePicker;                          // modal; true when a date was picked

    // Application
    std::function<void(bool silent, const QString& feedAddress)> startUpdateCheck;
    // The start-up check's feed; the menu's check asks the other host.
    std::function<QString()> startupFeedAddress;
    std::function<void(const QString& line)> systemLog;
    std::function<void()> quitApplication;

    // The services in force; reset puts back what the wiring installed.
    static MainWindowServices& current() { return WiredTable<MainWindowServices>::current(); }
    static void install(MainWindowServices services)
    {
        WiredTable<MainWindowServices>::install(std::move(services));
    }
    static void reset() { WiredTable<MainWindowServices>::reset(); }
};
