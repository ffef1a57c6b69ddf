#pragma once

#include <QApplication>
#include <QString>

// The one application object: version data, the executable's location and the yield that
// long main-thread work uses.
class App : public QApplication
{
    Q_OBJECT
public:
    App(int& argc, char** argv);

    static App* instance();
    static QString versionText(); // "1.1.2"
    static QString executableFile();
    // Serve the event loop for the given milliseconds, then return.
    static void DoEvents(int milliseconds);

    static constexpr int MajorVersion = 1;
    static constexpr int MinorVersion = 1;
    static constexpr int BugVersion = 2;
    static constexpr int StageCode = 3;
    static constexpr int NonReleaseVersion = 103;

    // Application name, version, organisation and desktop identity, for any QCoreApplication.
    static void applyIdentity();

    // The application's open event: nothing to hide on this desktop (the tools live out of
    // sight in libexec), no window and no settings; the main window does both.
    void Event_Open();
    // A document or folder opened with the application from the system (a command-line
    // argument, or one forwarded by a second start): queued for the launch timer.
    void Event_OpenDocument(const QString& item);
    // Binds the menu handlers to the shared menu items by name.
    void installMenuHandlers();
    bool _Preferences_Action();
    bool _About_Action();
    bool _CheckUpdate_Action();

    // The normal quit: every window is asked to close (a window may refuse, which stops the
    // quit), the settings window writes the preferences, then the event loop ends.
    // Asked for while a batch runs, the quit waits for the file being written (a question the
    // batch asks is cancelled), the batch stops there and then the quit goes on as above.
    static void requestQuit();
    static bool isQuitting();
    // A quit is waiting for the running batch to stop.
    static bool quitPending();
};
