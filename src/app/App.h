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
};
