#include "app/GlobalMethodes.h"
#include "app/Settings.h"
#include "batch/BatchHandlers.h"
#include "batch/InitiateBatch.h"
#include "batch/MainWindowOptions.h"
#include "info/WindowInfo.h"
#include "platform/ToolLocator.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

// Information page with "Open files in multiple windows": the batch gives every file its own
// window, in order, through the real driver.
TEST(InfoBatch, EachFileOfTheBatchOpensItsOwnInformationWindow)
{
    if (!hasRealExifTool())
        GTEST_SKIP() << "exiftool is not installed";
    QTemporaryDir dir;
    ToolLocator::reset();
    GlobalMethodes::resetModuleState();
    BatchHandlers::reset();
    Settings::setSource([] {
        SettingsSnapshot s;
        s.showMediaInfoData = false;
        return s;
    });
    MainWindowOptions::setSource([] {
        MainWindowOptions o;
        o.page = 3;
        o.RadioButtonInfoOpenOneWindow = false;
        return o;
    });
    WindowInfo::messageHandler() = [](const QString&) {};

    const QString jpeg = makeImage(dir.filePath(QStringLiteral("tagged.jpg")));
    ASSERT_EQ(exiftoolWrite(jpeg, {QStringLiteral("-EXIF:Artist=Ann Example")}), 0);
    const QString png = makeImage(dir.filePath(QStringLiteral("plain.png")));
    GlobalMethodes::InitiateBatch({jpeg, png});
    ASSERT_TRUE(QTest::qWaitFor([] { return GlobalMethodes::InfoWindow.size() == 2; }, 20000));

    const QStringList names = {QStringLiteral("tagged.jpg"), QStringLiteral("plain.png")};
    for (int i = 0; i < 2; ++i) {
        WindowInfo* w = GlobalMethodes::InfoWindow[i].data();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([w] { return w->isVisible(); }, 20000));
        EXPECT_EQ(w->LabelShowFilename()->text(), names[i]);
        EXPECT_FALSE(w->Nodes.isEmpty());
    }
    // The information windows leave the per-file editors' index alone.
    EXPECT_EQ(GlobalMethodes::SelectedInformationWindow, 0);

    for (const QPointer<WindowInfo>& w : std::as_const(GlobalMethodes::InfoWindow))
        delete w.data();
    GlobalMethodes::resetModuleState();
    MainWindowOptions::setSource({});
    Settings::setSource({});
    BatchHandlers::reset();
}

} // namespace
