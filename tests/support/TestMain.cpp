// Every test executable runs headless with a real application object, so widget tests and
// code that yields to the event loop behave as in the app.
#include "app/App.h"
#include "app/PreferencesSaveNotice.h"
#include "platform/ExifToolPool.h"
#include "platform/MapTileSource.h"
#include "platform/NominatimGeocoder.h"
#include "platform/ToolLocator.h"
#include "update/UpdateServices.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                      : qgetenv("QT_QPA_PLATFORM"));
    // Keep the user's real settings, pictures and cache out of reach of the tests.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/.local/share")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/.cache")).toLocal8Bit());
    QStandardPaths::setTestModeEnabled(false);

    App app(argc, argv);
    ToolLocator::setMissingToolHandler([](Tool, const QString&) {});
    // Maps in tests fetch tiles only from servers the tests start themselves.
    MapTileSource::setApplicationDefault(MapTileSource::none());
    // Update checks in tests ask only servers the tests start themselves, and show no dialogs:
    // without a probe address a check ends before it asks anything.
    updateServices().endpoints.probe.clear();
    updateServices().showMessage = [](const QString&) {};
    updateServices().showUpToDate = [](const QString&, const QString&) { return false; };
    updateServices().openInBrowser = [](const QUrl&) {};
    updateServices().openWithSystem = [](const QString&) { return false; };
    updateServices().quit = [] {};
    // Nor does a preferences file that cannot be written.
    PreferencesSaveNotice::showMessage = [](PreferencesSaveNotice::Moment, QWidget*, const QString&) {};
    // Place searches ask only the tests' own geocoders.
    NominatimGeocoder::setApplicationEndpoint(QString());
    // CTest runs every test both ways: QUORVEL_EXIFTOOL=one-shot or =running picks the road.
    const QByteArray exiftool = qgetenv("QUORVEL_EXIFTOOL");
    if (exiftool == "one-shot")
        ExifToolPool::setMode(ExifToolPool::Mode::OneShot);
    else if (exiftool == "running")
        ExifToolPool::setMode(ExifToolPool::Mode::Running);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
