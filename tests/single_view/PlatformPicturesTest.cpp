/*
 * Makes a raw, a HEIC, a PDF and, where possible, a video file, each in a hue of its own, and
 * checks that the single-view window shows those pictures and not file icons. SetUp writes the
 * files into a temporary folder and redirects the settings and the cache root, which are global,
 * so TearDown has to put them back. The test opens all files, looks at the loader's cache first
 * and then selects each file in turn to look at the pane.
 */
#include "app/Settings.h"
#include "info/SingleViewWindows.h"
#include "info/WindowInfoSingleView.h"
#include "platform/KnownFolders.h"
#include "platform/ThumbnailBrowser.h"
#include "platform/ThumbnailLoader.h"
#include "support/DngMaker.h"
#include "support/HeifMaker.h"
#include "support/SceneFiles.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Mostly one colour: far from the grey and white of a file icon.
bool isScene(const QImage& picture, int hue)
{
    // A null image has no pixel to sample, so it counts as no scene.
    if (picture.isNull())
        return false;
    const QColor corner = picture.pixelColor(picture.width() / 10, picture.height() / 10);
    // Grey and white have no hue, which Qt reports as -1, and a saturation of 0, so they fail both
    // conditions. The difference does not wrap around at 360, which is fine for the hues used
    // here, 30 to 320.
    return qAbs(corner.hsvHue() - hue) < 12 && corner.hsvSaturation() > 80;
}

// The single-view information window over raw, HEIC, PDF and video files made here (and the
// workplace's real files when they are there): what the browser and the pane show.
class PlatformPicturesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip here leaves out the test body, but TearDown still runs and therefore has to cope
        // with there being no window.
        if (!TestSupport::hasRealExifTool())
            GTEST_SKIP() << "exiftool not installed";
        // An empty cache folder of its own makes the loader produce each picture anew instead of
        // finding one from an earlier run.
        KnownFolders::setCacheRootForTesting(dir.filePath(QStringLiteral("cache")));
        SettingsSnapshot settings;
        settings.showMediaInfoData = false;
        // The lambda holds a copy of the settings, because the local variable is gone once SetUp
        // returns.
        Settings::setSource([settings] { return settings; });

        raw = dir.filePath(QStringLiteral("IMG_0001.dng"));
        ASSERT_TRUE(DngMaker::write(raw, TestSupport::scene({1200, 800}, 30), 6));
        heic = dir.filePath(QStringLiteral("IMG_0002.heic"));
        ASSERT_TRUE(HeifMaker::write(heic, TestSupport::scene({800, 600}, 120), 320));
        pdf = dir.filePath(QStringLiteral("Letter.pdf"));
        TestSupport::makeLetterPdf(pdf, 210);
        // The order has to match the table in the test, which is read by the same index. The video
        // comes last, so leaving it out shifts nothing.
        files << raw << heic << pdf;
        video = TestSupport::makeColourClip(dir.filePath(QStringLiteral("Clip.mp4")));
        if (!video.isEmpty())
            files << video;
    }

    void TearDown() override
    {
        // The window goes first, while the settings and the cache folder it was opened with are
        // still in place.
        if (WindowInfoSingleView* w = WindowInfoSingleView::existingInstance())
            delete w;
        // No event loop runs between tests, so objects waiting for deleteLater are destroyed here
        // explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Settings::setSource({});
        KnownFolders::setCacheRootForTesting(QString());
    }

    WindowInfoSingleView* open(const QStringList& paths)
    {
        for (const QString& path : paths)
            GlobalMethodes::AddToInfoSingleView(path);
        GlobalMethodes::ShowInfoSingleView();
        WindowInfoSingleView* w = WindowInfoSingleView::existingInstance();
        // The pointer turns null if the window is destroyed during the wait, which then ends
        // instead of touching a dead object. A timeout is not reported here; it shows in the
        // checks that follow.
        QPointer<WindowInfoSingleView> target(w);
        (void)QTest::qWaitFor([&] { return !target || !target->isProcessing(); }, 15000);
        return w;
    }

    void choose(WindowInfoSingleView* w, int index)
    {
        w->IKImageBrowserViewControlMBS1()->setSelectionIndex(index);
        // The handler is called directly, with the index just selected, so the pane loads that
        // file.
        w->IKImageBrowserViewControlMBS1_selectionDidChange(index);
        QPointer<WindowInfoSingleView> target(w);
        (void)QTest::qWaitFor([&] { return !target || (!target->isProcessing() && !target->thumbnailForShowing().isNull()); },
                              15000);
    }

    QTemporaryDir dir;
    QString raw, heic, pdf, video;
    QStringList files;
};

} // namespace

TEST_F(PlatformPicturesTest, BrowserAndPaneShowPicturesOfRawHeicPdfAndVideo)
{
    WindowInfoSingleView* w = open(files);
    ASSERT_TRUE(w);
    ThumbnailLoader* loader = w->IKImageBrowserViewControlMBS1()->loader();
    for (const QString& file : std::as_const(files))
        loader->request(file);
    // Loading runs in the background; without this wait the cache could still be empty when it is
    // checked.
    loader->waitForIdle();

    // The hues are those passed to the makers in SetUp. The video path is empty when no clip could
    // be made, and that row is then skipped.
    const struct { QString path; int hue; } expected[] = {{raw, 30}, {heic, 120}, {pdf, 210}, {video, 320}};
    for (const auto& e : expected) {
        if (e.path.isEmpty())
            continue;
        const QString name = QFileInfo(e.path).fileName();
        EXPECT_FALSE(loader->hasFailed(e.path)) << name.toStdString();
        EXPECT_TRUE(isScene(loader->cache().find(e.path), e.hue)) << name.toStdString();
        EXPECT_EQ(loader->decodedOnGuiThread(), 0);
    }
    // The raw was shot upright: its landscape preview stands on its short side.
    const QImage rawThumb = loader->cache().find(raw);
    // The scene was written 1200 wide and 800 high, so a thumbnail narrower than it is high proves
    // that the rotation was applied.
    EXPECT_LT(rawThumb.width(), rawThumb.height());

    for (int i = 0; i < files.size(); ++i) {
        choose(w, i);
        const QImage pane = w->thumbnailForShowing();
        EXPECT_TRUE(isScene(pane, expected[i].hue)) << files.at(i).toStdString();
    }
}
