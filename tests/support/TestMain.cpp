// Every test executable runs headless with a real application object, so widget tests and
// code that yields to the event loop behave as in the app.
#include "app/App.h"
#include "support/TestApplication.h"
#include "wiring/Wiring.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                      : qgetenv("QT_QPA_PLATFORM"));
    // Keep the user's real settings, pictures and cache out of reach of the tests.
    QTemporaryDir home;
    TestSupport::usePrivateHome(home.path());

    App app(argc, argv);
    // The tables between the rooms hold what the app runs with; a test that replaces an entry
    // resets it to this.
    Wiring::install();
    TestSupport::keepTheAppIndoors();
    TestSupport::useExifToolAsAsked();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
