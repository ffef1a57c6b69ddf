/*
 * Puts one test's cache folder and settings in place on construction and undoes both on
 * destruction, with the module state reset each time.
 */
#include "support/InTheApp.h"

#include "app/GlobalMethodes.h"
#include "platform/KnownFolders.h"

#include <QDir>

namespace TestSupport {

InTheApp::InTheApp(const QString& testFolder)
{
    KnownFolders::setCacheRootForTesting(QDir(testFolder).filePath(QStringLiteral("cache")));
    GlobalMethodes::resetModuleState();
    settings.SwitchShowInFinder = false;
    settings.showMediaInfoData = false;
    Settings::setSource([this] { return settings; });
}

InTheApp::~InTheApp()
{
    // The installed source captures this object, so it is removed before `settings` is destroyed.
    Settings::setSource({});
    KnownFolders::setCacheRootForTesting(QString());
    GlobalMethodes::resetModuleState();
}

} // namespace TestSupport
