/*
 * Photographs the single-view information window for two scenes, one over small tagged photos and
 * plain images, the other over raw, HEIC, PDF and video files. Both follow the same path: make the
 * files, open() them as one batch, wait until reading is idle, choose a thumbnail where one is
 * wanted, save the picture and close the window. InformationScene must live around all of this,
 * since it holds the application settings and the message sink. Waits have time limits, so a stuck
 * window becomes a noted problem and does not hang the run.
 */
#include "Scenes.h"
#include "ShotList.h"

#include "info/SingleViewWindows.h"
#include "info/WindowInfoSingleView.h"
#include "platform/ThumbnailBrowser.h"
#include "support/DngMaker.h"
#include "support/HeifMaker.h"
#include "support/InTheApp.h"
#include "support/SceneFiles.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace Scenes {

namespace {

// As the batch operations hand a batch over: each file appended, then shown and started.
QPointer<WindowInfoSingleView> open(const QStringList& paths)
{
    for (const QString& path : paths)
        GlobalMethodes::AddToInfoSingleView(path);
    GlobalMethodes::ShowInfoSingleView();
    return WindowInfoSingleView::existingInstance();
}

// Gives false when the window is gone or still processing after 15 seconds. The extra round of
// events comes after the result is taken, so work queued at the end of processing runs before the
// caller goes on.
bool waitIdle(const QPointer<WindowInfoSingleView>& w)
{
    const bool idle = QTest::qWaitFor([&] { return w && !w->isProcessing(); }, 15000);
    QCoreApplication::processEvents();
    return idle;
}

// A thumbnail chosen as the browser reports it; the file's rows and picture are in after.
bool choose(const QPointer<WindowInfoSingleView>& w, int index)
{
    // Setting the index and calling the selection handler are two steps here; the wait then needs
    // both an idle window and a picture that is not null.
    w->IKImageBrowserViewControlMBS1()->setSelectionIndex(index);
    w->IKImageBrowserViewControlMBS1_selectionDidChange(index);
    return QTest::qWaitFor([&] { return w && !w->isProcessing() && !w->thumbnailForShowing().isNull(); }, 15000);
}

// The pointer turns null once the window is destroyed, which is what the wait looks for. An
// instance still there after 3 seconds is deleted directly, and pending deferred deletions are
// then carried out, so the next open() does not meet the old window.
void closeWindow(const QPointer<WindowInfoSingleView>& w)
{
    if (w)
        w->close();
    (void)QTest::qWaitFor([&] { return !w; }, 3000);
    delete WindowInfoSingleView::existingInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// While a scene runs the application is in its own folder, and what the window would tell the
// user counts as a problem.
class InformationScene
{
public:
    InformationScene(ShotList& shots, const QString& work)
        : app(work)
    {
        // The sink refers to shots, so the list must outlive this object; the destructor takes the
        // sink away.
        WindowInfoSingleView::setMessageSink([&shots](const QString& text) { shots.fail(text); });
    }
    ~InformationScene() { WindowInfoSingleView::setMessageSink({}); }
    // The destructor clears a sink shared by the whole class, so a copy going out of scope would
    // silence the original.
    InformationScene(const InformationScene&) = delete;
    InformationScene& operator=(const InformationScene&) = delete;

    // Built before the constructor's body and destroyed after the destructor's, so the sink is in
    // place only while the application is set up.
    TestSupport::InTheApp app;
};

} // namespace

void singleViewInformation(ShotList& shots, const QString& work)
{
    if (!shots.needsExifTool())
        return;
    const QDir dir(work);
    InformationScene scene(shots, work);
    QStringList files;
    for (int i = 0; i < 3; ++i) {
        const QString path = TestSupport::makeImage(dir.filePath(QStringLiteral("photo%1.jpg").arg(i)), QSize(120, 80),
                                                    QColor::fromHsv(i * 100, 200, 220));
        // Photo 0 gets latitude 10.5 and longitude 20.25, photo 2 gets 12.5 and 22.25.
        QStringList tags{QStringLiteral("-EXIF:Artist=Artist of photo %1").arg(i)};
        if (i != 1) // the middle file has no position
            tags << QStringLiteral("-GPSLatitude=%1.5").arg(10 + i) << QStringLiteral("-GPSLatitudeRef=N")
                 << QStringLiteral("-GPSLongitude=%1.25").arg(20 + i) << QStringLiteral("-GPSLongitudeRef=E");
        shots.check(TestSupport::exiftoolWrite(path, tags) == 0, QStringLiteral("could not tag ") + path);
        files << path;
    }
    for (int i = 0; i < 5; ++i) {
        // Odd numbers are upright, even ones lie across, so the thumbnails have to cope with both
        // shapes.
        const QSize size = i % 2 ? QSize(90, 160) : QSize(200, 130);
        files << TestSupport::makeImage(dir.filePath(QStringLiteral("holiday %1.png").arg(i)), size,
                                        QColor::fromHsv(30 + i * 60, 160, 230));
    }
    for (int mode : {0, 1}) {
        scene.app.settings.appearanceMode = mode;
        scene.app.settings.showHorizontalDottedLines = mode == 1;
        const QPointer<WindowInfoSingleView> w = open(files);
        if (!shots.check(bool(w), QStringLiteral("the single-view information window did not open")))
            break;
        shots.check(waitIdle(w), QStringLiteral("the single-view information window did not finish reading"));
        if (mode == 1) {
            // Index 2 is photo2.jpg, which carries a position, so the search for gps has tags to
            // find.
            shots.check(choose(w, 2), QStringLiteral("the third photo was not shown"));
            w->SearchField1()->setText(QStringLiteral("gps"));
        }
        // Thumbnails arrive, the relayout runs.
        shots.save(w, mode ? QStringLiteral("single-view-dark") : QStringLiteral("single-view-light"), 600);
        closeWindow(w);
    }
}

void platformPictures(ShotList& shots, const QString& work)
{
    if (!shots.needsExifTool())
        return;
    const QDir dir(work);
    InformationScene scene(shots, work);
    // The order of this list matters: choose() below counts on the raw file at 0 and the HEIC file
    // at 1, so further files belong after them.
    QStringList files;
    const QString raw = dir.filePath(QStringLiteral("IMG_0001.dng"));
    if (shots.check(DngMaker::write(raw, TestSupport::scene({1200, 800}, 30), 6), QStringLiteral("could not make ") + raw))
        files << raw;
    const QString heic = dir.filePath(QStringLiteral("IMG_0002.heic"));
    if (shots.check(HeifMaker::write(heic, TestSupport::scene({800, 600}, 120), 320), QStringLiteral("could not make ") + heic))
        files << heic;
    const QString pdf = dir.filePath(QStringLiteral("Letter.pdf"));
    TestSupport::makeLetterPdf(pdf, 210);
    files << pdf;
    if (const QString video = TestSupport::makeColourClip(dir.filePath(QStringLiteral("Clip.mp4"))); !video.isEmpty())
        files << video;
    // An empty folder name means there are no real files, and the scene then shows just the ones
    // made here.
    if (const QString real = TestSupport::realFixturesDir(); !real.isEmpty()) {
        for (const QString& name : QDir(real).entryList(QDir::Files))
            files << QDir(real).filePath(name);
    }
    const QPointer<WindowInfoSingleView> w = open(files);
    if (!shots.check(bool(w), QStringLiteral("the single-view information window did not open")))
        return;
    shots.check(waitIdle(w), QStringLiteral("the single-view information window did not finish reading"));
    w->resize(1100, 760);
    shots.check(choose(w, 0), QStringLiteral("the raw file's picture was not shown"));
    shots.save(w, QStringLiteral("single-view-platform-pictures"), 1500); // the browser's thumbnails arrive
    shots.check(choose(w, 1), QStringLiteral("the HEIC file's picture was not shown"));
    shots.save(w, QStringLiteral("single-view-platform-pictures-heic"), 500);
    // Further down, the workplace's real files: pictures where they hold one, icons where not.
    w->IKImageBrowserViewControlMBS1()->scrollToBottom();
    shots.save(w, QStringLiteral("single-view-platform-pictures-end"), 1500);
    closeWindow(w);
}

} // namespace Scenes
