/*
 * Prepares a test process through two kinds of process-wide state: environment variables and the
 * replaceable hooks of the app's services. The choice of how ExifTool runs travels through
 * QUORVEL_EXIFTOOL: one function moves it from the command line into that variable, another reads
 * it back and sets the pool's mode, so the first has to run before the second. The environment for
 * a child is built as an object of its own and leaves this process's variables as they are.
 */
#include "support/TestApplication.h"

#include "app/PreferencesSaveNotice.h"
#include "platform/ExifToolPool.h"
#include "platform/MapTileSource.h"
#include "platform/NominatimGeocoder.h"
#include "platform/ToolLocator.h"
#include "update/UpdateServices.h"

#include <QDir>
#include <QStandardPaths>

namespace TestSupport {

void usePrivateHome(const QString& home)
{
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/.cache")).toLocal8Bit());
    // In test mode Qt would use test folders of its own and pass over the XDG variables set above.
    QStandardPaths::setTestModeEnabled(false);
}

void keepTheAppIndoors()
{
    ToolLocator::setMissingToolHandler([](Tool, const QString&) {});
    MapTileSource::setApplicationDefault(MapTileSource::none());
    // Without a probe address a check ends before it asks anything.
    updateServices().endpoints.probe.clear();
    updateServices().showMessage = [](const QString&) {};
    updateServices().showUpToDate = [](const QString&, const QString&) { return false; };
    updateServices().openInBrowser = [](const QUrl&) {};
    updateServices().openWithSystem = [](const QString&) { return false; };
    updateServices().quit = [] {};
    PreferencesSaveNotice::showMessage = [](PreferencesSaveNotice::Moment, QWidget*, const QString&) {};
    NominatimGeocoder::setApplicationEndpoint(QString());
}

void takeExifToolArgument(int& argc, char** argv)
{
    const QByteArray option("--exiftool=");
    // The kept arguments move forward in place; `kept` never passes `i`, so a slot is overwritten
    // only after it was read. {"t", "--exiftool=running", "-x"} becomes {"t", "-x", null} with
    // argc 2. The program name at index 0 stays whatever it is, and of several such options the
    // last one counts.
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (i > 0 && argument.startsWith(option))
            qputenv("QUORVEL_EXIFTOOL", argument.mid(option.size()));
        else
            argv[kept++] = argv[i];
    }
    for (int i = kept; i < argc; ++i)
        argv[i] = nullptr;
    argc = kept;
}

bool useExifToolAsAsked()
{
    const QByteArray exiftool = qgetenv("QUORVEL_EXIFTOOL");
    if (exiftool == "one-shot")
        ExifToolPool::setMode(ExifToolPool::Mode::OneShot);
    else if (exiftool == "running")
        ExifToolPool::setMode(ExifToolPool::Mode::Running);
    else if (!exiftool.isEmpty())
        return false;
    // An unset or empty variable also ends here, with the pool's mode left alone.
    return true;
}

QProcessEnvironment privateHomeEnvironment(const QString& home)
{
    const QDir dir(home);
    // A copy of this process's variables, so QUORVEL_EXIFTOOL reaches the child as well.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), dir.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_PICTURES_DIR"), dir.filePath(QStringLiteral("Pictures")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    return env;
}

} // namespace TestSupport
