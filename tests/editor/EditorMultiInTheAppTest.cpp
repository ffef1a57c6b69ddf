// Plain literals keep the case tables readable; the source is UTF-8, as QString reads them.
#undef QT_NO_CAST_FROM_ASCII

// Edit mode with "Open files in multiple windows": two files given to the batch driver come up
// in two editor windows, each listing its own file's rows. Pictures of both windows go to the
// screenshot folder, when one is named.
#include "app/GlobalMethodes.h"
#include "app/Settings.h"
#include "batch/InitiateBatch.h"
#include "batch/MainWindowOptions.h"
#include "editor/per_file/WindowEditorMulti.h"
#include "support/InTheApp.h"
#include "support/Screenshots.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

TEST(EditorMultiInTheApp, TwoFilesComeUpInTwoWindows)
{
    if (!TestSupport::hasRealExifTool())
        GTEST_SKIP() << "exiftool not installed";
    QTemporaryDir dir;
    TestSupport::InTheApp app(dir.path());
    MainWindowOptions options;
    options.page = 0;
    options.RadioButtonOpenSeperateWindows = true;
    MainWindowOptions::setSource([options] { return options; });

    const QString a = TestSupport::makeImage(dir.filePath("first.jpg"), QSize(300, 200), QColor(30, 120, 200));
    const QString b = TestSupport::makeImage(dir.filePath("second.jpg"), QSize(300, 200), QColor(200, 160, 30));
    ASSERT_EQ(TestSupport::exiftoolWrite(a, {"-EXIF:Artist=First artist"}), 0);
    ASSERT_EQ(TestSupport::exiftoolWrite(b, {"-EXIF:Artist=Second artist", "-XMP:Title=Second title"}), 0);
    GlobalMethodes::InitiateBatch({a, b});

    ASSERT_EQ(GlobalMethodes::InformationWindow.size(), 2);
    const QStringList expected = {"First artist", "Second artist"};
    for (int i = 0; i < 2; ++i) {
        QPointer<WindowEditorMulti> w = GlobalMethodes::InformationWindow.at(i);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w && w->isVisible() && !w->rows().Nodes.isEmpty(); }, 15000)) << i;
        bool found = false;
        for (const ExifDataNodesPtr& row : w->rows().Nodes)
            found |= row->Data == "Artist" && row->Value == expected[i];
        EXPECT_TRUE(found) << i;
        EXPECT_EQ(w->rows().Nodes.first()->FilePath, i == 0 ? a : b);
        TestSupport::saveScreenshot(w, QString("editor-multi-%1").arg(i), 300);
    }
    for (const QPointer<WindowEditorMulti>& w : GlobalMethodes::InformationWindow)
        delete w.data();
    MainWindowOptions::setSource({});
}
