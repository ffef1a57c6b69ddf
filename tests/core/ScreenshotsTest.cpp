// Pictures of the core's windows for looking at by eye; written only when QUORVEL_SHOTS_DIR
// names a folder, e.g. under xvfb-run.
#include "app/GlobalMethodes.h"
#include "app/WindowAbout.h"
#include "app/WindowInformation.h"
#include "app/WindowPreferences.h"
#include "platform/KnownFolders.h"
#include "platform/interfaceKit.h"

#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Checks that each window appears and that its picture can be saved, not what the picture shows.
// The folder must exist already, since save() creates none and returns false.
TEST(Screenshots, SettingsAndAboutWindows)
{
    const QString folder = qEnvironmentVariable("QUORVEL_SHOTS_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "QUORVEL_SHOTS_DIR not set";
    interfaceKit::installSystemAppearance();
    delete WindowPreferences::existing();
    WindowPreferences* prefs = WindowPreferences::instance();
    prefs->setTargetFolder(KnownFolders::pictures());
    struct Shot
    {
        const char* name;
        const char* appearance;
        int mode;
    };
    for (const Shot s : {Shot{"core-settings-light.png", "NSAppearanceNameVibrantLight", 0},
                         Shot{"core-settings-dark.png", "NSAppearanceNameVibrantDark", 1}}) {
        // The appearance sets how the window is drawn, while the mode decides which tile carries
        // the frame. Both are set so that picture and selection agree.
        interfaceKit::setAppearance(prefs, *interfaceKit::appearanceNamed(QString::fromLatin1(s.appearance)));
        prefs->setAppearanceMode(s.mode);
        prefs->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(prefs));
        // Exposed does not mean fully painted, so the event loop runs a little longer before the
        // window is grabbed.
        QTest::qWait(200);
        EXPECT_TRUE(prefs->grab().save(folder + QLatin1Char('/') + QLatin1String(s.name)));
    }
    prefs->hide();
    delete prefs;

    WindowAbout* about = WindowAbout::instance();
    about->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(about));
    QTest::qWait(200);
    EXPECT_TRUE(about->grab().save(folder + QStringLiteral("/core-about.png")));
    about->close();

    // Unlike the two windows before it, this one gets no show() from the test, so the wait below
    // passes only if it comes up by itself.
    WindowInformation* info = WindowInformation::instance();
    info->LabelData()->setPlainText(QStringLiteral("---- ExifTool ----\nExifTool Version Number         : 12.57\n"
                                                   "---- File ----\nFile Name                       : a.jpg\n"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(info));
    QTest::qWait(200);
    EXPECT_TRUE(info->grab().save(folder + QStringLiteral("/core-information.png")));
    info->close();
    // setTargetFolder() also changed state in GlobalMethodes that outlives the deleted window, so
    // the state is reset for the tests that follow.
    GlobalMethodes::resetModuleState();
}

} // namespace
