/*
 * Photographs three windows in turn: settings in two appearances, then About, then information. A
 * picture is taken only once its window is exposed; a window that does not appear in time becomes
 * a noted problem and the scene goes on to the next one. The windows come from shared instances,
 * so each is closed or deleted after its turn, and the module state is reset at the end.
 */
#include "Scenes.h"
#include "ShotList.h"

#include "app/GlobalMethodes.h"
#include "app/WindowAbout.h"
#include "app/WindowInformation.h"
#include "app/WindowPreferences.h"
#include "platform/KnownFolders.h"
#include "platform/interfaceKit.h"

#include <QPlainTextEdit>
#include <QTest>

namespace Scenes {

void coreWindows(ShotList& shots, const QString&)
{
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
    // The appearance name and the mode number belong together, light with 0 and dark with 1. Both
    // are set before show(), and the same window serves both passes.
    for (const Shot s : {Shot{"core-settings-light", "NSAppearanceNameVibrantLight", 0},
                         Shot{"core-settings-dark", "NSAppearanceNameVibrantDark", 1}}) {
        interfaceKit::setAppearance(prefs, *interfaceKit::appearanceNamed(QString::fromLatin1(s.appearance)));
        prefs->setAppearanceMode(s.mode);
        prefs->show();
        if (shots.check(QTest::qWaitForWindowExposed(prefs), QStringLiteral("the settings window was not shown")))
            shots.save(prefs, QString::fromLatin1(s.name), 200);
    }
    prefs->hide();
    delete prefs;

    WindowAbout* about = WindowAbout::instance();
    about->show();
    if (shots.check(QTest::qWaitForWindowExposed(about), QStringLiteral("the About window was not shown")))
        shots.save(about, QStringLiteral("core-about"), 200);
    about->close();

    WindowInformation* info = WindowInformation::instance();
    info->LabelData()->setPlainText(QStringLiteral("---- ExifTool ----\nExifTool Version Number         : 12.57\n"
                                                   "---- File ----\nFile Name                       : a.jpg\n"));
    if (shots.check(QTest::qWaitForWindowExposed(info), QStringLiteral("the information window was not shown")))
        shots.save(info, QStringLiteral("core-information"), 200);
    info->close();
    GlobalMethodes::resetModuleState();
}

} // namespace Scenes
