/*
 * Runs the photo import through the real main window and then tests the desktop picker on its own.
 * In the window tests a fake picker stores the callback it is given; the test calls it with fake
 * results and later delivers a file or an error for each, in the order it likes. The window moves
 * delivered files into the private temporary folder, and its timer hands them over as one batch,
 * which the base fixture records. The picker tests at the end use the real picker window with
 * pictures made in a temporary folder.
 */
#include "MainWindowFixture.h"

#include "main_window/ModePages.h"
#include "main_window/PHPickerViewController.h"
#include "platform/PhotosPicker.h"
#include "platform/KnownFolders.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include "platform/PhotosPickerWindow.h"
#include "platform/ThumbnailBrowser.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace {

// A picked item: offers fixed types and delivers whatever the test says, when it says so.
class FakeResult : public PhotosPickerResult
{
public:
    explicit FakeResult(QStringList types) : m_types(std::move(types)) {}
    QStringList registeredTypeIdentifiers() const override { return m_types; }
    // Nothing is delivered here; the completion is kept until the test calls deliver, which is how
    // late and reordered arrivals are made. There is room for one completion, so a second request
    // before delivery replaces the first.
    void loadFileRepresentation(const QString& type, Completion completion) override
    {
        requested << type;
        m_completion = std::move(completion);
    }
    void deliver(const QString& file, const QString& error = {})
    {
        ASSERT_TRUE(m_completion) << "nothing was requested";
        // The member is emptied before the call, so one request can be answered once only, and the
        // completion may itself ask for another file. The explicit nullptr is needed because a
        // moved-from callable need not test as empty.
        auto c = std::move(m_completion);
        m_completion = nullptr;
        c(file, error);
    }
    QStringList requested;

private:
    QStringList m_types;
    Completion m_completion;
};

// What the fake pickers were asked to do. The test and each fake hold it through a shared pointer,
// so it stays readable whether or not the window has let its picker go.
struct PickerLog
{
    int presented = 0;
    int dismissed = 0;
    PhotosPickerConfiguration configuration;
    PhotosPicker::Finished finished;
};

class FakePicker : public PhotosPicker
{
public:
    explicit FakePicker(std::shared_ptr<PickerLog> log) : m_log(std::move(log)) {}
    // Opens nothing on screen. Each call overwrites the stored callback, so pick() answers the
    // picker opened last.
    void present(QWidget*, const PhotosPickerConfiguration& configuration, Finished finished) override
    {
        ++m_log->presented;
        m_log->configuration = configuration;
        m_log->finished = std::move(finished);
    }
    void dismiss() override { ++m_log->dismissed; }

private:
    std::shared_ptr<PickerLog> m_log;
};

class PhotosImportWindowTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Files left by an earlier test would occupy names, and the tests expect exact ones such
        // as "b.png" without a number added.
        QDir(KnownFolders::privateTemporaryPath()).removeRecursively();
        temporary = KnownFolders::privateTemporaryPath();
        ASSERT_FALSE(temporary.isEmpty());
        log = std::make_shared<PickerLog>();
        // The factory reads the log through the fixture when a picker is created, so it has to be
        // taken out again before the fixture is gone.
        PhotosPicker::setFactory([this] { return std::make_unique<FakePicker>(log); });
    }
    void TearDown() override
    {
        PhotosPicker::setFactory({});
        MainWindowTest::TearDown();
    }

    // Opens the picker through the drawn button, as the user does.
    void openPicker()
    {
        // Pointer movement and press go to the same point of the drop zone. The stored callback
        // then shows that the press got as far as presenting a picker.
        window->CanvasDropTargetFile_MouseMove(400, 260);
        window->CanvasDropTargetFile_MouseDown(400, 260);
        ASSERT_TRUE(log->finished);
    }

    std::shared_ptr<FakeResult> result(const QStringList& types)
    {
        auto r = std::make_shared<FakeResult>(types);
        return r;
    }

    // A delivered file: a copy the picker made, in a folder of its own.
    QString delivered(const QString& name, const QByteArray& content = "pixels")
    {
        // Each file gets its own numbered folder, so two deliveries named IMG_0001.HEIC can exist
        // side by side, one in "1" and one in "2".
        const QString folder = staging.filePath(QString::number(++counter));
        QDir().mkpath(folder);
        QFile f(folder + QLatin1Char('/') + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        return f.fileName();
    }

    void pick(const QList<std::shared_ptr<FakeResult>>& results)
    {
        // The pointers are converted one by one, since a list of pointers to the fake class is not
        // itself a list of pointers to the base class.
        PhotosPickerResults list;
        for (const auto& r : results)
            list << r;
        log->finished(list);
    }

    // At least one firing of the 250 ms timer.
    void waitForTimer() { QTest::qWait(320); }
    // Busy machines fire timers late: wait for the hand-over itself.
    bool waitForBatches(int count) { return QTest::qWaitFor([&] { return batches.size() >= count; }, 5000); }

    std::shared_ptr<PickerLog> log;
    QTemporaryDir staging;
    QString temporary;
    int counter = 0;
};

const QString heic = QStringLiteral("public.heic");
const QString jpeg = QStringLiteral("public.jpeg");
const QString png = QStringLiteral("public.png");

TEST_F(PhotosImportWindowTest, PickerIsShownAsAnImagesOnlyPopoverWithoutLimit)
{
    openPicker();
    EXPECT_EQ(log->presented, 1);
    EXPECT_TRUE(log->configuration.imagesOnly);
    EXPECT_EQ(log->configuration.selectionLimit, 0);
    EXPECT_EQ(log->configuration.disabledCapabilities, 8);
    EXPECT_EQ(log->configuration.preferredAssetRepresentationMode, 2);
    ASSERT_NE(window->Picker(), nullptr);
    EXPECT_EQ(window->Picker()->popoverWidth(), 600);
    EXPECT_EQ(window->Picker()->popoverHeight(), 800);
    EXPECT_EQ(window->Picker()->ParentWindow(), window.get());
    // The flag must be down once the picker is up, although the pointer was last moved to the
    // button's place.
    EXPECT_FALSE(window->OverAAddPhotoLibrary);
}

TEST_F(PhotosImportWindowTest, CancelStartsNothing)
{
    openPicker();
    pick({});
    EXPECT_EQ(log->dismissed, 1);
    EXPECT_FALSE(window->TimerRepresentationFilesCountChecker()->isActive());
    // Waits longer than one timer period, so a timer running by mistake would have had time to
    // hand something over.
    waitForTimer();
    EXPECT_TRUE(batches.isEmpty());
}

TEST_F(PhotosImportWindowTest, UnsupportedItemIsLeftOutAndTheOthersGoInTheModeShownAtHandOver)
{
    openPicker();
    auto a = result({jpeg});
    auto movie = result({QStringLiteral("public.movie")});
    auto b = result({png});
    pick({a, movie, b});
    // Two of the three items offer a usable type. The movie is not counted and, as the next check
    // shows, not even loaded; counting it would leave the timer waiting for a file that never
    // comes.
    EXPECT_EQ(window->RepresentationFilesCount(), 2);
    EXPECT_TRUE(movie->requested.isEmpty());
    EXPECT_TRUE(window->TimerRepresentationFilesCountChecker()->isActive());

    b->deliver(delivered(QStringLiteral("b.png")));
    // With one file of two the timer fires and goes on waiting.
    waitForTimer();
    EXPECT_TRUE(batches.isEmpty());
    // The mode changes while the files arrive: the mode at hand-over counts.
    window->MyNSToolbarItemMBS_Event_Action(QStringLiteral("Info"));
    a->deliver(delivered(QStringLiteral("a.jpg")));
    ASSERT_TRUE(waitForBatches(1));
    ASSERT_EQ(batches.size(), 1);
    EXPECT_EQ(batches[0].page, ModePages::Information);
    // Arrival order, inside the private temporary folder.
    EXPECT_EQ(batches[0].items, (QStringList{temporary + QStringLiteral("/b.png"), temporary + QStringLiteral("/a.jpg")}));
    for (const QString& f : batches[0].items)
        EXPECT_TRUE(KnownFolders::liesDirectlyInPrivateTemporary(f)) << f.toStdString();
    EXPECT_FALSE(window->TimerRepresentationFilesCountChecker()->isActive());
    // A further period shows that the same files are not handed over a second time.
    waitForTimer();
    EXPECT_EQ(batches.size(), 1);
}

TEST_F(PhotosImportWindowTest, HeicIsPreferredOverJpeg)
{
    openPicker();
    // HEIC is offered last here, so taking the first usable type would ask for the JPEG. Comparing
    // the whole list also shows that one request is made and not one for each type.
    auto r = result({jpeg, QStringLiteral("public.image"), heic});
    pick({r});
    EXPECT_EQ(r->requested, QStringList{heic});
}

TEST_F(PhotosImportWindowTest, SameNamedItemsKeepBothFiles)
{
    openPicker();
    auto a = result({heic});
    auto b = result({heic});
    pick({a, b});
    // Both arrive under one name. Different destinations alone would not prove that nothing was
    // overwritten, so the contents are read back as well; hand-over follows arrival, which makes
    // files[0] the one holding "first".
    a->deliver(delivered(QStringLiteral("IMG_0001.HEIC"), "first"));
    b->deliver(delivered(QStringLiteral("IMG_0001.HEIC"), "second"));
    ASSERT_TRUE(waitForBatches(1));
    ASSERT_EQ(batches.size(), 1);
    const QStringList files = batches[0].items;
    ASSERT_EQ(files.size(), 2);
    EXPECT_NE(files[0], files[1]);
    QFile first(files[0]), second(files[1]);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), QByteArray("first"));
    EXPECT_EQ(second.readAll(), QByteArray("second"));
}

TEST_F(PhotosImportWindowTest, FailedDeliveryIsReportedAndTheRestIsHandedOn)
{
    openPicker();
    auto a = result({jpeg});
    auto b = result({jpeg});
    auto c = result({jpeg});
    pick({a, b, c});
    a->deliver(delivered(QStringLiteral("a.jpg")));
    b->deliver(QString(), QStringLiteral("The item could not be loaded."));
    // Checked straight after the delivery: the picker's own text reaches the user at once, without
    // waiting for the timer or for the third item.
    EXPECT_EQ(messages, QStringList{QStringLiteral("The item could not be loaded.")});
    c->deliver(delivered(QStringLiteral("c.jpg")));
    ASSERT_TRUE(waitForBatches(1));
    ASSERT_EQ(batches.size(), 1);
    // The failure lowers the expected number from three to two, so the two good files complete the
    // picking.
    EXPECT_EQ(batches[0].items.size(), 2);
}

TEST_F(PhotosImportWindowTest, WhenEveryDeliveryFailsNothingIsHandedOnAndTheTimerStops)
{
    openPicker();
    auto a = result({jpeg});
    auto b = result({png});
    pick({a, b});
    a->deliver(QString(), QStringLiteral("gone"));
    // An empty path counts as a failure even when no error text comes with it.
    b->deliver(QString());
    waitForTimer();
    EXPECT_TRUE(batches.isEmpty());
    // Both failures bring the expected number to 0, which has to stop the timer; otherwise it
    // would fire on with nothing left to arrive.
    EXPECT_FALSE(window->TimerRepresentationFilesCountChecker()->isActive());
}

TEST_F(PhotosImportWindowTest, FailedMoveIsNoticedAndTheFileLeftOut)
{
    // The move reports success but leaves the file where it was. The window must therefore look
    // for the moved file itself; relying on the return value would hand over a path that does not
    // exist. The fixture's TearDown puts the service back.
    MainWindowServices::current().moveFile = [](const QString&, const QString&, bool, bool) {
        return true;
    }; // moves nothing
    openPicker();
    auto a = result({jpeg});
    pick({a});
    a->deliver(delivered(QStringLiteral("lost.jpg")));
    // The message names the file without its folder.
    EXPECT_EQ(messages, QStringList{QStringLiteral("Could not import lost.jpg")});
    waitForTimer();
    EXPECT_TRUE(batches.isEmpty());
    EXPECT_FALSE(window->TimerRepresentationFilesCountChecker()->isActive());
}

TEST_F(PhotosImportWindowTest, LateFilesOfAnEarlierPickingDoNotJoinTheNewList)
{
    openPicker();
    auto old1 = result({jpeg});
    auto old2 = result({jpeg});
    pick({old1, old2});
    // One of two has arrived, so the first picking is still open when the picker is shown again.
    old1->deliver(delivered(QStringLiteral("old1.jpg")));

    openPicker();
    auto fresh = result({png});
    pick({fresh});
    // The new picking also waits for exactly one file. If this late one were counted, the batch
    // would go out at the next firing with the wrong picture in it.
    old2->deliver(delivered(QStringLiteral("old2.jpg")));
    waitForTimer();
    EXPECT_TRUE(batches.isEmpty());
    fresh->deliver(delivered(QStringLiteral("new.png")));
    ASSERT_TRUE(waitForBatches(1));
    ASSERT_EQ(batches.size(), 1);
    EXPECT_EQ(batches[0].items, QStringList{temporary + QStringLiteral("/new.png")});

    // A later picking that requests nothing leaves no timer running.
    openPicker();
    auto first = result({jpeg});
    pick({first});
    openPicker();
    pick({});
    // The picking before it was still waiting for its file, so its timer was running. The empty
    // one has to stop that timer at once, which is why nothing is waited for here.
    EXPECT_FALSE(window->TimerRepresentationFilesCountChecker()->isActive());
}

TEST_F(PhotosImportWindowTest, MovedFilesKeepTheirDates)
{
    openPicker();
    auto a = result({jpeg});
    pick({a});
    const QString file = delivered(QStringLiteral("dated.jpg"));
    const QDateTime when = QDateTime::fromString(QStringLiteral("2019-05-04T03:02:01"), Qt::ISODate);
    {
        // The inner block closes the file before it is delivered, so no open handle is in the way
        // when the window moves it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    }
    a->deliver(file);
    ASSERT_TRUE(waitForBatches(1));
    ASSERT_EQ(batches.size(), 1);
    EXPECT_EQ(QFileInfo(batches[0].items[0]).lastModified(), when);
    // The delivered file is moved and not copied: nothing stays in the folder it came from.
    EXPECT_FALSE(QFileInfo::exists(file));
}

// The stand-in picker of the desktop: a picture dialog whose deliveries are copies.
TEST(PhotosPickerStandIn, TypesComeFromTheFileContent)
{
    QTemporaryDir dir;
    struct Case { const char* name; const char* type; };
    const Case cases[] = {{"a.jpg", "public.jpeg"}, {"b.png", "public.png"}, {"c.tif", "public.tiff"},
                          {"d.bmp", "com.microsoft.bmp"}};
    for (const Case& c : cases) {
        const QString path = TestSupport::makeImage(dir.filePath(QLatin1String(c.name)));
        const QStringList types = typeIdentifiersForFile(path);
        EXPECT_EQ(PhotosImport::preferredType(types), QLatin1String(c.type)) << c.name;
        // The general type is offered beside the exact one. It is not in the preference list, so
        // it does not affect the choice checked above.
        EXPECT_TRUE(types.contains(QStringLiteral("public.image")));
    }
    // A PNG named like a JPEG is offered as what it is.
    const QString disguised = TestSupport::makeImage(dir.filePath(QStringLiteral("f.png")));
    // Renaming leaves the content as it is, so content and extension now disagree.
    QFile::rename(disguised, dir.filePath(QStringLiteral("f.jpg")));
    EXPECT_EQ(PhotosImport::preferredType(typeIdentifiersForFile(dir.filePath(QStringLiteral("f.jpg")))), png);
    // A raw file reads as TIFF; its name says which raw type it is.
    const QString dng = TestSupport::makeImage(dir.filePath(QStringLiteral("g.tif")));
    QFile::rename(dng, dir.filePath(QStringLiteral("g.DNG")));
    EXPECT_EQ(PhotosImport::preferredType(typeIdentifiersForFile(dir.filePath(QStringLiteral("g.DNG")))),
              QStringLiteral("com.adobe.raw-image"));
    // Not a picture at all.
    QFile text(dir.filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("hello");
    text.close();
    EXPECT_TRUE(typeIdentifiersForFile(text.fileName()).isEmpty());
}

// The stand-in picker's copy on a full temporary folder (a size limit stops the write as a full
// disk does): nothing is delivered, the user learns why, and no part of a copy stays behind.
TEST(PhotosPickerStandIn, ACopyThatCannotBeWrittenSaysWhyAndLeavesNothing)
{
    QTemporaryDir dir;
    const QString original = TestSupport::makeImage(dir.filePath(QStringLiteral("pic.png")));
    const qint64 size = QFileInfo(original).size();
    // Makes the three limits below differ from each other and lie under the size of the picture,
    // so that each of them cuts the copy short.
    ASSERT_GT(size, 100);
    std::unique_ptr<PhotosPicker> picker = PhotosPicker::create();
    PhotosPickerResults results;
    picker->present(nullptr, PhotosPickerConfiguration{}, [&](const PhotosPickerResults& r) { results = r; });
    // present does not return the window it opens, so it is looked up among the top-level widgets.
    // The visibility check passes over windows that are closed but not yet deleted.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* p = qobject_cast<PhotosPickerWindow*>(w); p && p->isVisible()) {
            p->setFolder(dir.path());
            p->selectFiles({original});
            p->add();
        }
    }
    ASSERT_EQ(results.size(), 1);
    const QString pickerFolder = KnownFolders::privateTemporaryPath() + QStringLiteral("/.picker");

    // The copy fails at the first byte, part of the way through, and with just the last byte
    // missing.
    for (const qint64 limit : {qint64(0), qint64(100), size - 1}) {
        SCOPED_TRACE(limit);
        // Starts with a text, so the check for an empty path below can succeed only if the handler
        // ran and set it.
        QString file = QStringLiteral("(none)"), error;
        bool delivered = false;
        TestSupport::underFileSizeLimit(limit, [&] {
            results[0]->loadFileRepresentation(png, [&](const QString& f, const QString& e) {
                file = f;
                error = e;
                delivered = true;
            });
            // The wait belongs inside the limit: the copy may be written after
            // loadFileRepresentation has returned, and would then succeed if the limit were
            // already lifted.
            ASSERT_TRUE(QTest::qWaitFor([&] { return delivered; }, 5000));
        });
        EXPECT_TRUE(file.isEmpty());
        EXPECT_EQ(error, QStringLiteral("The picture \"pic.png\" could not be prepared.\n\nFile too large."));
        // Hidden entries are listed too, so a partly written file with a leading dot would be
        // found.
        EXPECT_TRUE(QDir(pickerFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    }
}

TEST(PhotosPickerStandIn, DeliversACopyAndLeavesTheOriginal)
{
    QTemporaryDir dir;
    const QString original = TestSupport::makeImage(dir.filePath(QStringLiteral("pic.png")));
    QDir().mkpath(KnownFolders::pictures()); // the main window makes sure of it when it opens
    std::unique_ptr<PhotosPicker> picker = PhotosPicker::create();
    PhotosPickerResults results;
    bool finished = false;
    picker->present(nullptr, PhotosPickerConfiguration{}, [&](const PhotosPickerResults& r) {
        results = r;
        finished = true;
    });
    PhotosPickerWindow* grid = nullptr;
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (QWidget* w : tops) {
        if (auto* p = qobject_cast<PhotosPickerWindow*>(w); p && p->isVisible())
            grid = p;
    }
    ASSERT_NE(grid, nullptr);
    // Canonical paths remove differences that come from symbolic links. They are empty for a
    // folder that does not exist, which is one reason the pictures folder is created first.
    EXPECT_EQ(QDir(grid->folder()).canonicalPath(), QDir(KnownFolders::pictures()).canonicalPath());
    EXPECT_EQ(grid->browser()->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_TRUE(pickerNameFilters().contains(QStringLiteral("*.heic")));
    grid->setFolder(dir.path());
    grid->selectFiles({original});
    grid->add();
    // The callback has run by the time add() returns, so no event loop is needed here, unlike for
    // the file deliveries below.
    ASSERT_TRUE(finished);
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(PhotosImport::preferredType(results[0]->registeredTypeIdentifiers()), png);

    QString deliveredFile, error;
    bool delivered = false;
    QByteArray content;
    results[0]->loadFileRepresentation(png, [&](const QString& f, const QString& e) {
        deliveredFile = f;
        error = e;
        delivered = true;
        // The copy is read inside the handler, the last moment at which it is sure to exist.
        QFile copy(f);
        if (copy.open(QIODevice::ReadOnly))
            content = copy.readAll();
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return delivered; }, 5000));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_NE(deliveredFile, original);
    QFile orig(original);
    ASSERT_TRUE(orig.open(QIODevice::ReadOnly));
    EXPECT_EQ(content, orig.readAll());
    EXPECT_FALSE(QFileInfo::exists(deliveredFile)); // gone once the handler returned

    bool refused = false;
    // The picture is a PNG and does not offer HEIC. The request is answered all the same, with an
    // empty path and a reason; a caller left without an answer would wait for ever.
    results[0]->loadFileRepresentation(heic, [&](const QString& f, const QString& e) {
        refused = f.isEmpty() && !e.isEmpty();
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return refused; }, 2000));

    // Cancelling gives an empty list.
    bool cancelled = false;
    // The same picker is shown a second time. An empty list is how the caller learns that the user
    // cancelled, so the callback must run in this case too.
    picker->present(nullptr, PhotosPickerConfiguration{}, [&](const PhotosPickerResults& r) { cancelled = r.isEmpty(); });
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* p = qobject_cast<PhotosPickerWindow*>(w); p && p->isVisible())
            p->cancel();
    }
    EXPECT_TRUE(cancelled);
}

} // namespace
