/*
 * Opens real information windows on files made for each test and checks what they show, how they
 * are laid out and what closing them does. OpenInfoWindow reads the file, fills the window and
 * enters it in the shared InfoWindow list, which later steps use to find it again. The picture
 * arrives separately, so tests run the event loop with waitFor before they look at it. Settings,
 * tool paths, window list and message handler are shared by the whole program, so SetUp puts them
 * into a known state before each test. Most tests need the real ExifTool and are skipped without
 * it.
 */
#include "app/GlobalMethodes.h"
#include "app/Settings.h"
#include "batch/TempImageFiles.h"
#include "info/GPSMapPane.h"
#include "info/InfoCanvas.h"
#include "info/InfoListView.h"
#include "info/InfoRowModel.h"
#include "info/InfoWindows.h"
#include "info/WindowInfo.h"
#include "info/WindowInfoLayout.h"
#include "platform/KnownFolders.h"
#include "platform/interfaceKit.h"
#include "platform/ToolLocator.h"
#include "support/Screenshots.h"
#include "support/TabWalk.h"
#include "support/TestSupport.h"
#include "RowText.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QThreadPool>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace TestSupport;

namespace {

// Mode 0 is light, 1 dark and 2 follows the desktop. The values are captured by copy because the
// source is asked again whenever settings are read.
void useSettings(int appearanceMode, bool mediaInfo)
{
    Settings::setSource([=] {
        SettingsSnapshot s;
        s.appearanceMode = appearanceMode;
        s.showMediaInfoData = mediaInfo;
        return s;
    });
}

// Keeps the event loop running until the condition holds or the time is up, because results from
// background work are delivered through events. The condition is asked once more at the end, so a
// success in the last round still counts.
bool waitFor(const std::function<bool()>& condition, int ms = 10000)
{
    QElapsedTimer t;
    t.start();
    while (!condition() && t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

// JPEG colours come back a few steps off.
bool near(QColor a, QColor b)
{
    return qAbs(a.red() - b.red()) < 16 && qAbs(a.green() - b.green()) < 16 && qAbs(a.blue() - b.blue()) < 16;
}

class WindowInfoTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QStringList messages;

    void SetUp() override
    {
        if (!hasRealExifTool())
            GTEST_SKIP() << "exiftool is not installed";
        ToolLocator::reset();
        GlobalMethodes::resetModuleState();
        useSettings(0, false);
        // Collects the messages so that a test can compare their exact text.
        WindowInfo::messageHandler() = [this](const QString& text) { messages.append(text); };
    }
    void TearDown() override
    {
        // The windows have to go while the list still names them, before the state is reset. A
        // window that was already destroyed leaves a null pointer here, and deleting null does
        // nothing.
        for (const QPointer<WindowInfo>& w : std::as_const(GlobalMethodes::InfoWindow))
            delete w.data();
        GlobalMethodes::resetModuleState();
        Settings::setSource({});
        ToolLocator::reset();
    }

    // Makes a picture in one plain colour, which the pixel checks look for later, with EXIF, XMP,
    // IPTC and GPS tags.
    QString taggedJpeg(const QString& name, QSize size = QSize(400, 300))
    {
        const QString path = makeImage(dir.filePath(name), size, QColor(40, 110, 180));
        exiftoolWrite(path, {QStringLiteral("-EXIF:Artist=Ann Example"), QStringLiteral("-EXIF:Make=Canon"),
                             QStringLiteral("-XMP-dc:Title=Harbour at dusk"), QStringLiteral("-IPTC:Keywords=boats"),
                             QStringLiteral("-GPSLatitude=48.858106"), QStringLiteral("-GPSLatitudeRef=N"),
                             QStringLiteral("-GPSLongitude=2.2945"), QStringLiteral("-GPSLongitudeRef=E")});
        return path;
    }

    static QColor pixel(QWidget* w, QPoint at) { return w->grab().toImage().pixelColor(at); }
};

TEST_F(WindowInfoTest, TaggedJpegOpensWithPictureNameSizeRowsAndMap)
{
    const QString path = taggedJpeg(QStringLiteral("harbour.jpg"));
    WindowInfo* w = GlobalMethodes::OpenInfoWindow(path);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(GlobalMethodes::InfoWindow.size(), 1);
    EXPECT_EQ(GlobalMethodes::InfoWindow.first().data(), w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Information"));
    EXPECT_EQ(w->LabelShowFilename()->text(), QStringLiteral("harbour.jpg"));
    EXPECT_TRUE(w->LabelShowFileSize()->text().endsWith(QStringLiteral(" KB")));
    EXPECT_EQ(w->sourceFileString, path);
    EXPECT_TRUE(w->activeFile.isEmpty());

    // Every row is shown as a copy, and the list has one row per displayed row.
    ASSERT_FALSE(w->Nodes.isEmpty());
    // Right after opening, every row is displayed, even headings without tags. Equal sizes also
    // make the index loop below valid for both lists.
    ASSERT_EQ(w->NodesDisplayed.size(), w->Nodes.size());
    EXPECT_EQ(w->rowModel()->rowCount(), w->NodesDisplayed.size());
    for (int i = 0; i < w->Nodes.size(); ++i) {
        EXPECT_NE(w->NodesDisplayed[i].get(), w->Nodes[i].get());
        EXPECT_EQ(rowText(*w->NodesDisplayed[i]), rowText(*w->Nodes[i]));
    }
    EXPECT_TRUE(rowTexts(w->Nodes).contains(QStringLiteral("EXIF|Artist=Ann Example")));
    EXPECT_EQ(w->gpsTexts.GPSLatitudeRef, QStringLiteral("North"));

    // Opening does not wait for the picture, so its size and pixels may only be read after this.
    ASSERT_TRUE(waitFor([w] { return w->thumbnailReady(); }));
    // Smaller than the 1024 pixel limit, so it is kept at its own size.
    EXPECT_EQ(w->thumbnailForShowing.size(), QSize(400, 300));
    // The map pane found the position.
    EXPECT_EQ(w->PagePanelMAPVIEW()->currentIndex(), 1);
    // Picture painted centred: 256 x 192 with 32 px free above and below.
    const QImage shot = w->CanvasThumbnail()->grab().toImage();
    // The first point lies within the picture, which covers heights 32 to 223, and the second in
    // the free strip above it.
    EXPECT_TRUE(near(shot.pixelColor(200, 200), QColor(40, 110, 180)));
    EXPECT_FALSE(near(shot.pixelColor(200, 10), QColor(40, 110, 180)));
}

TEST_F(WindowInfoTest, LargePhotoIsDecodedAtShownSizeAndOtherFilesShowAnIcon)
{
    const QString large = makeImage(dir.filePath(QStringLiteral("large.jpg")), QSize(4000, 3000));
    WindowInfo* photo = GlobalMethodes::OpenInfoWindow(large);
    ASSERT_TRUE(waitFor([photo] { return photo->thumbnailReady(); }));
    // The longer side is brought down to 1024, so the shorter one becomes 3000 x 1024 / 4000 =
    // 768.
    EXPECT_EQ(photo->thumbnailForShowing.size(), QSize(1024, 768));

    const QString text = dir.filePath(QStringLiteral("notes.txt"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("plain words\n");
    f.close();
    WindowInfo* other = GlobalMethodes::OpenInfoWindow(text);
    ASSERT_TRUE(waitFor([other] { return other->thumbnailReady(); }));
    EXPECT_FALSE(other->thumbnailForShowing.isNull());
    // A text file has no picture to decode, but what is shown for it keeps to the same limit.
    EXPECT_LE(qMax(other->thumbnailForShowing.width(), other->thumbnailForShowing.height()), 1024);
}

TEST_F(WindowInfoTest, WindowGoneWhileExifToolRunsIsLeftAlone)
{
    // The application quitting mid-read deletes the hidden window while the reader yields.
    QTimer::singleShot(0, [] {
        if (!GlobalMethodes::InfoWindow.isEmpty())
            GlobalMethodes::InfoWindow.first()->deleteLater();
    });
    WindowInfo* w = GlobalMethodes::OpenInfoWindow(taggedJpeg(QStringLiteral("gone-mid-read.jpg")));
    EXPECT_EQ(w, nullptr);
    // The entry stays in the list as a null pointer, so whoever goes through the list must check
    // each one.
    ASSERT_EQ(GlobalMethodes::InfoWindow.size(), 1);
    EXPECT_TRUE(GlobalMethodes::InfoWindow.first().isNull());
}

TEST_F(WindowInfoTest, MissingFileSaysSoAndStaysHidden)
{
    const QString path = dir.filePath(QStringLiteral("gone.jpg"));
    // The window object exists even though it is never shown. Its labels keep their initial text
    // because loading stops before they are filled.
    WindowInfo* w = GlobalMethodes::OpenInfoWindow(path);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Cannot find file ") + path});
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->LabelShowFilename()->text(), QStringLiteral("Untitled"));
    EXPECT_EQ(w->LabelShowFileSize()->text(), QStringLiteral("Untitled"));
    EXPECT_EQ(w->rowModel()->rowCount(), 0);
    EXPECT_EQ(GlobalMethodes::InfoWindow.size(), 1); // it keeps its place all the same
}

// A FIFO among the files: nothing waits on it. ExifTool would open it and wait for a writer
// that never comes; the window would sit there with "0 Bytes" and keep the quit waiting.
TEST_F(WindowInfoTest, AFifoOpensNoWindowAndLeavesNothingWaitingOnIt)
{
    const QString fifo = dir.filePath(QStringLiteral("pipe.jpg"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    // Should anything open it after all, this writer lets it go again after a while, so the
    // test ends; the time tells.
    bool released = false;
    QTimer releaser;
    releaser.setSingleShot(true);
    QObject::connect(&releaser, &QTimer::timeout, [&] {
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        // Opening the write end without blocking fails as long as no one has the read end open. A
        // valid descriptor therefore proves that something was waiting on the pipe.
        released = fd >= 0;
        if (fd >= 0)
            ::close(fd);
    });
    releaser.start(4000);
    QElapsedTimer clock;
    clock.start();
    WindowInfo* w = GlobalMethodes::OpenInfoWindow(fifo);
    // The limit lies below the releaser's 4000 ms, so a read that only ended because the writer
    // let it go would be noticed.
    EXPECT_LT(clock.elapsed(), 3000);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(messages, QStringList{QStringLiteral("pipe.jpg is not a regular file.")});
    // Work handed to the thread pool must not hang on the pipe either, since it would outlive the
    // call and hold up the end of the program.
    EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(2000));
    EXPECT_FALSE(released); // no one was waiting on the far end
}

TEST_F(WindowInfoTest, MissingExifToolShowsNoEmptyWindow)
{
    // An empty path makes ExifTool count as missing.
    ToolLocator::setPath(Tool::ExifTool, QString());
    WindowInfo* w = GlobalMethodes::OpenInfoWindow(taggedJpeg(QStringLiteral("a.jpg")));
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(messages.isEmpty()); // the locator tells the user, once per run
}

TEST_F(WindowInfoTest, SearchFieldNarrowsAndClearingRestores)
{
    WindowInfo* w = GlobalMethodes::OpenInfoWindow(taggedJpeg(QStringLiteral("s.jpg")));
    const qsizetype all = w->rowModel()->rowCount();
    // A single character matches nothing, so the list is empty until a second one is typed.
    w->SearchField1()->setText(QStringLiteral("G"));
    EXPECT_EQ(w->rowModel()->rowCount(), 0);
    w->SearchField1()->setText(QStringLiteral("gps lat"));
    QStringList shown = rowTexts(w->NodesDisplayed);
    ASSERT_FALSE(shown.isEmpty());
    for (const ExifDataNodesPtr& row : std::as_const(w->NodesDisplayed)) {
        if (!row->isTitle) {
            EXPECT_TRUE(row->Data.startsWith(QStringLiteral("GPS Latitude")));
            EXPECT_EQ(w->Nodes.at(row->ID)->Data, row->Data); // leads back to its row
        }
    }
    EXPECT_EQ(w->rowModel()->rowCount(), w->NodesDisplayed.size());
    w->SearchField1()->clear();
    // Not necessarily equal: the first display shows every row, while a search with empty text
    // leaves out headings that have no tags.
    EXPECT_LE(w->rowModel()->rowCount(), all);
    EXPECT_GT(w->rowModel()->rowCount(), 10);
}

TEST_F(WindowInfoTest, MediaInfoRowsFollowTheSetting)
{
    if (!hasRealMediaInfo())
        GTEST_SKIP() << "mediainfo is not installed";
    for (const bool on : {true, false}) {
        useSettings(0, on);
        WindowInfo* w = GlobalMethodes::OpenInfoWindow(taggedJpeg(QStringLiteral("m%1.jpg").arg(on)));
        QString lastHeading;
        for (const ExifDataNodesPtr& row : std::as_const(w->Nodes)) {
            if (row->isTitle)
                lastHeading = row->Data;
        }
        // MediaInfo's sections come after all of ExifTool's, so the last heading alone tells
        // whether they are there.
        EXPECT_EQ(lastHeading.endsWith(QStringLiteral(" (MEDIAINFO)")), on) << lastHeading.toStdString();
    }
}

struct AppearanceCase
{
    int mode;
    QColor column;
    bool darkWindow;
};

TEST_F(WindowInfoTest, AppearanceFromTheSettingsWhenOpened)
{
    const AppearanceCase cases[] = {{1, QColor(32, 28, 34), true}, {0, QColor(255, 255, 255), false}};
    for (const AppearanceCase& c : cases) {
        useSettings(c.mode, false);
        WindowInfo* w = GlobalMethodes::OpenInfoWindow(taggedJpeg(QStringLiteral("ap%1.jpg").arg(c.mode)));
        ASSERT_TRUE(waitFor([w] { return w->thumbnailReady(); }));
        // The column paints its own background, so it is checked by a pixel and the window by its
        // palette. Lightness runs from 0 to 255, and 128 divides dark from light.
        EXPECT_EQ(pixel(w->Canvas1(), QPoint(5, 600)), c.column) << "mode " << c.mode;
        EXPECT_EQ(w->palette().color(QPalette::Window).lightness() < 128, c.darkWindow) << "mode " << c.mode;
        // Pictures are only saved when a folder for them was named; an ordinary run skips this.
        if (!screenshotFolder().isEmpty()) {
            const QString look = c.mode == 1 ? QStringLiteral("dark") : QStringLiteral("light");
            // The map's centring is animated.
            saveScreenshot(w, QStringLiteral("info-window-%1").arg(look), 1500);
            w->SearchField1()->setText(QStringLiteral("gps"));
            // The list lays out its new rows from the event loop.
            saveScreenshot(w, QStringLiteral("info-window-%1-search").arg(look), 50);
        }
    }
    // Following the desktop: the window keeps the application's palette.
    useSettings(2, false);
    WindowInfo* w = GlobalMethodes::OpenInfoWindow(taggedJpeg(QStringLiteral("ap2.jpg")));
    EXPECT_EQ(w->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));
    // Following the desktop means that no appearance of its own is set on the window. The painted
    // column still has to pick its colour, and takes it from the desktop's preference.
    EXPECT_FALSE(interfaceKit::appearance(w).has_value());
    EXPECT_EQ(pixel(w->Canvas1(), QPoint(5, 600)),
              interfaceKit::systemPrefersDark() ? QColor(32, 28, 34) : QColor(255, 255, 255));
    EXPECT_TRUE(interfaceKit::styleMask(w) & interfaceKit::FullSizeContentViewMask);
    EXPECT_TRUE(interfaceKit::titlebarAppearsTransparent(w));
}

TEST_F(WindowInfoTest, RightColumnFollowsTheRightEdgeAndTheListGrows)
{
    WindowInfo* w = GlobalMethodes::OpenInfoWindow(taggedJpeg(QStringLiteral("r.jpg")));
    const QRect search = w->SearchField1()->geometry();
    const QRect picture = w->CanvasThumbnail()->geometry();
    const QRect map = w->mapPane()->geometry();
    const QRect list = w->cocoaListbox()->geometry();
    const QRect column = w->Canvas1()->geometry();
    // These numbers fix the layout at the opening size, and the checks after the resize are all
    // relative to them.
    EXPECT_EQ(search, QRect(784, 8, 240, 22));
    EXPECT_EQ(picture, QRect(761, 69, 256, 256));
    EXPECT_EQ(map, QRect(744, 394, 300, 300));
    EXPECT_EQ(list, QRect(0, 42, 745, 672));

    // With 100 pixels more width and 50 more height, everything in the right column moves 100 to
    // the right. Only the list takes up the extra width, and the list and the column take up the
    // extra height.
    w->resize(w->width() + 100, w->height() + 50);
    QApplication::processEvents();
    EXPECT_EQ(w->SearchField1()->geometry(), search.translated(100, 0));
    EXPECT_EQ(w->CanvasThumbnail()->geometry(), picture.translated(100, 0));
    // The picture ends at 69 + 256 = 325, and the name stays two pixels below it however tall the
    // window gets.
    EXPECT_EQ(w->LabelShowFilename()->geometry().top(), 327);
    EXPECT_EQ(w->mapPane()->geometry(), map.translated(100, 0));
    EXPECT_EQ(w->cocoaListbox()->geometry(), list.adjusted(0, 0, 100, 50));
    EXPECT_EQ(w->Canvas1()->geometry(), column.translated(100, 0).adjusted(0, 0, 0, 50));

    // A request below the minimum is raised to it, so the fixed parts cannot be pushed over each
    // other.
    w->resize(100, 100);
    EXPECT_EQ(w->size(), WindowInfoLayout::MinimumSize);
}

TEST_F(WindowInfoTest, ClosingRemovesOnlyAnImportedPictureAndKeepsTheWindow)
{
    const QString temp = KnownFolders::privateTemporaryPath();
    ASSERT_FALSE(temp.isEmpty());
    const QString imported = makeImage(QDir(temp).filePath(QStringLiteral("IMG_0001.jpg")));
    // This note is what marks a file as imported. The nested picture lies under the same temporary
    // folder but is never noted, so closing its window must leave it on disk.
    GlobalMethodes::noteTemporaryImageFile(imported); // as the Photos import does
    const QString nested = makeImage(QDir(temp).filePath(QStringLiteral("sub/IMG_0002.jpg")));
    const QString own = taggedJpeg(QStringLiteral("mine.jpg"));

    struct Case
    {
        QString path;
        bool isActive;
    };
    const Case cases[] = {{imported, true}, {nested, false}, {own, false}};
    for (const Case& c : cases) {
        WindowInfo* w = GlobalMethodes::OpenInfoWindow(c.path);
        ASSERT_TRUE(w->isVisible()) << c.path.toStdString();
        // The window holds the path in activeFile only for an imported picture, and that is the
        // one removed on closing.
        EXPECT_EQ(w->activeFile, c.isActive ? c.path : QString());
        w->close();
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(QFile::exists(c.path), !c.isActive) << c.path.toStdString();
    }
    // Closed windows keep their places and their rows.
    ASSERT_EQ(GlobalMethodes::InfoWindow.size(), 3);
    for (const QPointer<WindowInfo>& w : std::as_const(GlobalMethodes::InfoWindow)) {
        ASSERT_FALSE(w.isNull());
        EXPECT_FALSE(w->Nodes.isEmpty());
    }
}

TEST_F(WindowInfoTest, EachFileGetsItsOwnWindowInOrder)
{
    const QStringList files = {taggedJpeg(QStringLiteral("1.jpg")), makeImage(dir.filePath(QStringLiteral("2.png"))),
                               taggedJpeg(QStringLiteral("3.jpg"))};
    for (const QString& f : files)
        GlobalMethodes::OpenInfoWindow(f);
    ASSERT_EQ(GlobalMethodes::InfoWindow.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(GlobalMethodes::InfoWindow[i]->sourceFileString, files[i]);
        EXPECT_EQ(GlobalMethodes::InfoWindow[i]->LabelShowFilename()->text(), QFileInfo(files[i]).fileName());
    }
    // Closes the middle window, where a mix-up with either neighbour would show.
    GlobalMethodes::InfoWindow[1]->close();
    EXPECT_TRUE(GlobalMethodes::InfoWindow[0]->isVisible());
    EXPECT_TRUE(GlobalMethodes::InfoWindow[2]->isVisible());
    // A PNG without position shows the placeholder.
    EXPECT_EQ(GlobalMethodes::InfoWindow[1]->PagePanelMAPVIEW()->currentIndex(), 0);
}

TEST_F(WindowInfoTest, EveryControlHasAnAccessibleName)
{
    // No file is opened here: the names have to be there from construction.
    WindowInfo w;
    for (QWidget* c : std::initializer_list<QWidget*>{w.cocoaListbox(), w.SearchField1(), w.Canvas1(),
                                                     w.CanvasThumbnail(), w.LabelShowFilename(),
                                                     w.LabelShowFileSize()}) {
        // A label without a name of its own is announced by its text, so the text counts for
        // labels. Any other control needs an explicit name.
        const QString name = c->accessibleName().isEmpty() && qobject_cast<QLabel*>(c)
                                 ? qobject_cast<QLabel*>(c)->text()
                                 : c->accessibleName();
        EXPECT_FALSE(name.isEmpty()) << c->objectName().toStdString();
    }
}

struct FitCase
{
    QSize picture;
    QRectF drawn;
};

TEST(ThumbnailFit, LongerSideIs256AndCentred)
{
    // For 4000 x 3000 the factor is 256 / 4000, which gives a height of 192 and (256 - 192) / 2 =
    // 32 free pixels above. For 64 x 32 the factor is 4, giving 256 x 128 with 64 above. An empty
    // picture gives an empty rectangle, so no side is divided by zero.
    const FitCase cases[] = {
        {QSize(4000, 3000), QRectF(0, 32, 256, 192)},
        {QSize(3000, 4000), QRectF(32, 0, 192, 256)},
        {QSize(1024, 1024), QRectF(0, 0, 256, 256)},
        {QSize(64, 32), QRectF(0, 64, 256, 128)}, // small pictures are enlarged
        {QSize(0, 0), QRectF()},
    };
    for (const FitCase& c : cases)
        EXPECT_EQ(WindowInfoLayout::thumbnailRect(c.picture, QSize(256, 256)), c.drawn)
            << c.picture.width() << "x" << c.picture.height();
}

} // namespace

// Runs once with a position and once without, because the map pane shows a different page in each
// case and so offers different stops for the Tab key.
TEST_F(WindowInfoTest, TabWalksTheWindowWithoutATrapWithAndWithoutAPosition)
{
    const QString placed = taggedJpeg(QStringLiteral("placed.jpg"));
    const QString plain = makeImage(dir.filePath(QStringLiteral("plain.jpg")));
    for (const QString& path : {placed, plain}) {
        WindowInfo* w = GlobalMethodes::OpenInfoWindow(path);
        ASSERT_NE(w, nullptr);
        // Walks forwards and backwards from the search field. An empty text means no problems, and
        // comparing texts puts any that are found into the failure output.
        EXPECT_EQ(TabWalk::lines(TabWalk::problemsBothWays(w->SearchField1(), {w->SearchField1(), w->cocoaListbox()})),
                  "")
            << path.toStdString();
    }
}

// "<b>" and "<!--" in a file's name are part of the name, not markup.
TEST_F(WindowInfoTest, TheFileNameIsShownAsWritten)
{
    const QString path = taggedJpeg(QStringLiteral("<b>Nora <!-- at sea.jpg"));
    WindowInfo* w = GlobalMethodes::OpenInfoWindow(path);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->LabelShowFilename()->text(), QStringLiteral("<b>Nora <!-- at sea.jpg"));
    // A label by default guesses from its content whether it is rich text, and text() returns the
    // same string either way. So the display needs a check of its own.
    EXPECT_TRUE(showsTextAsWritten(w->LabelShowFilename()));
}
