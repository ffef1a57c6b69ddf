// Every test executable runs headless with a real application object, so widget tests and
// code that yields to the event loop behave as in the app.
#include "app/App.h"
#include "support/TestApplication.h"
#include "wiring/Wiring.h"

#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                      : qgetenv("QT_QPA_PLATFORM"));
    // Keep the user's real settings, pictures and cache out of reach of the tests.
    QTemporaryDir home;
    TestSupport::usePrivateHome(home.path());
    TestSupport::takeExifToolArgument(argc, argv);

    App app(argc, argv);
    // The tables between the rooms hold what the app runs with; a test that replaces an entry
    // resets it to this.
    Wiring::install();
    TestSupport::keepTheAppIndoors();
    if (!TestSupport::useExifToolAsAsked()) {
        std::fprintf(stderr, "QUORVEL_EXIFTOOL=%s is no way of running ExifTool (one-shot or running)\n",
                     qgetenv("QUORVEL_EXIFTOOL").constData());
        return 2;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
