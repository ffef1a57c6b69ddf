#include "app/GlobalMethodes.h"
#include "app/Settings.h"
#include "batch/BatchDialogs.h"
#include "batch/BatchHandlers.h"
#include "batch/InitiateBatch.h"
#include "batch/MainWindowOptions.h"
#include "info/InfoRowModel.h"
#include "info/GPSMapPane.h"
#include "platform/MapView.h"
#include "info/InfoWindows.h"
#include "info/ListingReader.h"
#include "info/WindowInfo.h"
#include "platform/ToolLocator.h"
#include "support/TestSupport.h"
#include "RowText.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

// A second of video with a sound track, by the real ffmpeg; empty when it cannot be made.
QString makeVideoWithSound(const QString& path)
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty())
        return {};
    QProcess p;
    p.start(ffmpeg, {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                     QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                     QStringLiteral("color=red:s=48x32:d=1:r=10"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                     QStringLiteral("-i"), QStringLiteral("sine=frequency=440:duration=1"), QStringLiteral("-shortest"),
                     QStringLiteral("-c:v"), QStringLiteral("mpeg4"), QStringLiteral("-c:a"), QStringLiteral("aac"),
                     QStringLiteral("-y"), path});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return path;
}

// Shown windows in the order they came on the screen.
class ShowOrder : public QObject
{
public:
    QStringList files;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* w = qobject_cast<WindowInfo*>(watched))
                files << w->sourceFileString;
        return false;
    }
};

// Information mode with "Open files in multiple windows", and the module's state fresh. The
// settings and the windows' messages are the fixture's, so they outlive the windows the batch
// opened, which go with the test; the sources are put back however it ends.
class InfoBatch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ToolLocator::reset();
        GlobalMethodes::resetModuleState();
        BatchHandlers::reset();
        Settings::setSource([this] { return settings; });
        MainWindowOptions::setSource([] {
            MainWindowOptions o;
            o.page = 3;
            o.RadioButtonInfoOpenOneWindow = false;
            return o;
        });
        WindowInfo::messageHandler() = [this](const QString& text) { messages << text; };
    }

    void TearDown() override
    {
        for (const QPointer<WindowInfo>& w : std::as_const(GlobalMethodes::InfoWindow))
            delete w.data();
        WindowInfo::messageHandler() = [](const QString&) {};
        GlobalMethodes::resetModuleState();
        MainWindowOptions::setSource({});
        Settings::setSource({});
        BatchHandlers::reset();
        BatchDialogs::reset();
    }

    QTemporaryDir dir;
    SettingsSnapshot settings;
    QStringList messages;
};

// Many files that differ, handed over in Information mode with separate windows: their
// listings are read ahead while earlier windows open, yet every window shows exactly what its
// own file's listing gives as the window is built: a file removed or rewritten after the batch
// began, and MediaInfo switched off half way, included. The windows come in the order given.
TEST_F(InfoBatch, EveryWindowShowsItsOwnFilesListingInTheOrderHandedOver)
{
    if (!hasRealExifTool() || !hasRealMediaInfo())
        GTEST_SKIP() << "exiftool or mediainfo is not installed";
    settings.showMediaInfoData = true;
    int questions = 0;
    BatchDialogs::current().askManyInfoWindows = [&questions] {
        ++questions;
        return true;
    };

    QStringList files;
    QMap<QString, QPointF> positions; // latitude, longitude
    for (int i = 0; i < 6; ++i) {
        const QString path = makeImage(dir.filePath(QStringLiteral("photo %1.jpg").arg(i)), QSize(60 + i, 40),
                                       QColor::fromHsv(i * 50, 200, 200));
        QStringList tags{QStringLiteral("-EXIF:Artist=Artist %1").arg(i)};
        if (i % 2 == 0) {
            positions[path] = QPointF(10 + i, -(20 + i));
            tags << QStringLiteral("-GPSLatitude=%1").arg(10 + i) << QStringLiteral("-GPSLatitudeRef=N")
                 << QStringLiteral("-GPSLongitude=%1").arg(20 + i) << QStringLiteral("-GPSLongitudeRef=W");
        }
        ASSERT_EQ(exiftoolWrite(path, tags), 0);
        files << path;
    }
    const QString gone = makeImage(dir.filePath(QStringLiteral("gone.jpg")));
    const QString rewritten = makeImage(dir.filePath(QStringLiteral("rewritten.jpg")));
    ASSERT_EQ(exiftoolWrite(rewritten, {QStringLiteral("-EXIF:Artist=Before")}), 0);
    files.insert(2, makeImage(dir.filePath(QStringLiteral("plain.png"))));
    files.insert(4, gone);
    files.insert(6, rewritten);
    files << makeImage(dir.filePath(QStringLiteral("scan.tif")));
    for (const QString& video : {makeVideo(dir.filePath(QStringLiteral("clip.mp4"))),
                                 makeVideoWithSound(dir.filePath(QStringLiteral("clip with sound.mp4")))})
        if (!video.isEmpty())
            files.insert(files.size() - 3, video);
    files << files.first(); // the same file twice gets two windows
    ASSERT_GE(files.size(), 11);
    const int switchOff = int(files.size()) - 4;

    // What each window must show: its file's own listing at the moment the window is built.
    QMap<int, QStringList> expected;
    ShowOrder shown;
    qApp->installEventFilter(&shown);
    int handed = 0;
    BatchHandlers::current().openInfoWindow = [&](const QString& file) {
        const int index = handed++;
        if (index == 3) {
            // The next files' listings are being read meanwhile.
            ASSERT_TRUE(QFile::remove(gone));
            ASSERT_EQ(exiftoolWrite(rewritten, {QStringLiteral("-EXIF:Artist=After")}), 0);
        }
        if (index == switchOff)
            settings.showMediaInfoData = false;
        if (QFile::exists(file)) {
            const ListingReader::Reading own =
                ListingReader::read(file, ToolRunner::Manner::Blocking, settings.showMediaInfoData);
            expected[index] = rowTexts(own.nodes);
        }
        GlobalMethodes::OpenInfoWindow(file);
    };
    GlobalMethodes::InitiateBatch(files);
    qApp->removeEventFilter(&shown);

    EXPECT_EQ(questions, 1);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Cannot find file ") + gone});
    ASSERT_EQ(GlobalMethodes::InfoWindow.size(), files.size());
    QStringList shownFiles = files;
    shownFiles.removeOne(gone);
    EXPECT_EQ(shown.files, shownFiles);
    for (int i = 0; i < files.size(); ++i) {
        WindowInfo* w = GlobalMethodes::InfoWindow[i].data();
        ASSERT_NE(w, nullptr);
        const std::string name = files[i].toStdString();
        if (files[i] == gone) {
            EXPECT_FALSE(w->isVisible());
            EXPECT_TRUE(w->Nodes.isEmpty());
            continue;
        }
        EXPECT_TRUE(w->isVisible()) << name;
        EXPECT_EQ(w->sourceFileString, files[i]);
        EXPECT_EQ(w->LabelShowFilename()->text(), QFileInfo(files[i]).fileName());
        EXPECT_EQ(rowTexts(w->Nodes), expected.value(i)) << name;
        EXPECT_EQ(rowTexts(w->rowModel()->rows()), expected.value(i)) << name;
        for (int r = 0; r < w->Nodes.size(); ++r)
            EXPECT_EQ(w->Nodes[r]->ID, r) << name;
        // The map pins the file's own position, or shows that it has none.
        const QPointF position = positions.value(files[i], QPointF(1000, 1000));
        const QList<MapPin> pins = w->MapGPSViewer()->pins();
        if (position.x() > 360) {
            EXPECT_EQ(w->PagePanelMAPVIEW()->currentIndex(), 0) << name;
        } else {
            EXPECT_EQ(w->PagePanelMAPVIEW()->currentIndex(), 1) << name;
            ASSERT_EQ(pins.size(), 1) << name;
            EXPECT_NEAR(pins[0].coordinate.latitude, position.x(), 1e-6) << name;
            EXPECT_NEAR(pins[0].coordinate.longitude, position.y(), 1e-6) << name;
        }
        EXPECT_EQ(rowTexts(w->Nodes).join(u'\n').contains(QStringLiteral(" (MEDIAINFO)")), i < switchOff) << name;
    }
    EXPECT_TRUE(rowTexts(GlobalMethodes::InfoWindow[6]->Nodes).contains(QStringLiteral("EXIF|Artist=After")));
    EXPECT_TRUE(rowTexts(GlobalMethodes::InfoWindow[0]->Nodes).contains(QStringLiteral("EXIF|Artist=Artist 0")));
}

// Information page with "Open files in multiple windows": the batch gives every file its own
// window, in order, through the real driver.
TEST_F(InfoBatch, EachFileOfTheBatchOpensItsOwnInformationWindow)
{
    if (!hasRealExifTool())
        GTEST_SKIP() << "exiftool is not installed";
    settings.showMediaInfoData = false;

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
}

} // namespace
