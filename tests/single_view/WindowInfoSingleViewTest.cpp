/*
 * Drives the information window for a batch of pictures with a real ExifTool, and checks when it
 * reads a file, when it answers from its cache, and how it behaves when files vanish, reads fail
 * or the window closes during a load. The fixture redirects process-wide state (cache folder,
 * settings, message sink, tool path) into its own folder and members, and undoes this afterwards.
 * A test hands over files as a batch, chooses pictures through a timer, waits until the window has
 * stopped processing, and then compares rows, labels and the log of ExifTool runs.
 */
#include "app/Settings.h"
#include "batch/TempImageFiles.h"
#include "info/GPSMapPane.h"
#include "info/InfoListView.h"
#include "info/InfoRowModel.h"
#include "info/SingleViewCanvas.h"
#include "info/SingleViewRowDelegate.h"
#include "info/SingleViewWindows.h"
#include "info/WindowInfoSingleView.h"
#include "platform/NSVisualEffectView.h"
#include "platform/ProgressWheel.h"
#include "platform/KnownFolders.h"
#include "platform/ThumbnailBrowser.h"
#include "platform/ToolLocator.h"
#include "support/TabWalk.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QLineEdit>
#include <QSlider>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

// ExifTool behind a wrapper that counts its runs (one line per run with the arguments), and can be
// made slow or failing by flag files, so the tests see exactly when the window runs it.
class SingleViewWindowTest : public ::testing::Test
{
protected:
    // The redirections come before the first window is created, as some settings are taken at that
    // moment. Skipping here leaves out the test body, but GoogleTest still calls TearDown, which
    // therefore has to work after a set-up that stopped early.
    void SetUp() override
    {
        if (!hasRealExifTool())
            GTEST_SKIP() << "exiftool not installed";
        ASSERT_TRUE(dir.isValid());
        KnownFolders::setCacheRootForTesting(dir.filePath(QStringLiteral("cache")));
        settings.showMediaInfoData = false;
        settings.appearanceMode = 0;
        installSettings();
        // The sink holds a pointer to this fixture, so TearDown has to take it away before the
        // fixture is destroyed.
        WindowInfoSingleView::setMessageSink([this](const QString& text) { messages << text; });

        wrapper = dir.filePath(QStringLiteral("exiftool-counting"));
        QFile script(wrapper);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The script gets the full path of the real tool, so it does not depend on the search path
        // when it runs.
        const QString real = QStandardPaths::findExecutable(QStringLiteral("exiftool"));
        // The run is logged before the flags are looked at, so slow and failing runs count too.
        // The slow flag delays the tool by 0.8 s, and the fail flag ends with status 1 without
        // starting it. With exec the tool takes the place of the shell, so its output and exit
        // status reach the window directly.
        script.write(QStringLiteral("#!/bin/sh\n"
                                    "printf '%s\\n' \"$*\" >> '%1'\n"
                                    "if [ -f '%2' ]; then sleep 0.8; fi\n"
                                    "if [ -f '%3' ]; then exit 1; fi\n"
                                    "exec '%4' \"$@\"\n")
                         .arg(runsFile(), flag(QStringLiteral("slow")), flag(QStringLiteral("fail")), real)
                         .toUtf8());
        // Closing writes the script out in full before it is made executable and handed over as
        // the tool.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ToolLocator::setPath(Tool::ExifTool, wrapper);

        for (int i = 0; i < 3; ++i) {
            const QString path = makeImage(dir.filePath(QStringLiteral("photo%1.jpg").arg(i)), QSize(120, 80),
                                           QColor::fromHsv(i * 100, 200, 220));
            ASSERT_FALSE(path.isEmpty());
            QStringList tags{QStringLiteral("-EXIF:Artist=Artist of photo %1").arg(i)};
            // Photo 0 lies at 10.5 N, 20.25 E and photo 2 at 12.5 N, 22.25 E, so a latitude that
            // starts with 12 can come from photo 2 alone.
            if (i != 1) // the middle file has no position
                tags << QStringLiteral("-GPSLatitude=%1.5").arg(10 + i) << QStringLiteral("-GPSLatitudeRef=N")
                     << QStringLiteral("-GPSLongitude=%1.25").arg(20 + i) << QStringLiteral("-GPSLongitudeRef=E");
            // Tagging does not show up in the run log: after these three writes the tests still
            // count one run for the first read.
            ASSERT_EQ(exiftoolWrite(path, tags), 0);
            files << path;
        }
    }

    // The window goes first, while the sink, settings and tool path it may use are still in place.
    // The redirections are undone after that, so the next test starts from the defaults.
    void TearDown() override
    {
        if (WindowInfoSingleView* w = WindowInfoSingleView::existingInstance())
            delete w;
        // Deferred deletions need the event loop, which no longer runs here, so those still
        // waiting are carried out by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WindowInfoSingleView::setMessageSink({});
        Settings::setSource({});
        ToolLocator::reset();
        KnownFolders::setCacheRootForTesting(QString());
    }

    // The source returns a copy, so a change to the settings member takes effect after this is
    // called again and not before.
    void installSettings()
    {
        const SettingsSnapshot copy = settings;
        Settings::setSource([copy] { return copy; });
    }
    QString runsFile() const { return dir.filePath(QStringLiteral("runs.txt")); }
    QString flag(const QString& name) const { return dir.filePath(name + QStringLiteral(".flag")); }
    // The script tests whether the file exists, so an empty file is enough to switch a flag on.
    // Removing one that is not there does no harm.
    void setFlag(const QString& name, bool on)
    {
        QFile f(flag(name));
        if (on) {
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        } else {
            f.remove();
        }
    }
    // The script creates the log on its first run, so a missing file means no runs. The line break
    // after the last entry would give an empty part, which is skipped to keep the size equal to
    // the number of runs.
    QStringList runs() const
    {
        QFile f(runsFile());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    // As the batch operations hand a batch over: each file appended, then shown and started.
    WindowInfoSingleView* batch(const QStringList& paths)
    {
        // Showing the window can run events, and a test may close the window during that time. The
        // guarded pointer then turns null, so the caller gets null and not a dangling address.
        QPointer<WindowInfoSingleView> w(WindowInfoSingleView::instance());
        for (const QString& path : paths)
            GlobalMethodes::AddToInfoSingleView(path);
        GlobalMethodes::ShowInfoSingleView();
        return w;
    }
    // A thumbnail choice arriving from the event loop, as the browser reports it.
    void chooseLater(WindowInfoSingleView* w, int index, int afterMs = 0)
    {
        // The window may be gone when the timer fires, so the guarded pointer is checked first.
        // The handler is called directly, without a click in the browser.
        QPointer<WindowInfoSingleView> target(w);
        QTimer::singleShot(afterMs, [target, index] {
            if (target)
                target->IKImageBrowserViewControlMBS1_selectionDidChange(index);
        });
    }
    // Returns when the load has ended, when the window has been destroyed, or after 10 s at the
    // latest. The last round of events delivers what the load left in the queue.
    void waitIdle(WindowInfoSingleView* w)
    {
        QPointer<WindowInfoSingleView> target(w);
        QTest::qWaitFor([&] { return !target || !target->isProcessing(); }, 10000);
        QCoreApplication::processEvents();
    }
    // The short wait lets the timer fire and the load begin. Without it waitIdle could find a
    // window that is not processing yet and return before the choice was made.
    void choose(WindowInfoSingleView* w, int index)
    {
        chooseLater(w, index);
        QTest::qWait(10);
        waitIdle(w);
    }
    // Gives the value of the first row whose tag matches exactly, leaving out headings. A missing
    // tag gives an empty string, so comparing with an expected value fails cleanly.
    static QString valueOf(const WindowInfoSingleView* w, const QString& tag)
    {
        for (const ExifDataNodesPtr& row : w->listModel()->rows())
            if (!row->isTitle && row->Data == tag)
                return row->Value;
        return {};
    }
    static int headingCount(const NodeList& rows)
    {
        return static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const auto& r) { return r->isTitle; }));
    }

    QTemporaryDir dir;
    SettingsSnapshot settings;
    // Kept so that a test can point the locator elsewhere and later return to the counting script.
    QString wrapper;
    QStringList files;
    QStringList messages;
};

TEST_F(SingleViewWindowTest, ReadsTheFirstFileOnOpeningAndServesReturnsFromTheCache)
{
    // Adding a file creates the window if needed but does not show it.
    for (const QString& path : files)
        GlobalMethodes::AddToInfoSingleView(path);
    EXPECT_FALSE(WindowInfoSingleView::instance()->isVisible()) << "hidden until the batch ends";
    EXPECT_EQ(WindowInfoSingleView::instance()->BrowserFiles(), files);
    // With no paths to add, this call just performs the closing step of a batch.
    WindowInfoSingleView* w = batch({}); // the batch's end shows the files handed over
    waitIdle(w);
    // One run for three files: the others are not read until they are chosen.
    ASSERT_EQ(runs().size(), 1);
    // The log holds the arguments joined by spaces. The double dash ends the options, and the path
    // of the file comes last.
    EXPECT_TRUE(runs().first().startsWith(QStringLiteral("-g -- "))) << qPrintable(runs().first());
    EXPECT_TRUE(runs().first().endsWith(files.at(0)));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Information"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->IKImageBrowserViewControlMBS1()->numberOfItems(), 3);
    EXPECT_EQ(w->IKImageBrowserViewControlMBS1()->selectedIndex(), 0) << "the first load selects the first thumbnail";
    EXPECT_TRUE(w->firstRun());
    EXPECT_FALSE(w->ProgressWheel1()->isVisible());
    EXPECT_EQ(valueOf(w, QStringLiteral("Artist")), QStringLiteral("Artist of photo 0"));
    EXPECT_EQ(w->LabelShowFilename()->text(), QStringLiteral("photo0.jpg"));
    const QString size = w->LabelShowFileSize()->text();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]+\\.[0-9][0-9] KB$")).match(size).hasMatch()) << qPrintable(size);
    // Page 1 holds the map and page 0 the placeholder for files without a position.
    EXPECT_EQ(w->PagePanelMAPVIEW()->PagePanelMAPVIEW()->currentIndex(), 1) << "photo 0 has a position";
    // The picture is loaded apart from the tags, so it may arrive after the window has stopped
    // processing.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w->thumbnailForShowing().isNull(); }, 3000));
    EXPECT_EQ(w->thumbnailForShowing().size(), QSize(120, 80)) << "the picture itself, drawn fitted to 256";
    const int relayoutsAfterFirst = w->IKImageBrowserViewControlMBS1()->relayoutCount();

    choose(w, 2);
    EXPECT_EQ(runs().size(), 2);
    EXPECT_EQ(w->FotoID(), 2);
    EXPECT_EQ(valueOf(w, QStringLiteral("Artist")), QStringLiteral("Artist of photo 2"));
    // The relayout is delayed, so it may still be pending or may already have run; either one
    // proves the request.
    EXPECT_TRUE(w->IKImageBrowserViewControlMBS1()->isRelayoutPending() ||
                w->IKImageBrowserViewControlMBS1()->relayoutCount() > relayoutsAfterFirst)
        << "a fresh read relays the browser out";

    // Going back to photo 0 and then to photo 2 adds two cached loads and no run. Photo 1 was not
    // chosen, so the cache holds two entries.
    choose(w, 0);
    EXPECT_EQ(valueOf(w, QStringLiteral("Artist")), QStringLiteral("Artist of photo 0"));
    EXPECT_EQ(w->LabelShowFilename()->text(), QStringLiteral("photo0.jpg"));
    choose(w, 2);
    EXPECT_EQ(valueOf(w, QStringLiteral("Artist")), QStringLiteral("Artist of photo 2"));
    EXPECT_EQ(runs().size(), 2) << "ExifTool ran for the first and the third file only";
    EXPECT_EQ(w->cachedLoads(), 2);
    EXPECT_EQ(w->rows().NodesCaches.size(), 2);
    EXPECT_TRUE(w->rows().gps.GPSLatitude.startsWith(QStringLiteral("12"))) << "GPS texts come back from the cache";
    EXPECT_EQ(w->listModel()->rowCount(), w->rows().Nodes.size());
}

TEST_F(SingleViewWindowTest, ASecondBatchStartsOverAtTheFirstFileWithItsOwnRows)
{
    WindowInfoSingleView* w = batch(files.mid(0, 3));
    waitIdle(w);
    // Leaving the window at photo 2 makes the return to photo 0 below visible.
    choose(w, 2);
    ASSERT_EQ(valueOf(w, QStringLiteral("Artist")), QStringLiteral("Artist of photo 2"));

    // The new file has its own tag, Creator, so its rows cannot be confused with those of the
    // three photos.
    const QString extra = makeImage(dir.filePath(QStringLiteral("extra.png")), QSize(50, 90));
    ASSERT_EQ(exiftoolWrite(extra, {QStringLiteral("-XMP-dc:Creator=Extra")}), 0);
    EXPECT_EQ(batch({extra}), w) << "the open window takes the batch";
    waitIdle(w);
    // A batch is added to the list, not put in its place: three files and one more make four, with
    // the new one last. The view still goes back to the first file.
    EXPECT_EQ(w->BrowserFiles().size(), 4);
    EXPECT_EQ(w->BrowserFiles().last(), extra);
    EXPECT_EQ(w->IKImageBrowserViewControlMBS1()->numberOfItems(), 4);
    EXPECT_EQ(w->FotoID(), 0);
    EXPECT_EQ(w->IKImageBrowserViewControlMBS1()->selectedIndex(), 0);
    EXPECT_EQ(w->LabelShowFilename()->text(), QStringLiteral("photo0.jpg"));
    EXPECT_EQ(valueOf(w, QStringLiteral("Artist")), QStringLiteral("Artist of photo 0"));
    EXPECT_EQ(w->listModel()->rowCount(), w->rows().Nodes.size()) << "no rows of the earlier file are left";
    // Each row names the file it was read from, so a row left over from photo 2 would be found
    // here.
    for (const ExifDataNodesPtr& row : w->listModel()->rows())
        EXPECT_TRUE(row->FilePath == files.at(0)) << qPrintable(row->Data);
    // The two runs are those for photo 0 at the opening and photo 2 when it was chosen.
    EXPECT_EQ(runs().size(), 2) << "file 0 came from the cache";

    choose(w, 3);
    EXPECT_EQ(valueOf(w, QStringLiteral("Creator")), QStringLiteral("Extra"));
}

TEST_F(SingleViewWindowTest, AFileDeletedBeforeItIsChosenIsReportedAndTheNextChoiceWorks)
{
    WindowInfoSingleView* w = batch(files);
    waitIdle(w);
    // Photo 1 has not been read yet, so there is no cached copy to answer for the missing file.
    ASSERT_TRUE(QFile::remove(files.at(1)));
    choose(w, 1);
    ASSERT_EQ(messages, QStringList{QStringLiteral("Cannot find file ") + files.at(1)});
    // The list is emptied while the label still names the file shown before.
    EXPECT_EQ(w->listModel()->rowCount(), 0);
    EXPECT_FALSE(w->isProcessing());
    EXPECT_FALSE(w->ProgressWheel1()->isVisible());
    EXPECT_EQ(w->LabelShowFilename()->text(), QStringLiteral("photo0.jpg")) << "the pane keeps the file shown before";
    EXPECT_EQ(w->BrowserFiles().size(), 3) << "the entry stays";

    choose(w, 2);
    EXPECT_EQ(valueOf(w, QStringLiteral("Artist")), QStringLiteral("Artist of photo 2"));
    // The runs are for photos 0 and 2. The missing file was noticed without starting ExifTool.
    EXPECT_EQ(runs().size(), 2);
}

TEST_F(SingleViewWindowTest, AFailingReadLeavesTheWindowUsable)
{
    WindowInfoSingleView* w = batch(files);
    waitIdle(w);
    // Set after the first load, so photo 0 is already read and just the next choice fails.
    setFlag(QStringLiteral("fail"), true);
    choose(w, 1);
    EXPECT_FALSE(w->isProcessing());
    EXPECT_FALSE(w->ProgressWheel1()->isVisible());
    EXPECT_EQ(w->listModel()->rowCount(), 0);
    EXPECT_TRUE(w->rows().gps.GPSLatitude.isEmpty());
    EXPECT_EQ(w->PagePanelMAPVIEW()->PagePanelMAPVIEW()->currentIndex(), 0) << "placeholder";

    // A tool that cannot be started at all is told, and the window goes on.
    ToolLocator::setPath(Tool::ExifTool, dir.filePath(QStringLiteral("no-such-tool")));
    // The one message comes from this choice. The failed read before it, where the tool did start
    // but ended with status 1, added none.
    choose(w, 2);
    EXPECT_FALSE(w->isProcessing());
    EXPECT_EQ(messages.size(), 1);

    setFlag(QStringLiteral("fail"), false);
    ToolLocator::setPath(Tool::ExifTool, wrapper);
    // Photo 0 was read at the opening, so its rows must come back intact after two failures in a
    // row.
    choose(w, 0);
    EXPECT_EQ(valueOf(w, QStringLiteral("Artist")), QStringLiteral("Artist of photo 0"));
}

TEST_F(SingleViewWindowTest, ClosingDuringALoadIsSafe)
{
    WindowInfoSingleView* w = batch(files);
    waitIdle(w);
    // The opening load has finished at normal speed, so the delay applies to photo 1 alone.
    setFlag(QStringLiteral("slow"), true);
    QPointer<WindowInfoSingleView> gone(w);
    chooseLater(w, 1);
    // At 200 ms the script is still in its sleep of 800 ms, so the window closes with about 600 ms
    // to go. The check of isProcessing proves that the close falls within the load.
    QTimer::singleShot(200, [gone] {
        ASSERT_TRUE(gone);
        EXPECT_TRUE(gone->isProcessing());
        gone->close();
    });
    // Closing also destroys the window, which the guarded pointer shows by turning null.
    QTest::qWaitFor([&] { return !gone; }, 5000);
    QTest::qWait(900); // the slow ExifTool ends after the window has gone
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(WindowInfoSingleView::existingInstance(), nullptr);

    setFlag(QStringLiteral("slow"), false);
    // Asking for the instance again builds a new window. Files, chosen index, cache and rows all
    // start empty, so nothing is carried over from the closed one.
    WindowInfoSingleView* fresh = WindowInfoSingleView::instance();
    EXPECT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->BrowserFiles().isEmpty());
    EXPECT_EQ(fresh->FotoID(), 0);
    EXPECT_FALSE(fresh->firstRun());
    EXPECT_TRUE(fresh->rows().NodesCaches.isEmpty());
    EXPECT_EQ(fresh->listModel()->rowCount(), 0);
}

TEST_F(SingleViewWindowTest, ClosingWhileTheWindowIsInitialisedIsSafe)
{
    setFlag(QStringLiteral("slow"), true);
    QPointer<WindowInfoSingleView> gone(WindowInfoSingleView::instance());
    // The timer is set before the batch, because showing the window can run events and the close
    // is meant to arrive in the middle of that.
    QTimer::singleShot(100, [gone] { gone->close(); }); // inside the first wait
    batch(files);
    QTest::qWaitFor([&] { return !gone; }, 5000);
    EXPECT_TRUE(gone.isNull());

    QPointer<WindowInfoSingleView> second(WindowInfoSingleView::instance());
    // The same close, 400 ms later than in the first round, meets another stage of the opening.
    // The script's sleep of 800 ms keeps the tool running long enough to be hit.
    QTimer::singleShot(500, [second] { second->close(); }); // while ExifTool runs
    batch(files);
    QTest::qWaitFor([&] { return !second; }, 5000);
    EXPECT_TRUE(second.isNull());
}

TEST_F(SingleViewWindowTest, ABatchArrivingWhileExifToolRunsSupersedesThatLoad)
{
    setFlag(QStringLiteral("slow"), true);
    WindowInfoSingleView* w = WindowInfoSingleView::instance();
    const QString extra = makeImage(dir.filePath(QStringLiteral("late.jpg")), QSize(30, 30));
    // This batch arrives from the event loop while the first is still being loaded. The captured
    // locals stay valid because the timer fires during the waits of this test.
    QTimer::singleShot(600, [&] { // the first file's ExifTool is running
        ASSERT_TRUE(w->isProcessing());
        batch({extra});
    });
    batch(files.mid(0, 2));
    waitIdle(w);
    // Two files from the first batch and one from the late one.
    EXPECT_EQ(w->BrowserFiles().size(), 3);
    EXPECT_EQ(w->FotoID(), 0);
    EXPECT_FALSE(w->ProgressWheel1()->isVisible());
    EXPECT_EQ(valueOf(w, QStringLiteral("Artist")), QStringLiteral("Artist of photo 0"));
    EXPECT_EQ(w->listModel()->rowCount(), w->rows().Nodes.size()) << "one load's rows, once";
    // Photo 0 is the first file for both loads. One cache entry and one set of rows mean that just
    // the later load delivered its result.
    EXPECT_EQ(w->rows().NodesCaches.size(), 1) << "the superseded load stored nothing";

    // A thumbnail chosen while a further batch waits to load the first file stands.
    setFlag(QStringLiteral("slow"), false);
    // The choice comes 50 ms into a batch that would otherwise go back to file 0. File 1 must win,
    // and with no rows of file 0 mixed in.
    chooseLater(w, 1, 50);
    batch({});
    waitIdle(w);
    EXPECT_EQ(w->FotoID(), 1);
    EXPECT_EQ(valueOf(w, QStringLiteral("Artist")), QStringLiteral("Artist of photo 1"));
    for (const ExifDataNodesPtr& row : w->listModel()->rows())
        EXPECT_EQ(row->FilePath, files.at(1));
}

TEST_F(SingleViewWindowTest, ASearchTypedDuringALoadIsNotMixedWithItsRows)
{
    WindowInfoSingleView* w = batch(files);
    waitIdle(w);
    setFlag(QStringLiteral("slow"), true);
    chooseLater(w, 2);
    // Start values that the checks below would reject: if the timer did not fire, the flag stays
    // false and the row count stays at -1.
    bool duringLoad = false;
    int rowsDuringLoad = -1;
    QTimer::singleShot(250, [&] {
        duringLoad = w->isProcessing();
        w->SearchField1()->setText(QStringLiteral("gps"));
        rowsDuringLoad = w->listModel()->rowCount();
    });
    // Outlasts the timer at 250 ms, so the text has been typed before the wait for the load
    // begins.
    QTest::qWait(300);
    waitIdle(w);
    // Confirms that the typing fell inside the load; otherwise the remaining checks would prove
    // nothing.
    ASSERT_TRUE(duringLoad);
    EXPECT_EQ(rowsDuringLoad, 0) << "the previous file's rows do not come back under the new picture";
    const NodeList shown = w->listModel()->rows();
    ASSERT_FALSE(shown.isEmpty());
    // The text typed during the load is applied to the new rows, so the list holds just tags with
    // GPS in their name, from photo 2.
    for (const ExifDataNodesPtr& row : shown) {
        if (row->isTitle)
            continue;
        EXPECT_EQ(row->FilePath, files.at(2));
        EXPECT_TRUE(row->Data.contains(QStringLiteral("GPS"), Qt::CaseInsensitive)) << qPrintable(row->Data);
    }
    EXPECT_TRUE(valueOf(w, QStringLiteral("GPS Latitude")).startsWith(QStringLiteral("12")));
}

TEST_F(SingleViewWindowTest, SearchFieldNarrowsTheRowsByTagName)
{
    WindowInfoSingleView* w = batch(files);
    waitIdle(w);
    // Row count of photo 0 without a filter, kept for a rough comparison at the end.
    const int all = w->listModel()->rowCount();
    QLineEdit* field = w->SearchField1();

    field->setText(QStringLiteral("G"));
    EXPECT_EQ(w->listModel()->rowCount(), 0) << "one character shows nothing";

    field->setText(QStringLiteral("gps"));
    const NodeList lower = w->listModel()->rows();
    field->setText(QStringLiteral("GpS"));
    ASSERT_EQ(w->listModel()->rowCount(), lower.size()) << "letter case does not count";
    EXPECT_GT(headingCount(lower), 0);
    for (const ExifDataNodesPtr& row : lower)
        EXPECT_TRUE(row->isTitle || row->Data.contains(QStringLiteral("gps"), Qt::CaseInsensitive));
    // A heading must be followed by a row that is not a heading. This rules out two headings in a
    // row as well as one at the very end.
    for (qsizetype i = 0; i < lower.size(); ++i)
        if (lower.at(i)->isTitle)
            ASSERT_TRUE(i + 1 < lower.size() && !lower.at(i + 1)->isTitle) << "no heading without rows";

    field->setText(QStringLiteral("Artist of photo")); // only a value holds it
    EXPECT_EQ(w->listModel()->rowCount(), 0);

    // A load after typing shows every row of the new file, whatever the field still holds.
    field->setText(QStringLiteral("artist"));
    // Two rows: the heading of the group and the Artist tag under it.
    ASSERT_EQ(w->listModel()->rowCount(), 2);
    choose(w, 1);
    EXPECT_EQ(field->text(), QStringLiteral("artist"));
    EXPECT_EQ(w->listModel()->rowCount(), w->rows().Nodes.size());

    // Photo 1 is now loaded, and its rows are not the same as those of photo 0, so the count is
    // checked against loose bounds and not an exact number.
    field->clear();
    EXPECT_GT(w->listModel()->rowCount(), 2) << "an emptied field shows the file's rows again";
    EXPECT_LE(w->listModel()->rowCount(), all + 10);
}

TEST_F(SingleViewWindowTest, ZoomSliderSplitterAndWheelFollowTheirRules)
{
    WindowInfoSingleView* w = batch(files);
    waitIdle(w);
    ThumbnailBrowser* browser = w->IKImageBrowserViewControlMBS1();
    EXPECT_EQ(w->Slider1()->value(), 50);
    EXPECT_DOUBLE_EQ(browser->zoomValue(), 0.7) << "the slider does not set the browser until it moves";
    const struct
    {
        int slider;
        double zoom;
    } zooms[] = {{0, 0.0}, {100, 1.0}, {35, 0.35}};
    // The zoom is the slider value divided by 100: 35 gives 0.35.
    for (const auto& z : zooms) {
        w->Slider1()->setValue(z.slider);
        EXPECT_DOUBLE_EQ(browser->zoomValue(), z.zoom);
    }

    EXPECT_EQ(w->ProgressWheel1()->pos(), QPoint(557, 316));
    // The drags build on one another. From 202 a drag of 198 leads to 400; from there -500 would
    // lead to -100 and is stopped at 202. The browser is as wide as the splitter's left edge, the
    // list starts 6 to the right of it, and the list's right edge stays at 954: 208 + 746 and 406
    // + 548.
    const struct
    {
        int dragX;
        int splitterLeft, browserWidth, listLeft, listWidth;
    } drags[] = {{-300, 202, 202, 208, 746}, {198, 400, 400, 406, 548}, {-500, 202, 202, 208, 746}};
    for (const auto& d : drags) {
        // The press is at x = 0, so the x of the drag is the distance moved.
        ASSERT_TRUE(w->CanvasTrimmer_MouseDown(0, 10));
        w->CanvasTrimmer_MouseDrag(d.dragX, 10);
        EXPECT_EQ(w->CanvasTrimmer()->x(), d.splitterLeft) << d.dragX;
        EXPECT_EQ(browser->width(), d.browserWidth);
        EXPECT_EQ(w->CanvasVibrancy()->width(), d.browserWidth);
        EXPECT_EQ(w->cocoaListboxSingle()->x(), d.listLeft);
        EXPECT_EQ(w->cocoaListboxSingle()->width(), d.listWidth);
    }

    // The extra 100 pixels of width go to the list, 746 + 100 = 846. The wheel stays centred and
    // so moves by half of the growth, from 557, 316 to 607, 366.
    w->resize(w->width() + 100, w->height() + 100);
    QCoreApplication::processEvents();
    EXPECT_EQ(browser->width(), 202) << "the browser column keeps its width";
    EXPECT_EQ(browser->height(), 777);
    EXPECT_EQ(w->cocoaListboxSingle()->width(), 846);
    EXPECT_EQ(w->SearchField1()->x(), 1094) << "the search field keeps to the right edge";
    EXPECT_EQ(w->Slider1()->y(), 824) << "the slider keeps to the bottom";
    EXPECT_EQ(w->ProgressWheel1()->pos(), QPoint(607, 366));

    w->resize(100, 100);
    EXPECT_EQ(w->size(), QSize(650, 400)) << "never smaller than its minimum";
}

// A picture is deleted on closing if it was noted as temporary, was shown in the window, and lies
// directly in the private folder. Each file that must stay breaks one or more of these: one is in
// a subfolder, one was not handed to the window, and one is an ordinary photo.
TEST_F(SingleViewWindowTest, ClosingRemovesOnlyTheImportsPicturesInThePrivateTemporaryFolder)
{
    const QString temporary = KnownFolders::privateTemporaryPath();
    ASSERT_FALSE(temporary.isEmpty());
    const QString imported = makeImage(temporary + QStringLiteral("/imported.jpg"));
    const QString deeper = makeImage(temporary + QStringLiteral("/sub/kept.jpg"));
    const QString unrelated = makeImage(temporary + QStringLiteral("/not-in-the-window.jpg"));
    // What the Photos import records of the pictures it moves there.
    for (const QString& path : {imported, deeper, unrelated})
        GlobalMethodes::noteTemporaryImageFile(path);
    WindowInfoSingleView* w = batch({imported, deeper, files.at(0)});
    waitIdle(w);
    // Deleting the files is part of closing, so the test waits until the window is gone before it
    // looks at the disk.
    QPointer<WindowInfoSingleView> gone(w);
    w->close();
    QTest::qWaitFor([&] { return !gone; }, 3000);
    EXPECT_FALSE(QFile::exists(imported));
    EXPECT_TRUE(QFile::exists(deeper));
    EXPECT_TRUE(QFile::exists(unrelated));
    EXPECT_TRUE(QFile::exists(files.at(0)));
}

TEST_F(SingleViewWindowTest, ABatchWithoutFilesShowsNothing)
{
    // With no window there is nothing to show, and the call must not create one. The second call
    // meets a window that exists but has no files, and leaves it hidden.
    GlobalMethodes::ShowInfoSingleView();
    EXPECT_EQ(WindowInfoSingleView::existingInstance(), nullptr);
    WindowInfoSingleView* w = WindowInfoSingleView::instance();
    GlobalMethodes::ShowInfoSingleView();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(runs().size(), 0);
}

TEST_F(SingleViewWindowTest, AppearanceIsTakenOnceWhenTheWindowOpens)
{
    const struct
    {
        int mode;
        bool darkPalette;
        int material;
    } cases[] = {{1, true, 2}, {0, false, 1}, {5, false, 2}};
    for (const auto& c : cases) {
        // The settings are installed before the window is created, because it reads the appearance
        // at that point.
        settings.appearanceMode = c.mode;
        settings.showHorizontalDottedLines = c.mode == 1;
        installSettings();
        WindowInfoSingleView* w = WindowInfoSingleView::instance();
        EXPECT_EQ(w->CanvasVibrancy()->material(), c.material) << c.mode;
        // For mode 5 the palette is left unchecked and just the material is compared. Lightness
        // runs from 0 to 255, so below 128 counts as dark.
        if (c.mode != 5)
            EXPECT_EQ(w->palette().color(QPalette::Window).lightness() < 128, c.darkPalette) << c.mode;
        auto* delegate = qobject_cast<SingleViewRowDelegate*>(w->cocoaListboxSingle()->itemDelegate());
        ASSERT_NE(delegate, nullptr);
        EXPECT_EQ(delegate->dottedLines(), c.mode == 1);
        // Deleting the window makes the next round create a new one, which then takes the new
        // settings.
        delete w;
    }
}

} // namespace

TEST_F(SingleViewWindowTest, TabWalksTheWindowWithoutATrapWithAndWithoutAPosition)
{
    WindowInfoSingleView* w = batch(files);
    waitIdle(w);
    // Photo 0 shows the map and photo 1 the placeholder, so the tab order is walked with both
    // pages of the panel.
    for (const int index : {0, 1}) { // the middle file has no position
        choose(w, index);
        waitIdle(w);
        const QList<QWidget*> wanted{w->IKImageBrowserViewControlMBS1(), w->Slider1(), w->SearchField1(),
                                     w->cocoaListboxSingle()};
        // The walk goes forwards and backwards from the list and must reach the four wanted
        // widgets. An empty text means that no problem was found, and a failure prints the
        // problems themselves.
        EXPECT_EQ(TabWalk::lines(TabWalk::problemsBothWays(w->cocoaListboxSingle(), wanted)), "") << index;
    }
}

// "<b>" and "<!--" in a file's name are part of the name, not markup.
TEST_F(SingleViewWindowTest, TheFileNameIsShownAsWritten)
{
    const QString marked = dir.filePath(QStringLiteral("<b>Nora <!-- at sea.jpg"));
    // A copy of photo 0 is used, so the file is a valid picture with tags and just its name is
    // unusual.
    ASSERT_TRUE(QFile::copy(files.at(0), marked));
    WindowInfoSingleView* w = batch({marked});
    waitIdle(w);
    // A label returns the text it was given even when it draws it as rich text, so equal text is
    // not enough. The second check looks at how it is shown.
    EXPECT_EQ(w->LabelShowFilename()->text(), QStringLiteral("<b>Nora <!-- at sea.jpg"));
    EXPECT_TRUE(showsTextAsWritten(w->LabelShowFilename()));
}
