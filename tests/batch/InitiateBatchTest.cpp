// The batch driver: folder expansion, the two questions, the progress sheet's lines and bar,
// the end of a batch, the per-batch state, one batch at a time and errors caught per file.
#include "app/GlobalMethodes.h"
#include "app/GlobalProperties.h"
#include "app/Settings.h"
#include "batch/AddFiles.h"
#include "batch/BatchDialogs.h"
#include "batch/BatchHandlers.h"
#include "batch/BatchPlan.h"
#include "batch/InitiateBatch.h"
#include "batch/MainWindowOptions.h"
#include "batch/WindowProgress.h"
#include "batch/WriterBatch.h"
#include "batch/WriterHooks.h"
#include "info/WindowInfo.h"
#include "info/WindowInfoSingleView.h"
#include "support/Screenshots.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// ASSERT_TRUE leaves just this helper on failure, so a caller carries on with its next line.
// WriteOnly truncates an existing file, which lets a later round create the same name again, and
// the QFile destructor closes it. The one-byte default is enough because the recording handlers
// never open the file.
void touch(const QString& path, const QByteArray& content = "x")
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// What the sheet and the module state showed when a file was handed on.
struct Handed
{
    QString what;
    QString file;
    QString label;
    // The -1 defaults mean that no sheet existed at the moment of recording. They stay distinct
    // from a busy bar, whose range reads 0 to 0.
    int barMinimum = -1;
    int barMaximum = -1;
    int barValue = -1;
    bool closeShown = false;
    bool showInFinder = false;
    // Filled only while a writer call is being recorded. Entries from the editor and information
    // handlers leave it null.
    QString askedFolder;
};

// The batch reaches its writers, windows, questions and options through replaceable hooks, and
// this fixture fills them with lambdas that log into `handed`. A test sets `options` and the
// answers, runs InitiateBatch and compares the log. The hooks outlive a single test and capture
// `this`, so TearDown has to take them out again.
class InitiateBatchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Module state survives from one test to the next within the process, so it is reset
        // before anything else is set up, and once more in TearDown.
        GlobalMethodes::resetModuleState();
        GlobalProperties::sourceFile.clear();
        mainWindow.resize(738, 500);
        mainWindow.show();
        // The lambda returns a copy of `options` on each call. A change a test makes in the middle
        // of a batch is therefore seen the next time the batch asks, which
        // ThePageIsReadAnewForEveryFile depends on.
        MainWindowOptions::setSource([this] { return options; });
        MainWindowOptions::WindowHooks hooks;
        // Flips both flags together, because they stand for two exclusive radio buttons. The
        // change lands in the fixture's `options`, so it is still there when a later batch reads
        // them.
        hooks.chooseOpenOneWindow = [this] {
            options.RadioButtonOpenOneWindow = true;
            options.RadioButtonOpenSeperateWindows = false;
        };
        hooks.sheetParent = [this] { return &mainWindow; };
        MainWindowOptions::setWindowHooks(hooks);

        // A reference to the active set, so the assignments below replace the handlers in place.
        // Tests that need the real writers or windows call BatchHandlers::reset() to drop these
        // again.
        BatchHandlers& h = BatchHandlers::current();
        // The source path is joined to the name of the call, so a comparison of `whats()` also
        // proves which source file reached the writer.
        h.copyAll = [this](WriterBatch& batch, const QString& source, const QString& file) {
            return recordWrite(QStringLiteral("copy ") + source, file, batch);
        };
        h.removeAll = [this](WriterBatch& batch, const QString& file) {
            return recordWrite(QStringLiteral("remove"), file, batch);
        };
        h.changeAll = [this](WriterBatch& batch, const QString& file) {
            return recordWrite(QStringLiteral("change"), file, batch);
        };
        h.addMetadataBatch = [this](WriterBatch& batch, const QString& file) {
            return recordWrite(QStringLiteral("add"), file, batch);
        };
        h.openEditorWindow = [this](const QString& file) { record(QStringLiteral("editor window"), file); };
        h.addToEditorSingleView = [this](const QString& file) { record(QStringLiteral("editor single"), file); };
        h.showEditorSingleView = [this] { record(QStringLiteral("show editor single"), QString()); };
        h.openInfoWindow = [this](const QString& file) { record(QStringLiteral("info window"), file); };
        h.addToInfoSingleView = [this](const QString& file) { record(QStringLiteral("info single"), file); };
        h.showInfoSingleView = [this] { record(QStringLiteral("show info single"), QString()); };
        // Each call appends one list to `readAhead`, so the number of entries is the number of
        // calls. The fixture keeps just a weak pointer to the returned handle, which leaves the
        // batch as its owner and makes expired() tell when the batch let go.
        h.readInfoWindowsAhead = [this](const QStringList& files) {
            readAhead << files;
            // The int is never read; the object exists so that its lifetime can be observed.
            std::shared_ptr<void> handle = std::make_shared<int>(0);
            readAheadHandle = handle;
            return handle;
        };

        BatchDialogs& d = BatchDialogs::current();
        // The answer is read through `this` when the question is put, so a test can change
        // `editorAnswer` between two batches without installing a new hook.
        d.askManyEditorWindows = [this] {
            ++editorQuestions;
            return editorAnswer;
        };
        d.askManyInfoWindows = [this] {
            ++infoQuestions;
            return infoAnswer;
        };
        d.chooseFilesAndFolders = [this](const QString& start) {
            chooserStart = start;
            return chooserAnswer;
        };
    }

    // The sheet is closed first so that the deletion this posts is carried out by the flush below
    // it. The hooks follow, since their lambdas point into this fixture and must be gone before it
    // is destroyed.
    void TearDown() override
    {
        if (WindowProgress* sheet = WindowProgress::existingInstance())
            sheet->closeSheet();
        // No event loop runs between tests, so objects waiting on deleteLater() would linger into
        // the next one. Sending the DeferredDelete events by hand destroys them here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        BatchHandlers::reset();
        BatchDialogs::reset();
        MainWindowOptions::setSource({});
        MainWindowOptions::setWindowHooks({});
        WriterHooks::reset();
        Settings::setSource({});
        GlobalMethodes::resetModuleState();
    }

    // Takes its snapshot at the instant of the call, while the sheet still shows the line and bar
    // for this file. Reading them after InitiateBatch returns would show just the final state.
    void record(const QString& what, const QString& file)
    {
        Handed h;
        h.what = what;
        h.file = file;
        if (WindowProgress* sheet = WindowProgress::existingInstance()) {
            h.label = sheet->LabelFileInProgress()->text();
            h.barMinimum = sheet->ProgressBar1()->minimum();
            h.barMaximum = sheet->ProgressBar1()->maximum();
            h.barValue = sheet->ProgressBar1()->value();
            // isHidden() reports the button's own hidden flag. isVisible() would also be false
            // whenever the sheet around it is not on screen, which would blur the two cases.
            h.closeShown = !sheet->ButtonClose()->isHidden();
        }
        h.showInFinder = GlobalMethodes::ShowInFinderWhenFinished;
        if (writerBatch)
            h.askedFolder = writerBatch->TargetFolderForAskingFolder;
        // The entry is stored before onHanded runs, so whatever the callback changes shows up in
        // the next entry at the earliest. A folder answered during file 0 is first seen in
        // `handed[1]`.
        handed << h;
        if (onHanded)
            onHanded(h);
    }

    // A writer call, recorded with the batch it was handed (which onHanded may answer the
    // folder question for, as a writer would); it writes nothing.
    WriteOutcome recordWrite(const QString& what, const QString& file, WriterBatch& batch)
    {
        // The pointer is valid only during this call. It gives record() and onHanded access to the
        // batch, and it is cleared afterwards so that later window entries do not read a batch
        // that is gone.
        writerBatch = &batch;
        record(what, file);
        writerBatch = nullptr;
        // Only the file name is set. The batch counts such an outcome as a success, as the
        // "Succesfully processed" lines in the tests show.
        WriteOutcome outcome;
        outcome.file = file;
        return outcome;
    }

    // Numbers the files from 0, so makeFiles(3) yields photo0.jpg to photo2.jpg in that order, and
    // a count of 0 yields an empty list. Calling it again with the same stem reuses the same
    // paths; a test that must tell two batches apart passes another stem.
    QStringList makeFiles(int count, const QString& stem = QStringLiteral("photo"))
    {
        QStringList files;
        for (int i = 0; i < count; ++i) {
            const QString path = dir.filePath(stem + QString::number(i) + QStringLiteral(".jpg"));
            touch(path);
            files << path;
        }
        return files;
    }

    QStringList whats() const
    {
        QStringList list;
        for (const Handed& h : handed)
            list << h.what;
        return list;
    }
    // Skips entries without a file, which come from the two "show single view" calls, so the
    // result can be compared directly with the list given to the batch.
    QStringList filesHanded() const
    {
        QStringList list;
        for (const Handed& h : handed)
            if (!h.file.isEmpty())
                list << h.file;
        return list;
    }

    // Deleted with its contents when the fixture goes, and a new fixture is built for each test,
    // so files never carry over.
    QTemporaryDir dir;
    QWidget mainWindow;
    MainWindowOptions options;
    QList<Handed> handed;
    // Called at the end of record(), still inside the batch's handler call. Tests use it to act in
    // the middle of a batch, such as changing the page or answering the folder question.
    std::function<void(const Handed&)> onHanded;
    WriterBatch* writerBatch = nullptr; // the batch of the writer call being recorded
    int editorQuestions = 0;
    int infoQuestions = 0;
    ManyEditorWindowsAnswer editorAnswer = ManyEditorWindowsAnswer::Continue;
    bool infoAnswer = true;
    QStringList chooserAnswer;
    QString chooserStart;
    QList<QStringList> readAhead;
    std::weak_ptr<void> readAheadHandle;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Folder expansion

TEST_F(InitiateBatchTest, FoldersAddTheirOwnVisibleFilesOneLevelDeep)
{
    QDir root(dir.path());
    // Builds one folder under the temporary directory and returns its path. Each sub-folder gets
    // an inner.jpg, so an expansion that went a level deeper would produce an extra path and fail
    // the comparison.
    const auto folder = [&](const QString& name, const QStringList& files, const QStringList& subFolders = {}) {
        root.mkpath(name);
        for (const QString& f : files)
            touch(dir.filePath(name + QLatin1Char('/') + f));
        for (const QString& s : subFolders) {
            root.mkpath(name + QLatin1Char('/') + s);
            touch(dir.filePath(name + QLatin1Char('/') + s + QStringLiteral("/inner.jpg")));
        }
        return dir.filePath(name);
    };
    const QString one = folder(QStringLiteral("one"), {QStringLiteral("only.jpg")});
    // The leading dot is what makes an entry hidden on Unix-like systems, so of the two files here
    // only pic.jpg is expected.
    const QString oneAndHidden = folder(QStringLiteral("hidden"), {QStringLiteral("pic.jpg"), QStringLiteral(".DS_Store")});
    const QString two = folder(QStringLiteral("two"), {QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
    const QString withSub = folder(QStringLiteral("sub"), {QStringLiteral("top.jpg")}, {QStringLiteral("deeper")});
    const QString onlyHidden = folder(QStringLiteral("onlyhidden"), {QStringLiteral(".secret.jpg")});
    const QString onlySub = folder(QStringLiteral("onlysub"), {}, {QStringLiteral("deeper")});
    const QString empty = folder(QStringLiteral("empty"), {});
    const QString hiddenFile = dir.filePath(QStringLiteral(".hidden.jpg"));
    touch(hiddenFile);
    const QString plain = dir.filePath(QStringLiteral("plain.jpg"));
    touch(plain);

    // An unsorted listing follows the file system, so the order of a.jpg and b.jpg cannot be
    // written down in advance. The expected value is taken from the same kind of listing: if that
    // gives b.jpg first, so must the expansion.
    const QStringList listedTwo = QDir(two).entryList(QDir::Files, QDir::Unsorted);
    struct Case { const char* name; QStringList items; QStringList expected; };
    const Case cases[] = {
        {"a folder with exactly one file adds it", {one}, {one + QStringLiteral("/only.jpg")}},
        {"one picture and a hidden entry", {oneAndHidden}, {oneAndHidden + QStringLiteral("/pic.jpg")}},
        {"two pictures in listing order", {two}, {two + QLatin1Char('/') + listedTwo.at(0), two + QLatin1Char('/') + listedTwo.at(1)}},
        {"sub-folders are not entered", {withSub}, {withSub + QStringLiteral("/top.jpg")}},
        {"a folder of hidden files adds nothing", {onlyHidden}, {}},
        {"a folder of folders adds nothing", {onlySub}, {}},
        {"an empty folder adds nothing", {empty}, {}},
        {"a hidden file handed over directly stays", {hiddenFile}, {hiddenFile}},
        {"duplicates stay and order is kept", {plain, one, plain}, {plain, one + QStringLiteral("/only.jpg"), plain}},
        {"nothing handed over", {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BatchPlan::expandItems(c.items), c.expected) << c.name;
}

// ---------------------------------------------------------------------------------------------
// The sheet while files are handled

TEST_F(InitiateBatchTest, SheetLinesAndBarFollowTheFiles)
{
    options.page = 1;
    // The counter in a label starts at 0 and its total is one less than the number of files, so
    // three files run from "0 of 2" to "2 of 2". A single file shows its bare name. The rows sit
    // on both sides of the change from a busy bar at four files to a measured one at five.
    struct Case { int count; bool busy; QStringList labels; };
    const Case cases[] = {
        {1, true, {QStringLiteral("photo0.jpg")}},
        {3, true, {QStringLiteral("0 of 2 : photo0.jpg"), QStringLiteral("1 of 2 : photo1.jpg"), QStringLiteral("2 of 2 : photo2.jpg")}},
        {4, true, {QStringLiteral("0 of 3 : photo0.jpg"), QStringLiteral("1 of 3 : photo1.jpg"), QStringLiteral("2 of 3 : photo2.jpg"),
                   QStringLiteral("3 of 3 : photo3.jpg")}},
        {5, false, {QStringLiteral("0 of 4 : photo0.jpg"), QStringLiteral("1 of 4 : photo1.jpg"), QStringLiteral("2 of 4 : photo2.jpg"),
                    QStringLiteral("3 of 4 : photo3.jpg"), QStringLiteral("4 of 4 : photo4.jpg")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        handed.clear();
        GlobalMethodes::InitiateBatch(makeFiles(c.count));
        // Has to be an ASSERT, as the loop below indexes `handed` up to the count and would run
        // past the end of a shorter list.
        ASSERT_EQ(handed.size(), c.count);
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(handed[i].label, c.labels[i]);
            EXPECT_FALSE(handed[i].closeShown);
            if (c.busy) {
                EXPECT_EQ(handed[i].barMinimum, 0);
                EXPECT_EQ(handed[i].barMaximum, 0); // Qt's busy bar
            } else {
                // The measured bar uses the same numbers as the label: for five files its maximum
                // is 4, and while the third file is handled its value is 2.
                EXPECT_EQ(handed[i].barMaximum, c.count - 1);
                EXPECT_EQ(handed[i].barValue, i);
            }
        }
        // The pointer can be null here, because a batch of one file has already closed its sheet.
        // A sheet still showing a result is closed so that the next round starts without one.
        if (WindowProgress* sheet = WindowProgress::existingInstance())
            sheet->closeSheet();
    }
}

TEST_F(InitiateBatchTest, EndOfTheBatchByPageAndCount)
{
    // Rows with `staysWithClose` are write pages with more than one file, whose sheet remains with
    // a result line. In the other rows the sheet goes away by itself, and `text` is compared only
    // when it stays.
    struct Case
    {
        const char* name;
        int page;
        int count;
        bool separate;
        bool staysWithClose;
        QString text;
    };
    const Case cases[] = {
        {"write batch of three", 1, 3, false, true, QStringLiteral("Succesfully processed 3 files.")},
        {"write batch of two on the add page", 4, 2, false, true, QStringLiteral("Succesfully processed 2 files.")},
        {"write batch of one closes without a message", 5, 1, false, false, QStringLiteral("photo0.jpg")},
        {"edit batch", 0, 3, false, false, QStringLiteral("Succesfully finished !")},
        {"edit batch in separate windows", 0, 2, true, false, QStringLiteral("Succesfully finished !")},
        {"information batch", 3, 2, false, false, QStringLiteral("Succesfully finished !")},
        {"empty list on a write page", 2, 0, false, false, QStringLiteral("Succesfully finished !")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each row from default options so that nothing set for the previous row carries
        // over. The two window flags are then set as opposites, as exclusive radio buttons would
        // be.
        options = MainWindowOptions{};
        options.page = c.page;
        options.RadioButtonOpenSeperateWindows = c.separate;
        options.RadioButtonOpenOneWindow = !c.separate;
        GlobalMethodes::InitiateBatch(makeFiles(c.count));
        // A QPointer turns null when the sheet is destroyed, so it can be tested after the batch
        // without touching freed memory.
        QPointer<WindowProgress> sheet = WindowProgress::existingInstance();
        if (c.staysWithClose) {
            ASSERT_TRUE(sheet);
            EXPECT_TRUE(sheet->isVisible());
            EXPECT_TRUE(sheet->isShowingResult());
            EXPECT_TRUE(sheet->ProgressBar1()->isHidden());
            EXPECT_EQ(sheet->LabelFileInProgress()->text(), c.text);
            // Return presses "Close".
            EXPECT_TRUE(sheet->ButtonClose()->isDefault());
            sheet->ButtonClose()->click();
            EXPECT_FALSE(sheet->isVisible());
        } else {
            // The sheet closed at once; it is on its way out.
            EXPECT_FALSE(sheet);
        }
        // Closing leaves the sheet's deletion pending, so it is carried out here. The check that
        // follows then proves no instance is left to influence the next row.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(WindowProgress::existingInstance(), nullptr);
    }
}

TEST_F(InitiateBatchTest, ShortBatchesSayFinishedBeforeTheSheetCloses)
{
    options.page = 3;
    QString lastLine;
    // The sheet's line as it stood when the sheet closed.
    onHanded = [&](const Handed&) {
        WindowProgress* sheet = WindowProgress::existingInstance();
        // The line can only be read while the sheet exists, so it is captured inside the finished
        // signal. Passing the sheet as context object ends the connection together with the sheet.
        QObject::connect(sheet, &QDialog::finished, sheet, [&lastLine, sheet] { lastLine = sheet->LabelFileInProgress()->text(); });
    };
    GlobalMethodes::InitiateBatch(makeFiles(1));
    EXPECT_EQ(lastLine, QStringLiteral("Succesfully finished !"));
}

TEST_F(InitiateBatchTest, ANewBatchTakesTheSheetBackFromAShownResult)
{
    options.page = 1;
    GlobalMethodes::InitiateBatch(makeFiles(2));
    QPointer<WindowProgress> sheet = WindowProgress::existingInstance();
    ASSERT_TRUE(sheet && sheet->isShowingResult());
    handed.clear();
    // The first result is deliberately left open. The second batch must hide "Close" again before
    // its first file and reuse the same sheet object, which the pointer comparison below confirms.
    GlobalMethodes::InitiateBatch(makeFiles(2, QStringLiteral("next")));
    ASSERT_EQ(handed.size(), 2);
    EXPECT_FALSE(handed[0].closeShown);
    EXPECT_EQ(WindowProgress::existingInstance(), sheet.data());
    EXPECT_EQ(sheet->LabelFileInProgress()->text(), QStringLiteral("Succesfully processed 2 files."));
}

// ---------------------------------------------------------------------------------------------
// Dispatch

TEST_F(InitiateBatchTest, EachPageSendsItsFilesWhereItShould)
{
    GlobalProperties::sourceFile = QStringLiteral("/pictures/source.jpg");
    // Each row runs two files through one page. The single-window modes add one closing "show"
    // entry after both files, while separate windows and the writers give exactly one entry per
    // file. Page 7 has no destination, so nothing is recorded for it.
    struct Case
    {
        int page;
        bool separate;
        bool infoOne;
        QStringList expected;
    };
    const QString copy = QStringLiteral("copy /pictures/source.jpg");
    const Case cases[] = {
        {2, false, true, {copy, copy}},
        {1, false, true, {QStringLiteral("remove"), QStringLiteral("remove")}},
        {5, false, true, {QStringLiteral("change"), QStringLiteral("change")}},
        {4, false, true, {QStringLiteral("add"), QStringLiteral("add")}},
        {0, true, true, {QStringLiteral("editor window"), QStringLiteral("editor window")}},
        {0, false, true, {QStringLiteral("editor single"), QStringLiteral("editor single"), QStringLiteral("show editor single")}},
        {3, false, true, {QStringLiteral("info single"), QStringLiteral("info single"), QStringLiteral("show info single")}},
        {3, false, false, {QStringLiteral("info window"), QStringLiteral("info window")}},
        {7, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        handed.clear();
        options.page = c.page;
        options.RadioButtonOpenSeperateWindows = c.separate;
        options.RadioButtonOpenOneWindow = !c.separate;
        options.RadioButtonInfoOpenOneWindow = c.infoOne;
        GlobalMethodes::InitiateBatch(makeFiles(2));
        EXPECT_EQ(whats(), c.expected);
        if (WindowProgress* sheet = WindowProgress::existingInstance())
            sheet->closeSheet();
    }
}

TEST_F(InitiateBatchTest, ThePageIsReadAnewForEveryFile)
{
    options.page = 1;
    // The first file is recorded as "remove" before the page changes to 5, so the switch takes
    // effect from the second file: one remove, then two changes.
    onHanded = [&](const Handed&) { options.page = 5; };
    GlobalMethodes::InitiateBatch(makeFiles(3));
    EXPECT_EQ(whats(), (QStringList{QStringLiteral("remove"), QStringLiteral("change"), QStringLiteral("change")}));
}

// ---------------------------------------------------------------------------------------------
// The two questions

TEST_F(InitiateBatchTest, ManySeparateEditorWindowsAreAskedFor)
{
    // Five separate editors open unasked and six bring up the question once. The remaining rows
    // have six or more files but either share one window or belong to another page, so the number
    // of files alone must not trigger it.
    struct Case { const char* name; int page; bool separate; int count; int questions; };
    const Case cases[] = {
        {"six separate editors", 0, true, 6, 1},
        {"five separate editors", 0, true, 5, 0},
        {"six in one window", 0, false, 6, 0},
        {"remove page", 1, true, 6, 0},
        {"copy page", 2, true, 8, 0},
        {"change page", 5, true, 6, 0},
        {"add page", 4, true, 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editorQuestions = 0;
        options.page = c.page;
        options.RadioButtonOpenSeperateWindows = c.separate;
        options.RadioButtonOpenOneWindow = !c.separate;
        GlobalMethodes::InitiateBatch(makeFiles(c.count));
        EXPECT_EQ(editorQuestions, c.questions);
        if (WindowProgress* sheet = WindowProgress::existingInstance())
            sheet->closeSheet();
    }
}

TEST_F(InitiateBatchTest, EditorQuestionAnswers)
{
    options.page = 0;
    options.RadioButtonOpenSeperateWindows = true;
    options.RadioButtonOpenOneWindow = false;
    // Six is the smallest count in these tests that brings up the question, so each answer below
    // is really used.
    const QStringList files = makeFiles(6);

    editorAnswer = ManyEditorWindowsAnswer::Continue;
    GlobalMethodes::InitiateBatch(files);
    EXPECT_EQ(whats(), QStringList(6, QStringLiteral("editor window")));

    handed.clear();
    // Stands for documents still waiting in the module list. Cancelling must hand on no file, show
    // no sheet and leave this list exactly as it was.
    GlobalMethodes::globalfolderItem = {QStringLiteral("/waiting/doc.jpg")};
    editorAnswer = ManyEditorWindowsAnswer::Cancel;
    GlobalMethodes::InitiateBatch(files);
    EXPECT_TRUE(handed.isEmpty());
    EXPECT_EQ(WindowProgress::existingInstance(), nullptr);
    EXPECT_EQ(GlobalMethodes::globalfolderItem, QStringList{QStringLiteral("/waiting/doc.jpg")});
    EXPECT_TRUE(options.RadioButtonOpenSeperateWindows);

    handed.clear();
    // This answer goes through the chooseOpenOneWindow hook, which flips the flags in `options`.
    // The batch already under way must follow the new choice: six files into the single view, then
    // one call to show it.
    editorAnswer = ManyEditorWindowsAnswer::OneWindowInstead;
    GlobalMethodes::InitiateBatch(files);
    QStringList expected(6, QStringLiteral("editor single"));
    expected << QStringLiteral("show editor single");
    EXPECT_EQ(whats(), expected);
    EXPECT_EQ(filesHanded(), files);
    // The choice stays for later batches.
    EXPECT_TRUE(options.RadioButtonOpenOneWindow);
    EXPECT_FALSE(options.RadioButtonOpenSeperateWindows);
    editorQuestions = 0;
    // Same files and still the OneWindowInstead answer, but the options now say one window, so the
    // question is not put again.
    GlobalMethodes::InitiateBatch(files);
    EXPECT_EQ(editorQuestions, 0);
}

TEST_F(InitiateBatchTest, InformationQuestionIsAskedOnceForElevenWindows)
{
    options.page = 3;
    options.RadioButtonInfoOpenOneWindow = false;
    struct Case { int count; bool answer; int questions; int windows; };
    // Eleven windows bring up the question and ten do not. A refusal opens none of the eleven and
    // leaves no sheet. In separate windows there is no closing "show" entry, so the size of
    // `handed` equals the number of windows.
    for (const Case& c : {Case{11, true, 1, 11}, Case{11, false, 1, 0}, Case{10, true, 0, 10}}) {
        SCOPED_TRACE(c.count);
        handed.clear();
        infoQuestions = 0;
        infoAnswer = c.answer;
        GlobalMethodes::InitiateBatch(makeFiles(c.count));
        EXPECT_EQ(infoQuestions, c.questions);
        EXPECT_EQ(handed.size(), c.windows);
        if (!c.answer) {
            EXPECT_EQ(WindowProgress::existingInstance(), nullptr);
        }
    }
    options.RadioButtonInfoOpenOneWindow = true;
    infoQuestions = 0;
    GlobalMethodes::InitiateBatch(makeFiles(12));
    EXPECT_EQ(infoQuestions, 0);
}

// The files of a batch of information windows are handed over for reading ahead once, from
// the first window on, and the batch holds on to that until its last window is built; a batch
// that opens no information window reads nothing ahead.
TEST_F(InitiateBatchTest, InformationWindowsHaveTheirFilesReadAheadOnce)
{
    // Only separate information windows that really open read ahead: a refused batch of eleven
    // does not, nor do the single view, the remove page and the editor page. Three files are
    // enough, so the reading does not depend on the question being put.
    struct Case
    {
        int page;
        bool oneWindow;
        int count;
        bool answer;
        bool readsAhead;
    };
    for (const Case& c : {Case{3, false, 11, true, true}, Case{3, false, 11, false, false}, Case{3, false, 3, true, true},
                          Case{3, true, 3, true, false}, Case{1, false, 3, true, false}, Case{0, false, 3, true, false}}) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << ", " << c.count << " files");
        options.page = c.page;
        options.RadioButtonInfoOpenOneWindow = c.oneWindow;
        infoAnswer = c.answer;
        readAhead.clear();
        int handedWhileHeld = 0;
        // Counts the windows built while the batch still owns the handle. Equality with the file
        // count below shows that it was held from the first window to the last.
        onHanded = [&](const Handed& h) {
            if (h.what == u"info window" && !readAheadHandle.expired())
                ++handedWhileHeld;
        };
        const QStringList files = makeFiles(c.count, QStringLiteral("p%1-").arg(c.page));
        GlobalMethodes::InitiateBatch(files);
        // The callback refers to `handedWhileHeld`, which lives for one round of the loop, so it
        // is removed before that variable goes out of scope.
        onHanded = {};
        if (!c.readsAhead) {
            EXPECT_TRUE(readAhead.isEmpty());
            continue;
        }
        // Comparing with a list that holds one list proves three things at once: a single call,
        // all the files, and their order.
        EXPECT_EQ(readAhead, QList<QStringList>{files});
        EXPECT_EQ(handedWhileHeld, c.count);
        // InitiateBatch has returned by now, so an expired handle means the batch did not keep it
        // beyond its own run.
        EXPECT_TRUE(readAheadHandle.expired());
    }
}

// ---------------------------------------------------------------------------------------------
// Per-batch state and one batch at a time

TEST_F(InitiateBatchTest, PerBatchStateIsSetForEachBatch)
{
    options.page = 1;
    // Set to true beforehand so that the first file proves the batch clears it. With four files
    // the flag must read false for indexes 0 to 2 and true for index 3, the last one.
    GlobalMethodes::ShowInFinderWhenFinished = true;
    onHanded = [&](const Handed& h) {
        // A writer answers the folder question on the first file; the batch keeps the answer.
        if (h.file.endsWith(QStringLiteral("photo0.jpg")))
            writerBatch->TargetFolderForAskingFolder = QStringLiteral("/chosen");
    };
    GlobalMethodes::InitiateBatch(makeFiles(4));
    ASSERT_EQ(handed.size(), 4);
    // Still empty, because this entry was stored before the callback gave the answer.
    EXPECT_EQ(handed[0].askedFolder, QString());
    EXPECT_EQ(handed[1].askedFolder, QStringLiteral("/chosen"));
    EXPECT_EQ(handed[3].askedFolder, QStringLiteral("/chosen"));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(handed[i].showInFinder) << i;
    EXPECT_TRUE(handed[3].showInFinder);
    EXPECT_TRUE(GlobalMethodes::ShowInFinderWhenFinished);

    handed.clear();
    // Without the callback nobody answers for the second batch. An empty folder and a cleared flag
    // on its first file therefore show that nothing was carried over from the first batch, which
    // ended with both set.
    onHanded = nullptr;
    GlobalMethodes::InitiateBatch(makeFiles(2, QStringLiteral("second")));
    EXPECT_EQ(handed[0].askedFolder, QString());
    EXPECT_FALSE(handed[0].showInFinder);
}

TEST_F(InitiateBatchTest, ABatchHandedOverDuringABatchWaitsForIt)
{
    options.page = 1;
    const QStringList first = makeFiles(3, QStringLiteral("first"));
    const QStringList second = makeFiles(2, QStringLiteral("second"));
    bool started = false;
    bool returnedAtOnce = false;
    // On the first file, a zero timer is queued that hands over the second batch. It fires when
    // the running batch lets events through, so the inner InitiateBatch call is made while the
    // outer one is still on the stack.
    onHanded = [&](const Handed& h) {
        if (h.file == first[0]) {
            writerBatch->TargetFolderForAskingFolder = QStringLiteral("/chosen");
            // The launch timer fires during the batch's yield.
            QTimer::singleShot(0, [&] {
                started = true;
                GlobalMethodes::InitiateBatch(second);
                // Read straight after the inner call returns. True means that call merely queued
                // its files and came back while the first batch was still going.
                returnedAtOnce = GlobalMethodes::isBatchRunning();
            });
        }
    };
    GlobalMethodes::InitiateBatch(first);
    ASSERT_TRUE(started);
    EXPECT_TRUE(returnedAtOnce);
    // The files must not interleave. Indexes 0 to 2 belong to the first batch and 3 to 4 to the
    // second, which the index checks below rely on.
    EXPECT_EQ(filesHanded(), first + second);
    // The running batch kept its state; the waiting one began afresh.
    EXPECT_EQ(handed[1].askedFolder, QStringLiteral("/chosen"));
    EXPECT_EQ(handed[2].askedFolder, QStringLiteral("/chosen"));
    EXPECT_TRUE(handed[2].showInFinder);
    EXPECT_EQ(handed[3].askedFolder, QString());
    EXPECT_FALSE(handed[3].showInFinder);
    // The waiting batch counts its own two files from the start, giving "0 of 1" rather than
    // adding to the earlier total.
    EXPECT_EQ(handed[3].label, QStringLiteral("0 of 1 : second0.jpg"));
    EXPECT_FALSE(GlobalMethodes::isBatchRunning());
}

TEST_F(InitiateBatchTest, AnErrorEndsOnlyItsFileAndTheSheetStillEnds)
{
    options.page = 1;
    const QStringList files = makeFiles(3);
    // The call is recorded before the throw, so the failing file appears in `handed` as well and
    // the third file proves that the batch went on. One failure in three gives the line "Processed
    // 2 of 3 files; 1 failed."
    BatchHandlers::current().removeAll = [&](WriterBatch& batch, const QString& file) {
        const WriteOutcome outcome = recordWrite(QStringLiteral("remove"), file, batch);
        if (file == files[1])
            throw std::runtime_error("disk on fire");
        return outcome;
    };
    GlobalMethodes::InitiateBatch(files);
    EXPECT_EQ(filesHanded(), files);
    WindowProgress* sheet = WindowProgress::existingInstance();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->isShowingResult());
    EXPECT_EQ(sheet->LabelFileInProgress()->text(), QStringLiteral("Processed 2 of 3 files; 1 failed."));
    // Closed here so that the sheet looked up after the next batch belongs to that batch.
    sheet->closeSheet();

    // A window that fails to open leaves no sheet hanging either, and the next batch runs.
    options.page = 3;
    options.RadioButtonInfoOpenOneWindow = false;
    // Throws an int, which does not derive from std::exception, so catching that type alone would
    // not be enough. The failure also changes the ending: a batch of one that succeeds closes its
    // sheet, whereas this one stays with a result.
    BatchHandlers::current().openInfoWindow = [](const QString&) { throw 42; };
    GlobalMethodes::InitiateBatch(makeFiles(1, QStringLiteral("odd")));
    sheet = WindowProgress::existingInstance();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->isShowingResult());
    EXPECT_FALSE(GlobalMethodes::isBatchRunning());
}

TEST_F(InitiateBatchTest, TheSheetIsAWindowModalSheetOfTheMainWindow)
{
    options.page = 1;
    GlobalMethodes::InitiateBatch(makeFiles(2));
    WindowProgress* sheet = WindowProgress::existingInstance();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->parentWidget(), &mainWindow);
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->size(), QSize(612, 141));
    // Equal minimum and maximum sizes are how a fixed-size widget shows itself.
    EXPECT_EQ(sheet->minimumSize(), sheet->maximumSize());
    EXPECT_TRUE(sheet->windowTitle().isEmpty());
    EXPECT_FALSE(sheet->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(sheet->Label1()->text(), QStringLiteral("Progress"));
    // Escape does not take a running batch's sheet away; with the result shown it does.
    sheet->ButtonClose()->hide();
    // QDialog calls reject() for Escape, so the key is tried without sending a key event. The
    // batch has already ended; hiding or showing "Close" is all that switches the sheet between
    // the running and the finished case here.
    sheet->reject();
    EXPECT_TRUE(sheet->isVisible());
    sheet->ButtonClose()->show();
    sheet->reject();
    EXPECT_FALSE(sheet->isVisible());
}

// ---------------------------------------------------------------------------------------------
// The open dialog

TEST_F(InitiateBatchTest, AddFilesHandsTheChosenItemsToTheBatch)
{
    options.page = 1;
    const QStringList files = makeFiles(2);
    QDir(dir.path()).mkpath(QStringLiteral("folder"));
    touch(dir.filePath(QStringLiteral("folder/inside.jpg")));
    // A mixed choice: a file, a folder, a path that does not exist and another file, with the
    // files in reverse order. The folder must be replaced by its content in place, the missing
    // path dropped and the order kept.
    chooserAnswer = {files[1], dir.filePath(QStringLiteral("folder")), dir.filePath(QStringLiteral("vanished.jpg")), files[0]};
    GlobalMethodes::AddFiles();
    EXPECT_EQ(chooserStart, QDir(QDir::homePath()).filePath(QStringLiteral("Desktop")));
    EXPECT_EQ(filesHanded(), (QStringList{files[1], dir.filePath(QStringLiteral("folder/inside.jpg")), files[0]}));
    WindowProgress::existingInstance()->closeSheet();

    handed.clear();
    // An empty answer is what a cancelled dialog amounts to: no file may be handed on and no sheet
    // may appear.
    chooserAnswer.clear();
    GlobalMethodes::AddFiles();
    EXPECT_TRUE(handed.isEmpty());
    EXPECT_EQ(WindowProgress::existingInstance(), nullptr);
}

// ---------------------------------------------------------------------------------------------
// End to end with the real writers and ExifTool

TEST_F(InitiateBatchTest, RemovePageStripsEveryFileAndKeepsBackups)
{
    if (!TestSupport::hasRealExifTool())
        GTEST_SKIP() << "exiftool missing";
    // Drops the recording writers so that the real ones run. The hooks below replace their
    // interaction with the user; a message or a folder question counts as a failure.
    BatchHandlers::reset();
    QStringList revealed;
    WriterHooks::current().reveal = [&](const QString& file) { revealed << file; };
    WriterHooks::current().showMessage = [](const QString& m, const QString&) { ADD_FAILURE() << m.toStdString(); };
    WriterHooks::current().chooseFolder = [](const QString&) {
        ADD_FAILURE() << "no folder question expected";
        return QString();
    };
    options.page = 1;
    QStringList files;
    // The space and the leading dash make sure that such names reach ExifTool as files, not split
    // up or taken for options.
    for (const QString& name : {QStringLiteral("one.jpg"), QStringLiteral("two words.jpg"), QStringLiteral("-three.jpg")}) {
        const QString path = TestSupport::makeImage(dir.filePath(name));
        ASSERT_EQ(TestSupport::exiftoolWrite(path, {QStringLiteral("-EXIF:Artist=Someone")}), 0);
        files << path;
    }
    GlobalMethodes::InitiateBatch(files);
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        // With -s3 ExifTool prints just the value, so an empty answer means the tag is gone. The
        // same query on the backup, for instance Original_one.jpg beside one.jpg, must still give
        // the artist written above.
        EXPECT_EQ(TestSupport::exiftoolRead(file, {QStringLiteral("-s3"), QStringLiteral("-EXIF:Artist")}).trimmed(), QString());
        const QString backup = QFileInfo(file).absolutePath() + QStringLiteral("/Original_") + QFileInfo(file).fileName();
        EXPECT_EQ(TestSupport::exiftoolRead(backup, {QStringLiteral("-s3"), QStringLiteral("-EXIF:Artist")}).trimmed(),
                  QStringLiteral("Someone"));
    }
    // Three files but one reveal, and it is for the last one, in line with
    // ShowInFinderWhenFinished being true only for the final file of a batch.
    EXPECT_EQ(revealed.size(), 1);
    if (!revealed.isEmpty()) {
        EXPECT_EQ(QFileInfo(revealed.first()).fileName(), QStringLiteral("-three.jpg"));
    }
    WindowProgress* sheet = WindowProgress::existingInstance();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->LabelFileInProgress()->text(), QStringLiteral("Succesfully processed 3 files."));
}

TEST_F(InitiateBatchTest, TheSheetDrawsItsLineAndBar)
{
    options.page = 1;
    QImage during;
    // Nine files give a measured bar, and at photo6.jpg it stands at 6 of 8, so the picture is
    // taken with the bar partly filled.
    onHanded = [&](const Handed& h) {
        if (h.file.endsWith(QStringLiteral("photo6.jpg")))
            during = WindowProgress::existingInstance()->grab().toImage();
    };
    GlobalMethodes::InitiateBatch(makeFiles(9));
    WindowProgress* sheet = WindowProgress::existingInstance();
    ASSERT_TRUE(sheet);
    const QImage after = sheet->grab().toImage();
    // grab() returns an image in device pixels, so the sheet's size is scaled by the pixel ratio
    // before the two are compared.
    ASSERT_EQ(during.size(), sheet->size() * sheet->devicePixelRatio());
    // Something is drawn where the file line, the bar and "Close" sit.
    const auto drawn = [](const QImage& image, QRect area) {
        const QRgb first = image.pixel(area.topLeft());
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.pixel(x, y) != first)
                    return true;
        return false;
    };
    EXPECT_TRUE(drawn(during, QRect(52, 48, 300, 20)));
    EXPECT_TRUE(drawn(during, QRect(52, 86, 508, 20)));
    EXPECT_TRUE(drawn(after, QRect(480, 101, 80, 20)));
    // This area lies within the bar's former place but stops at x 439, short of the "Close"
    // button's area from x 480, so the button cannot be mistaken for the bar.
    EXPECT_FALSE(drawn(after, QRect(60, 90, 380, 12))); // the bar is gone
    TestSupport::saveScreenshot(during, QStringLiteral("progress-sheet-running"));
    TestSupport::saveScreenshot(after, QStringLiteral("progress-sheet-result"));
    TestSupport::saveScreenshot(&mainWindow, QStringLiteral("progress-sheet-parent"));
}

TEST_F(InitiateBatchTest, SeparateInformationWindowsAreKeptInTheModuleList)
{
    if (!TestSupport::hasRealExifTool())
        GTEST_SKIP() << "exiftool missing";
    BatchHandlers::reset();
    options.page = 3;
    options.RadioButtonInfoOpenOneWindow = false;
    const QStringList files = {TestSupport::makeImage(dir.filePath(QStringLiteral("a.jpg"))),
                               TestSupport::makeImage(dir.filePath(QStringLiteral("b.png")))};
    GlobalMethodes::InitiateBatch(files);
    ASSERT_EQ(GlobalMethodes::InfoWindow.size(), 2);
    // The module list must hold both windows while they are open. Each is closed here, and the
    // flush after the loop carries out any deletion that closing has posted.
    for (const auto& window : std::as_const(GlobalMethodes::InfoWindow)) {
        ASSERT_TRUE(window);
        window->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(InitiateBatchTest, TheSingleViewInformationWindowGathersFilesAcrossBatches)
{
    if (!TestSupport::hasRealExifTool())
        GTEST_SKIP() << "exiftool missing";
    BatchHandlers::reset();
    options.page = 3;
    options.RadioButtonInfoOpenOneWindow = true;
    const QString a = TestSupport::makeImage(dir.filePath(QStringLiteral("a.jpg")));
    const QString b = TestSupport::makeImage(dir.filePath(QStringLiteral("b.jpg")));
    const QString c = TestSupport::makeImage(dir.filePath(QStringLiteral("c.jpg")));
    GlobalMethodes::InitiateBatch({a, b});
    // A QPointer, so that the check after the second batch notices if the window had been
    // destroyed and replaced by another one.
    QPointer<WindowInfoSingleView> window = WindowInfoSingleView::existingInstance();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    GlobalMethodes::InitiateBatch({c});
    ASSERT_TRUE(window);
    // The second batch holds only `c`, so finding all three in this order shows that it added to
    // the open window instead of starting a new list.
    EXPECT_EQ(window->BrowserFiles(), (QStringList{a, b, c}));
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
