// The file an editor shows. First its owner and the busy rule without a window: what every way
// the shown file changes does to the rows, their edits and marks, the slot and the row cache.
// Then what becomes of the file and of the edits in its rows in the real windows when the user
// switches files, saves into another folder, hands over a further batch, picks a file that has
// gone, or acts while a file is being read: on pictures made at test time, with the real
// ExifTool (behind the fixture's counting wrapper).
#include "editor/EditorWindowFixture.h"
#include "editor/EditorTestRows.h"

#include "batch/TempImageFiles.h"
#include "editor/AddedRows.h"
#include "editor/EditorBusy.h"
#include "editor/EditorRowModel.h"
#include "editor/EditorSave.h"
#include "editor/RowPass.h"
#include "editor/ShownFile.h"
#include "editor/myPopupButton.h"
#include "editor/mySearchField.h"
#include "platform/ThumbnailBrowser.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The owner of the shown file and the busy rule, without a window.
namespace without_window {

using namespace EditorTestRows;

// A file's rows as its read gives them.
NodeList readRows(const QString& file, const QString& artist)
{
    NodeList rows{heading(u"EXIF"_s), tag(u"EXIF"_s, u"Artist"_s, artist), heading(u"XMP"_s),
                  tag(u"XMP"_s, u"Title"_s, u"T"_s)};
    for (qsizetype i = 0; i < rows.size(); ++i) {
        rows[i]->ID = i;
        rows[i]->FilePath = file;
    }
    return rows;
}

ExifDataNodesPtr artistOf(const NodeList& rows)
{
    for (const ExifDataNodesPtr& r : rows) {
        if (r->Data == u"Artist"_s)
            return r;
    }
    return {};
}

const Caches* entryFor(const EditorRows& rows, const QString& file)
{
    for (const Caches& entry : rows.NodesCaches) {
        if (entry.FilePath == file)
            return &entry;
    }
    return nullptr;
}

class ShownFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
            QFile f(dir.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("x");
            files << f.fileName();
        }
        copy = dir.filePath(u"out/a.jpg"_s);
    }

    // Shows a slot whose file is read: loading, reading, then the rows handed over.
    void showRead(ShownFile& shown, qint64 slot, const QString& artist)
    {
        ASSERT_EQ(shown.start(slot), ShownFile::Start::Read);
        EXPECT_EQ(shown.busy().state(), EditorBusy::State::Loading);
        const quint64 load = shown.currentLoad();
        shown.readStarted(load);
        EXPECT_EQ(shown.busy().state(), EditorBusy::State::Reading);
        ASSERT_TRUE(shown.takeOver(load, readRows(shown.files().at(slot), artist), {}, true));
        EXPECT_EQ(shown.busy().state(), EditorBusy::State::Idle);
    }

    // Two files taken in, the first one shown as read.
    void showFirstOfTwo(ShownFile& shown)
    {
        shown.addFile(files[0]);
        shown.addFile(files[1]);
        shown.takeInPending();
        showRead(shown, 0, u"Ann"_s);
    }

    QTemporaryDir dir;
    QStringList files;
    QString copy;
};

enum class Pending { Edit, Marks, AddedRows, RemoveModeOn };
enum class Event { Switch, FurtherBatch, SaveIntoACopy, MissingFile };

const char* nameOf(Pending p)
{
    switch (p) {
    case Pending::Edit:
        return "edit pending";
    case Pending::Marks:
        return "marks";
    case Pending::AddedRows:
        return "added rows";
    case Pending::RemoveModeOn:
        return "remove mode on";
    }
    return "";
}

const char* nameOf(Event e)
{
    switch (e) {
    case Event::Switch:
        return "switch";
    case Event::FurtherBatch:
        return "further batch";
    case Event::SaveIntoACopy:
        return "save into a copy";
    case Event::MissingFile:
        return "missing file";
    }
    return "";
}

// Every way the shown file changes, from every kind of state the rows can be in, with the file
// shown fresh from a read or from the row cache.
TEST_F(ShownFileTest, EveryWayTheShownFileChangesLeavesOneConsistentState)
{
    for (const bool cached : {false, true}) {
        for (const Pending pending : {Pending::Edit, Pending::Marks, Pending::AddedRows, Pending::RemoveModeOn}) {
            for (const Event event : {Event::Switch, Event::FurtherBatch, Event::SaveIntoACopy, Event::MissingFile}) {
                SCOPED_TRACE(std::string(cached ? "cached" : "fresh") + ", " + nameOf(pending) + ", " + nameOf(event));
                QFile::remove(files[1]);
                QFile b(files[1]);
                ASSERT_TRUE(b.open(QIODevice::WriteOnly));
                b.close();

                ShownFile shown(EditorPolicy::singleView());
                shown.addFile(files[0]);
                shown.addFile(files[1]);
                shown.takeInPending();
                showRead(shown, 0, u"Ann"_s);
                if (cached) {
                    showRead(shown, 1, u"Bo"_s);
                    ASSERT_EQ(shown.start(0), ShownFile::Start::Cached);
                    EXPECT_EQ(shown.busy().state(), EditorBusy::State::Idle);
                }
                ASSERT_EQ(shown.path(), files[0]);
                const EditorRows& rows = shown.rows();
                const int artist = 1, title = 3; // displayed rows
                switch (pending) {
                case Pending::Edit:
                    ASSERT_TRUE(shown.type(artist, u"Bea"_s));
                    break;
                case Pending::Marks:
                    shown.setRemoveMode(true);
                    ASSERT_TRUE(shown.mark(title, true));
                    break;
                case Pending::AddedRows: {
                    ASSERT_TRUE(shown.addUserRows({added(u"IPTC"_s, u"Keywords"_s, u"sea"_s)}));
                    break;
                }
                case Pending::RemoveModeOn:
                    shown.setRemoveMode(true);
                    break;
                }
                const bool somethingToWrite = pending != Pending::RemoveModeOn;
                EXPECT_EQ(rows.hasUnsavedChanges(), somethingToWrite);

                switch (event) {
                case Event::Switch: {
                    const ShownFile::Start start = shown.start(1);
                    // B was read in the cached case (added rows empty the whole cache); either
                    // way A's rows and edits are gone.
                    const bool bCached = cached && pending != Pending::AddedRows;
                    EXPECT_EQ(start, bCached ? ShownFile::Start::Cached : ShownFile::Start::Read);
                    EXPECT_EQ(shown.index(), 1);
                    EXPECT_EQ(shown.path(), files[1]);
                    EXPECT_FALSE(rows.hasUnsavedChanges());
                    EXPECT_FALSE(rows.showDeleteCheckBox);
                    for (const ExifDataNodesPtr& r : rows.Nodes)
                        EXPECT_EQ(r->FilePath, files[1]);
                    EXPECT_EQ(shown.files(), (QStringList{files[0], files[1]}));
                    break;
                }
                case Event::FurtherBatch: {
                    shown.addFile(files[2]);
                    EXPECT_EQ(shown.pendingFiles(), QStringList{files[2]});
                    shown.takeInPending();
                    EXPECT_EQ(shown.busy().state(), EditorBusy::State::Loading);
                    EXPECT_TRUE(rows.Nodes.isEmpty());
                    EXPECT_TRUE(rows.NodesDisplayed.isEmpty());
                    EXPECT_FALSE(rows.showDeleteCheckBox);
                    EXPECT_EQ(shown.takenIn(), 3);
                    // Back at the first file, as read (read again after added rows emptied the cache).
                    const ShownFile::Start again = shown.start(0);
                    EXPECT_EQ(again, pending == Pending::AddedRows ? ShownFile::Start::Read : ShownFile::Start::Cached);
                    if (again == ShownFile::Start::Cached)
                        EXPECT_EQ(artistOf(rows.Nodes)->Value, u"Ann"_s);
                    EXPECT_FALSE(rows.hasUnsavedChanges());
                    break;
                }
                case Event::SaveIntoACopy: {
                    EditorSave::Result result;
                    result.pass = RowPass::of(rows.Nodes);
                    result.file = files[0];
                    if (result.pass.anyArgument) {
                        result.step = EditorSave::Step::Saved;
                        result.writtenFile = copy;
                    }
                    shown.saveStarted();
                    EXPECT_FALSE(shown.busy().mayRunNow(EditorBusy::Command::Switch));
                    EXPECT_EQ(shown.saveCompleted(result), somethingToWrite);
                    EXPECT_EQ(shown.busy().state(), EditorBusy::State::Idle);
                    const QString now = somethingToWrite ? copy : files[0];
                    EXPECT_EQ(shown.path(), now);
                    EXPECT_EQ(shown.files().at(0), now);
                    EXPECT_EQ(shown.replacedFiles(), somethingToWrite ? QStringList{files[0]} : QStringList{});
                    for (const ExifDataNodesPtr& r : rows.Nodes)
                        EXPECT_EQ(r->FilePath, now) << r->Data.toStdString();
                    EXPECT_FALSE(rows.hasUnsavedChanges());
                    // Remove mode ends with a save that deleted tags, and only then.
                    EXPECT_EQ(rows.showDeleteCheckBox, pending == Pending::RemoveModeOn);
                    if (somethingToWrite) {
                        // The slot's rows are the copy's; the file as read is not shown for it.
                        ASSERT_TRUE(entryFor(rows, copy));
                        EXPECT_EQ(entryFor(rows, copy)->Nodes.size(), rows.Nodes.size());
                        EXPECT_FALSE(entryFor(rows, files[0]));
                    }
                    break;
                }
                case Event::MissingFile: {
                    ASSERT_TRUE(QFile::remove(files[1]));
                    EXPECT_EQ(shown.start(1), ShownFile::Start::Missing);
                    EXPECT_EQ(shown.busy().state(), EditorBusy::State::Idle);
                    EXPECT_TRUE(rows.Nodes.isEmpty());
                    EXPECT_TRUE(shown.path().isEmpty());
                    EXPECT_FALSE(rows.hasUnsavedChanges());
                    EXPECT_FALSE(RowPass::of(rows.Nodes).anyArgument);
                    EXPECT_EQ(shown.index(), 1);
                    EXPECT_EQ(shown.files().at(1), files[1]);
                    break;
                }
                }
                // Nothing unsaved ever reaches the row cache as values read.
                for (const Caches& entry : rows.NodesCaches) {
                    for (const ExifDataNodesPtr& r : entry.Nodes)
                        EXPECT_FALSE(r->isChanged() || r->Check) << entry.FilePath.toStdString();
                }
            }
        }
    }
}

TEST_F(ShownFileTest, FurtherFilesLeftOutKeepTheFileShownAndItsEdits)
{
    ShownFile shown(EditorPolicy::singleView());
    shown.addFile(files[0]);
    shown.takeInPending();
    showRead(shown, 0, u"Ann"_s);
    ASSERT_TRUE(shown.type(1, u"Bea"_s));
    shown.addFile(files[1]);
    shown.addFile(files[2]);
    EXPECT_EQ(shown.declinePending(), (QStringList{files[1], files[2]}));
    EXPECT_EQ(shown.files(), QStringList{files[0]});
    EXPECT_EQ(shown.path(), files[0]);
    EXPECT_EQ(artistOf(shown.rows().Nodes)->Value, u"Bea"_s);
    EXPECT_EQ(shown.busy().state(), EditorBusy::State::Idle);
}

TEST_F(ShownFileTest, OnlyAReadThatSucceededIsCached)
{
    ShownFile shown(EditorPolicy::singleView());
    shown.addFile(files[0]);
    shown.addFile(files[1]);
    shown.takeInPending();
    ASSERT_EQ(shown.start(0), ShownFile::Start::Read);
    ASSERT_TRUE(shown.takeOver(shown.currentLoad(), {}, {}, false)); // the tool failed
    EXPECT_FALSE(entryFor(shown.rows(), files[0]));
    showRead(shown, 1, u"Bo"_s);
    EXPECT_EQ(shown.start(0), ShownFile::Start::Read);
    // A read that succeeded with no rows at all is a file without metadata, and is kept.
    ASSERT_TRUE(shown.takeOver(shown.currentLoad(), {}, {}, true));
    EXPECT_EQ(shown.start(0), ShownFile::Start::Cached);
}

TEST_F(ShownFileTest, AStaleReadIsDroppedAndTheNewestLoadOwnsTheBusyState)
{
    ShownFile shown(EditorPolicy::singleView());
    shown.addFile(files[0]);
    shown.addFile(files[1]);
    shown.takeInPending();
    ASSERT_EQ(shown.start(0), ShownFile::Start::Read);
    const quint64 first = shown.currentLoad();
    shown.readStarted(first);
    ASSERT_EQ(shown.start(1), ShownFile::Start::Read);
    const quint64 second = shown.currentLoad();
    EXPECT_FALSE(shown.takeOver(first, readRows(files[0], u"Ann"_s), {}, true));
    EXPECT_TRUE(shown.rows().Nodes.isEmpty());
    EXPECT_TRUE(shown.rows().NodesCaches.isEmpty());
    shown.abandon(first);
    EXPECT_EQ(shown.busy().state(), EditorBusy::State::Loading);
    EXPECT_TRUE(shown.takeOver(second, readRows(files[1], u"Bo"_s), {}, true));
    EXPECT_EQ(shown.rows().NodesCaches.first().FilePath, files[1]);
    EXPECT_EQ(shown.busy().state(), EditorBusy::State::Idle);
}

TEST_F(ShownFileTest, PerFileEditorKeepsNoCacheAndGoesOnWithItsCopy)
{
    ShownFile shown(EditorPolicy::perFile());
    shown.addFile(files[0]);
    shown.takeInPending();
    showRead(shown, 0, u"Ann"_s);
    EXPECT_TRUE(shown.rows().NodesCaches.isEmpty());
    ASSERT_TRUE(shown.type(1, u"Bea"_s));
    EditorSave::Result result;
    result.pass = RowPass::of(shown.rows().Nodes);
    result.step = EditorSave::Step::Saved;
    result.file = files[0];
    result.writtenFile = copy;
    shown.saveStarted();
    EXPECT_TRUE(shown.saveCompleted(result));
    EXPECT_EQ(shown.path(), copy);
    EXPECT_EQ(shown.files(), QStringList{copy});
    EXPECT_TRUE(shown.rows().NodesCaches.isEmpty());

    // A failed save changes nothing of the file or the rows.
    ASSERT_TRUE(shown.type(1, u"Cy"_s));
    EditorSave::Result failed;
    failed.pass = RowPass::of(shown.rows().Nodes);
    failed.step = EditorSave::Step::Failed;
    failed.file = copy;
    shown.saveStarted();
    EXPECT_FALSE(shown.saveCompleted(failed));
    EXPECT_EQ(shown.path(), copy);
    EXPECT_TRUE(shown.rows().hasUnsavedChanges());
    EXPECT_EQ(shown.busy().state(), EditorBusy::State::Idle);
}

// The end of a save puts the row cache right once, whatever came back: the rows as read again
// (or, without a read, as brought in line) are the file's entry unless an edit typed during the
// save is among them; then the file has no entry, and the one read before the save is gone.
TEST_F(ShownFileTest, TheEndOfASavePutsTheRowCacheRightOnce)
{
    const struct
    {
        const char* name;
        bool readBack;
        bool typedMeanwhile;
        const char* cachedArtist; // null: no entry
    } cases[] = {
        {"read again", true, false, "Read"},
        {"not read again", false, false, "Bea"},
        {"read again, typed meanwhile", true, true, nullptr},
        {"not read again, typed meanwhile", false, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShownFile shown(EditorPolicy::singleView());
        shown.addFile(files[0]);
        shown.takeInPending();
        showRead(shown, 0, u"Ann"_s);
        ASSERT_TRUE(entryFor(shown.rows(), files[0])); // as read before the save
        ASSERT_TRUE(shown.type(1, u"Bea"_s));
        EditorSave::Result result;
        result.pass = RowPass::of(shown.rows().Nodes);
        result.step = EditorSave::Step::Saved;
        result.file = files[0];
        result.writtenFile = files[0];
        shown.saveStarted();
        if (c.typedMeanwhile) {
            ASSERT_TRUE(shown.type(3, u"Typed"_s)); // the Title row
        }
        std::optional<EditorReading::Result> read;
        if (c.readBack) {
            read = EditorReading::Result();
            read->nodes = readRows(files[0], u"Read"_s);
        }
        bool tookReadBack = false;
        EXPECT_FALSE(shown.saveCompleted(result, read, &tookReadBack));
        EXPECT_EQ(tookReadBack, c.readBack);
        EXPECT_EQ(shown.rows().hasUnsavedChanges(), c.typedMeanwhile);
        const Caches* entry = entryFor(shown.rows(), files[0]);
        if (!c.cachedArtist) {
            EXPECT_FALSE(entry);
            continue;
        }
        ASSERT_TRUE(entry);
        EXPECT_EQ(artistOf(entry->Nodes)->Value, QString::fromUtf8(c.cachedArtist));
    }
}

// The one rule: which command may run in which state.
TEST(EditorBusyTest, EachCommandAsksTheOneRule)
{
    using S = EditorBusy::State;
    using C = EditorBusy::Command;
    using A = EditorBusy::Answer;
    const A N = A::Now, W = A::WhenRowsAreIn, F = A::AfterSave, R = A::Refused;
    const struct
    {
        C command;
        const char* name;
        A idle, loading, reading, saving, closing;
    } cases[] = {
        {C::Switch, "switch", N, R, R, R, R},
        {C::FurtherBatch, "further batch", N, N, N, F, R},
        {C::Close, "close", N, N, N, F, N},
        {C::Save, "save", N, R, R, R, R},
        {C::Search, "search", N, W, W, N, R},
        {C::GroupFilter, "group filter", N, W, W, R, R},
        {C::RemoveMode, "remove mode", N, R, R, R, R},
        {C::Type, "typing", N, R, R, N, R},
        {C::Mark, "deletion mark", N, R, R, R, R},
        {C::AddRows, "Add, Set GPS", N, R, R, R, R},
        {C::PickDate, "date button", N, R, R, R, R},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EditorBusy::rule(S::Idle, c.command), c.idle) << c.name;
        EXPECT_EQ(EditorBusy::rule(S::Loading, c.command), c.loading) << c.name;
        EXPECT_EQ(EditorBusy::rule(S::Reading, c.command), c.reading) << c.name;
        EXPECT_EQ(EditorBusy::rule(S::Saving, c.command), c.saving) << c.name;
        EXPECT_EQ(EditorBusy::rule(S::Closing, c.command), c.closing) << c.name;
    }
}

// A window that closes stays closing: the read under way is dropped, and no load or save that
// ends on the way makes it idle again.
TEST_F(ShownFileTest, ClosingDropsTheReadUnderWayAndIsNeverLeft)
{
    ShownFile shown(EditorPolicy::singleView());
    showFirstOfTwo(shown);
    ASSERT_EQ(shown.start(1), ShownFile::Start::Read);
    const quint64 load = shown.currentLoad();
    shown.readStarted(load);
    shown.close();
    EXPECT_TRUE(shown.busy().closing());
    EXPECT_FALSE(shown.isCurrent(load));
    EXPECT_FALSE(shown.takeOver(load, readRows(files[1], u"Bo"_s), {}, true));
    EXPECT_FALSE(entryFor(shown.rows(), files[1]));
    shown.abandon(load);
    shown.saveCompleted(EditorSave::Result());
    EXPECT_EQ(shown.busy().state(), EditorBusy::State::Closing);
}

// The list asks the same rule: no value and no mark reaches rows that are being read.
TEST_F(ShownFileTest, TheListTakesNoValueOrMarkWhileTheRowsAreComing)
{
    ShownFile shown(EditorPolicy::singleView());
    showFirstOfTwo(shown);
    EditorRowModel model(&shown);
    const QModelIndex artist = model.index(1);
    // The other file is loading, then read.
    ASSERT_EQ(shown.start(1), ShownFile::Start::Read);
    shown.setRemoveMode(true);
    for (const EditorBusy::State state : {EditorBusy::State::Loading, EditorBusy::State::Reading}) {
        if (state == EditorBusy::State::Reading)
            shown.readStarted(shown.currentLoad());
        ASSERT_EQ(shown.busy().state(), state);
        EXPECT_FALSE(model.flags(artist).testFlag(Qt::ItemIsEditable));
        EXPECT_FALSE(model.setData(artist, u"x"_s));
        EXPECT_FALSE(model.setData(artist, Qt::Checked, Qt::CheckStateRole));
    }
    // During a save typing goes on; marks wait.
    ASSERT_EQ(shown.start(0), ShownFile::Start::Cached);
    shown.setRemoveMode(true);
    shown.saveStarted();
    EXPECT_TRUE(model.setData(artist, u"typed"_s));
    EXPECT_FALSE(model.setData(artist, Qt::Checked, Qt::CheckStateRole));
    shown.saveCompleted(EditorSave::Result()); // wrote nothing
    ASSERT_EQ(shown.busy().state(), EditorBusy::State::Idle);
    EXPECT_TRUE(model.setData(artist, Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(artistOf(shown.rows().Nodes)->Value, u"typed"_s);
    EXPECT_TRUE(artistOf(shown.rows().Nodes)->Check);
}

} // namespace without_window

// The shown file in the real windows.
namespace in_the_windows {

using Answer = UnsavedChangesPrompt::Answer;

QByteArray bytes(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class EditorShownFileTest : public EditorWindowTest
{
protected:
    bool type(EditorRowModel* model, const EditorRows& rows, const QString& name, const QString& value)
    {
        const int r = displayedRowOf(rows, name);
        return r >= 0 && model->setData(model->index(r), value);
    }
    // The three kinds of edit that a save would write: a typed value, a deletion mark, an added row.
    enum class Pending { Typed, Marked, Added };
    static const char* nameOf(Pending p)
    {
        return p == Pending::Typed ? "typed value" : p == Pending::Marked ? "deletion mark" : "added row";
    }
    void makePending(WindowEditorSingleView* w, Pending pending)
    {
        switch (pending) {
        case Pending::Typed:
            ASSERT_TRUE(type(w->listModel(), w->rows(), u"Artist"_s, u"Bea"_s));
            break;
        case Pending::Marked:
            w->setRemoveMode(true);
            ASSERT_TRUE(w->listModel()->setData(w->listModel()->index(displayedRowOf(w->rows(), u"Title"_s)),
                                                Qt::Checked, Qt::CheckStateRole));
            break;
        case Pending::Added:
            EditorCommands::setUserRowsRequest(
                [](QWidget*) { return NodeList{EditorTestRows::added(u"IPTC"_s, u"Keywords"_s, u"sea"_s)}; });
            w->AddUserMetadata();
            ASSERT_TRUE(row(w->rows(), u"IPTC"_s, u"Keywords"_s));
            break;
        }
        ASSERT_TRUE(w->rows().hasUnsavedChanges());
    }
    // Whether file 0 on disk carries the pending edit.
    bool written(Pending pending) const
    {
        switch (pending) {
        case Pending::Typed:
            return tagOf(files[0], u"-EXIF:Artist"_s) == u"Bea"_s;
        case Pending::Marked:
            return tagOf(files[0], u"-XMP:Title"_s).isEmpty();
        case Pending::Added:
            return tagOf(files[0], u"-IPTC:Keywords"_s) == u"sea"_s;
        }
        return false;
    }
    // The pending edit is still in the window's rows.
    bool stillPending(const WindowEditorSingleView* w, Pending pending) const
    {
        const EditorRows& rows = w->rows();
        switch (pending) {
        case Pending::Typed: {
            const ExifDataNodesPtr r = row(rows, u"EXIF"_s, u"Artist"_s);
            return r && r->Value == u"Bea"_s;
        }
        case Pending::Marked: {
            const ExifDataNodesPtr r = row(rows, u"XMP"_s, u"Title"_s);
            return r && r->Check;
        }
        case Pending::Added:
            return bool(row(rows, u"IPTC"_s, u"Keywords"_s));
        }
        return false;
    }
};

// Both editors, two saves into the target folder and two saves of a picture imported from the
// Photos library (always written as a copy into a folder the user picks): the second save edits
// the copy the first one wrote, and the window goes on with that copy.
TEST_F(EditorShownFileTest, SecondSaveIntoAnotherFolderEditsTheCopyInBothEditors)
{
    const QString out = dir.filePath(u"out"_s);
    ASSERT_TRUE(QDir().mkpath(out));
    for (const bool perFileWindow : {false, true}) {
        for (const bool imported : {false, true}) {
            SCOPED_TRACE(std::string(perFileWindow ? "per file" : "single view") + (imported ? ", imported" : ", target"));
            QString file = files[0];
            if (imported) {
                file = KnownFolders::privateTemporaryPath() + u"/import.jpg"_s;
                QFile::remove(file);
                ASSERT_TRUE(QFile::copy(files[0], file));
                GlobalMethodes::noteTemporaryImageFile(file); // as the import does
                settings.SwitchSaveToTargetFolder = false;
                WriterHooks::current().chooseFolderWithPrompt = [out](const QString&, const QString&) { return out; };
            } else {
                settings.SwitchSaveToTargetFolder = true;
                GlobalMethodes::SettargetFolder = out;
            }
            const QByteArray original = bytes(file);
            const QString copy = out + u"/"_s + QFileInfo(file).fileName();
            QFile::remove(copy);

            QWidget* window = nullptr;
            const EditorRows* rows = nullptr;
            EditorRowModel* model = nullptr;
            std::function<bool()> save;
            QPointer<WindowEditorSingleView> single;
            QPointer<WindowEditorMulti> multi;
            if (perFileWindow) {
                multi = perFile(file);
                ASSERT_TRUE(multi);
                window = multi;
                rows = &multi->rows();
                model = multi->listModel();
                save = [&] { return TestSupport::saveAndWait(multi); };
            } else {
                single = batch({file, files[1]});
                ASSERT_TRUE(waitShown(single, file));
                window = single;
                rows = &single->rows();
                model = single->listModel();
                save = [&] { return TestSupport::saveAndWait(single); };
            }
            ASSERT_TRUE(type(model, *rows, u"Artist"_s, u"First"_s));
            EXPECT_TRUE(save());
            EXPECT_EQ(tagOf(copy, u"-EXIF:Artist"_s), u"First"_s);
            ASSERT_TRUE(type(model, *rows, u"Title"_s, u"Second"_s));
            EXPECT_TRUE(save());

            EXPECT_EQ(tagOf(copy, u"-EXIF:Artist"_s), u"First"_s);
            EXPECT_EQ(tagOf(copy, u"-XMP:Title"_s), u"Second"_s);
            EXPECT_EQ(bytes(file), original);
            EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(file).fileName()});
            // The rows, the shown file and its slot name the copy.
            for (const ExifDataNodesPtr& r : rows->Nodes)
                EXPECT_EQ(r->FilePath, copy) << r->Data.toStdString();
            if (single) {
                EXPECT_EQ(single->sourceFileString(), copy);
                EXPECT_EQ(single->BrowserFiles().value(0), copy);
                EXPECT_EQ(single->IKImageBrowserViewControlMBS1()->fileAt(0), copy);
                // Back from the other file, the copy is shown with both edits as saved values.
                single->IKImageBrowserViewControlMBS1_selectionDidChange(1);
                ASSERT_TRUE(waitShown(single, files[1]));
                single->IKImageBrowserViewControlMBS1_selectionDidChange(0);
                ASSERT_TRUE(waitShown(single, copy));
                EXPECT_EQ(row(single->rows(), u"XMP"_s, u"Title"_s)->Value, u"Second"_s);
                EXPECT_FALSE(single->rows().hasUnsavedChanges());
            } else {
                EXPECT_EQ(multi->sourceFileString(), copy);
            }
            EXPECT_TRUE(messages.filter(u"Succesfully saved"_s).size() == 2) << messages.join(u" | "_s).toStdString();
            messages.clear();
            // An imported picture leaves the private temporary folder with its window.
            window->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !single && !(multi && multi->isVisible()); }, 3000));
            if (imported)
                EXPECT_FALSE(QFile::exists(file));
            QFile::remove(copy);
        }
    }
}

// A further batch into the open editor while something is unsaved asks first; "Cancel" keeps
// the window, its file and its edit, and the new files are not taken in (the user is told).
TEST_F(EditorShownFileTest, FurtherBatchWithUnsavedEditsAsksFirst)
{
    for (const Pending pending : {Pending::Typed, Pending::Marked, Pending::Added}) {
        for (const Answer a : {Answer::Cancel, Answer::DoNotSave, Answer::Save}) {
            SCOPED_TRACE(std::string(nameOf(pending)) + ", answer " + std::to_string(int(a)));
            answer = a;
            questions = 0;
            messages.clear();
            QPointer<WindowEditorSingleView> w = batch({files[0], files[1]});
            ASSERT_TRUE(waitShown(w, files[0]));
            makePending(w, pending);
            batch({files[2]});
            EXPECT_EQ(questions, 1);
            EXPECT_EQ(written(pending), a == Answer::Save);
            if (a == Answer::Cancel) {
                EXPECT_EQ(w->BrowserFiles(), (QStringList{files[0], files[1]}));
                EXPECT_EQ(w->IKImageBrowserViewControlMBS1()->numberOfItems(), 2);
                EXPECT_TRUE(stillPending(w, pending));
                EXPECT_EQ(w->LabelShowFilename()->text(), u"photo0.jpg"_s);
                EXPECT_EQ(messages.filter(u"photo2.jpg"_s).size(), 1) << messages.join(u" | "_s).toStdString();
                QTest::qWait(400); // nothing is loaded behind the user's back
                EXPECT_TRUE(stillPending(w, pending));
            } else {
                ASSERT_TRUE(QTest::qWaitFor(
                    [&] { return settled(w) && w->BrowserFiles().size() == 3 && !w->rows().Nodes.isEmpty(); }, 10000));
                EXPECT_EQ(w->IKImageBrowserViewControlMBS1()->numberOfItems(), 3);
                EXPECT_EQ(w->LabelFiles()->text(), u"3 Files"_s);
                EXPECT_FALSE(w->rows().hasUnsavedChanges());
                // Declined, the edit is gone; saved, it is what the file holds now.
                if (a == Answer::DoNotSave)
                    EXPECT_FALSE(stillPending(w, pending));
            }
            delete w;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_EQ(exiftoolWrite(files[0], {u"-EXIF:Artist=Artist 0"_s, u"-XMP:Title=Title 0"_s,
                                               u"-IPTC:Keywords="_s}),
                      0);
        }
    }
}

// Files handed over while a save runs wait for its end: the save acts on the rows it started
// with, and then the window takes them in, with nothing left to ask about.
TEST_F(EditorShownFileTest, FurtherBatchDuringASaveIsTakenInOnceTheSaveHasEnded)
{
    QPointer<WindowEditorSingleView> w = batch({files[0], files[1]});
    ASSERT_TRUE(waitShown(w, files[0]));
    ASSERT_TRUE(type(w->listModel(), w->rows(), u"Artist"_s, u"Bea"_s));
    setFlag(u"slow"_s, true);
    bool handed = false;
    QTimer::singleShot(300, w, [&] {
        handed = true;
        ASSERT_TRUE(w->isSaving());
        batch({files[2]});
        EXPECT_EQ(w->IKImageBrowserViewControlMBS1()->numberOfItems(), 2);
        EXPECT_EQ(w->sourceFileString(), files[0]);
    });
    EXPECT_TRUE(TestSupport::saveAndWait(w));
    EXPECT_TRUE(handed);
    setFlag(u"slow"_s, false);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return settled(w) && w->IKImageBrowserViewControlMBS1()->numberOfItems() == 3; }, 10000));
    ASSERT_TRUE(waitShown(w, files[0]));
    EXPECT_EQ(tagOf(files[0], u"-EXIF:Artist"_s), u"Bea"_s);
    EXPECT_EQ(w->LabelFiles()->text(), u"3 Files"_s);
    EXPECT_FALSE(w->rows().hasUnsavedChanges());
    EXPECT_EQ(questions, 0);
}

// A file that has gone since it was added: the edits declined at the question are dropped,
// nothing is left that "Save Changes" could write, and the slot still names the missing file.
TEST_F(EditorShownFileTest, MissingFileAfterDoNotSaveLeavesNothingToWrite)
{
    answer = Answer::DoNotSave;
    QPointer<WindowEditorSingleView> w = batch({files[0], files[1]});
    ASSERT_TRUE(waitShown(w, files[0]));
    ASSERT_TRUE(type(w->listModel(), w->rows(), u"Artist"_s, u"Bea"_s));
    ASSERT_TRUE(QFile::remove(files[1]));
    w->IKImageBrowserViewControlMBS1_selectionDidChange(1);
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(messages, QStringList{u"Cannot find file "_s + files[1]});
    EXPECT_FALSE(w->rows().hasUnsavedChanges());
    EXPECT_FALSE(w->isWindowModified());

    messages.clear();
    TestSupport::saveAndWait(w);
    EXPECT_EQ(messages, QStringList{u"Nothing has been changed."_s});
    EXPECT_EQ(tagOf(files[0], u"-EXIF:Artist"_s), u"Artist 0"_s);
    EXPECT_EQ(w->BrowserFiles().value(1), files[1]);
    EXPECT_EQ(w->IKImageBrowserViewControlMBS1()->fileAt(1), files[1]);

    // The other file comes back as read; the missing one is reported again.
    w->IKImageBrowserViewControlMBS1_selectionDidChange(0);
    ASSERT_TRUE(waitShown(w, files[0]));
    EXPECT_EQ(row(w->rows(), u"EXIF"_s, u"Artist"_s)->Value, u"Artist 0"_s);
    messages.clear();
    w->IKImageBrowserViewControlMBS1_selectionDidChange(1);
    EXPECT_EQ(messages, QStringList{u"Cannot find file "_s + files[1]});
    EXPECT_TRUE(w->rows().Nodes.isEmpty());
    EXPECT_EQ(questions, 1);
}

// In the wait before a fresh read starts, the previous file's rows are gone: nothing acts on
// them, and what the user asked for meanwhile acts on the new file's rows or is refused.
TEST_F(EditorShownFileTest, CommandsDuringTheWaitBeforeAReadNeverActOnThePreviousFile)
{
    QPointer<WindowEditorSingleView> w = batch({files[0], files[1]});
    ASSERT_TRUE(waitShown(w, files[0]));
    bool tried = false;
    QTimer::singleShot(100, w, [&] {
        tried = true;
        ASSERT_TRUE(w->isProcessing());
        ASSERT_FALSE(w->threadIsRunning()); // the 250 ms before the read starts
        w->toolbarAction(u"RemoveItems"_s)->trigger();
        EXPECT_FALSE(w->rows().showDeleteCheckBox);
        EXPECT_FALSE(w->toolbarAction(u"RemoveItems"_s)->isChecked());
        QTest::keyClicks(w->myTextField(), u"Artist"_s);
        EXPECT_EQ(w->listModel()->rowCount(), 0);
        for (const Caches& entry : w->rows().NodesCaches) {
            if (entry.FilePath != files[1])
                continue;
            for (const ExifDataNodesPtr& r : entry.Nodes)
                EXPECT_NE(r->Value, u"Artist 0"_s);
        }
    });
    w->IKImageBrowserViewControlMBS1_selectionDidChange(1);
    EXPECT_TRUE(tried);

    ASSERT_TRUE(waitShown(w, files[1]));
    // The search typed meanwhile is applied to the rows that came in.
    QStringList shown;
    for (const ExifDataNodesPtr& r : w->rows().NodesDisplayed)
        shown << r->Data;
    EXPECT_EQ(shown, (QStringList{u"EXIF"_s, u"Artist"_s}));
    EXPECT_EQ(row(w->rows(), u"EXIF"_s, u"Artist"_s)->Value, u"Artist 1"_s);
    EXPECT_FALSE(w->rows().showDeleteCheckBox);
}

// A read that failed is not remembered as a file without metadata.
TEST_F(EditorShownFileTest, FailedReadIsReadAgainOnTheNextVisit)
{
    ToolLocator::setPath(Tool::ExifTool, dir.filePath(u"no-such-exiftool"_s));
    QPointer<WindowEditorSingleView> w = batch({files[0], files[1]});
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(w) && w->firstRun(); }, 15000));
    ASSERT_TRUE(w->rows().Nodes.isEmpty());
    ToolLocator::setPath(Tool::ExifTool, wrapper);
    w->IKImageBrowserViewControlMBS1_selectionDidChange(1);
    ASSERT_TRUE(waitShown(w, files[1]));
    w->IKImageBrowserViewControlMBS1_selectionDidChange(0);
    ASSERT_TRUE(waitShown(w, files[0]));
    EXPECT_EQ(row(w->rows(), u"EXIF"_s, u"Artist"_s)->Value, u"Artist 0"_s);
    EXPECT_EQ(runs(), 2);
}

// An added row without a value writes nothing, so nothing is left unsaved: closing asks
// nothing, and "Save" finds nothing to write and leaves nothing behind.
TEST_F(EditorShownFileTest, AddedRowWithoutAValueLeavesNothingUnsaved)
{
    EditorCommands::setUserRowsRequest([](QWidget*) { return NodeList{EditorTestRows::added(u"IPTC"_s, u"Keywords"_s)}; });
    answer = Answer::Save;
    QPointer<WindowEditorSingleView> w = batch({files[0]});
    ASSERT_TRUE(waitShown(w, files[0]));
    w->AddUserMetadata();
    ASSERT_TRUE(row(w->rows(), u"IPTC"_s, u"Keywords"_s));
    EXPECT_FALSE(w->rows().hasUnsavedChanges());
    EXPECT_FALSE(w->isWindowModified());
    TestSupport::saveAndWait(w);
    EXPECT_EQ(messages, QStringList{u"Nothing has been changed."_s});
    EXPECT_FALSE(w->isWindowModified());
    w->close();
    EXPECT_EQ(questions, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w; }, 3000));
}

// Both editors show the platform's modified mark in their title while an edit is unsaved.
TEST_F(EditorShownFileTest, TitleShowsTheModifiedMarkWhileAnEditIsUnsaved)
{
    for (const bool perFileWindow : {false, true}) {
        SCOPED_TRACE(perFileWindow ? "per file" : "single view");
        QPointer<WindowEditorSingleView> single;
        QPointer<WindowEditorMulti> multi;
        QWidget* window = nullptr;
        if (perFileWindow) {
            multi = perFile(files[1]);
            ASSERT_TRUE(type(multi->listModel(), multi->rows(), u"Artist"_s, u"Bea"_s));
            window = multi;
        } else {
            single = batch({files[0]});
            ASSERT_TRUE(waitShown(single, files[0]));
            ASSERT_TRUE(type(single->listModel(), single->rows(), u"Artist"_s, u"Bea"_s));
            window = single;
        }
        ASSERT_TRUE(window->windowHandle());
        EXPECT_EQ(window->windowHandle()->title(), u"Editor*"_s);
        if (single)
            TestSupport::saveAndWait(single);
        else
            TestSupport::saveAndWait(multi);
        EXPECT_EQ(window->windowHandle()->title(), u"Editor"_s);
        EXPECT_EQ(window->accessibleName(), u"Editor"_s);
    }
}

// After a further batch the file count, the Remove Mode item and the View pull-down tell what
// the window does.
TEST_F(EditorShownFileTest, FurtherBatchLeavesNoStaleCountOrRemoveMode)
{
    QPointer<WindowEditorSingleView> w = batch({files[0], files[1]});
    ASSERT_TRUE(waitShown(w, files[0]));
    EXPECT_EQ(w->LabelFiles()->text(), u"2 Files"_s);
    w->setRemoveMode(true);
    ASSERT_TRUE(w->toolbarAction(u"RemoveItems"_s)->isChecked());
    batch({files[2]}); // the first file again, from the row cache
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(w) && w->BrowserFiles().size() == 3; }, 10000));
    ASSERT_TRUE(waitShown(w, files[0]));
    EXPECT_EQ(w->LabelFiles()->text(), u"3 Files"_s);
    EXPECT_FALSE(w->rows().showDeleteCheckBox);
    EXPECT_FALSE(w->toolbarAction(u"RemoveItems"_s)->isChecked());
    // One click turns remove mode on, as the item shows.
    w->toolbarAction(u"RemoveItems"_s)->trigger();
    EXPECT_TRUE(w->rows().showDeleteCheckBox);
    EXPECT_TRUE(w->toolbarAction(u"RemoveItems"_s)->isChecked());
}

// A group chosen while a save waits for ExifTool is refused, and the pull-down and the search
// field go on showing what the list shows.
TEST_F(EditorShownFileTest, GroupChosenDuringASaveLeavesThePullDownAndTheSearch)
{
    QPointer<WindowEditorSingleView> w = batch({files[0]});
    ASSERT_TRUE(waitShown(w, files[0]));
    QTest::keyClicks(w->myTextField(), u"Art"_s);
    ASSERT_EQ(w->rows().NodesDisplayed.size(), 2);
    ASSERT_TRUE(type(w->listModel(), w->rows(), u"Artist"_s, u"Bea"_s));
    setFlag(u"slow"_s, true);
    bool tried = false;
    QTimer::singleShot(300, w, [&] {
        tried = true;
        ASSERT_TRUE(w->isSaving());
        EXPECT_TRUE(w->PopupButton1()->choose(u"XMP"_s));
        EXPECT_EQ(w->PopupButton1()->title(), u"All"_s);
        EXPECT_EQ(w->myTextField()->text(), u"Art"_s);
        EXPECT_EQ(w->rows().FilterMetdata, u"All"_s);
    });
    TestSupport::saveAndWait(w);
    EXPECT_TRUE(tried);
    EXPECT_EQ(w->myTextField()->text(), u"Art"_s);
    EXPECT_EQ(w->rows().NodesDisplayed.size(), 2); // the search still applies after the save
}

} // namespace in_the_windows

} // namespace
