// The owner of an editor's shown file and the busy rule, without a window: what every way the
// shown file changes does to the rows, their edits and marks, the slot and the row cache.
#include "editor/AddedRows.h"
#include "editor/EditorBusy.h"
#include "editor/EditorRowModel.h"
#include "editor/EditorSave.h"
#include "editor/ShownFile.h"
#include "editor/TagAssignment.h"
#include "editor/EditorTestRows.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace EditorTestRows;

namespace {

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
        EXPECT_EQ(shown.busy.state(), EditorBusy::State::Loading);
        const quint64 load = shown.currentLoad();
        shown.readStarted(load);
        EXPECT_EQ(shown.busy.state(), EditorBusy::State::Reading);
        ASSERT_TRUE(shown.takeOver(load, readRows(shown.files.at(slot), artist), {}, true));
        EXPECT_EQ(shown.busy.state(), EditorBusy::State::Idle);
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
                shown.files = {files[0], files[1]};
                shown.takeInPending();
                showRead(shown, 0, u"Ann"_s);
                if (cached) {
                    showRead(shown, 1, u"Bo"_s);
                    ASSERT_EQ(shown.start(0), ShownFile::Start::Cached);
                    EXPECT_EQ(shown.busy.state(), EditorBusy::State::Idle);
                }
                ASSERT_EQ(shown.path(), files[0]);
                EditorRows& rows = shown.rows;
                const int artist = 1, title = 3; // displayed rows
                switch (pending) {
                case Pending::Edit:
                    ASSERT_TRUE(rows.writeValue(artist, u"Bea"_s));
                    break;
                case Pending::Marks:
                    rows.setRemoveMode(true);
                    ASSERT_TRUE(rows.setCheck(title, true));
                    break;
                case Pending::AddedRows: {
                    ASSERT_TRUE(AddedRows::addUserRows(rows, {added(u"IPTC"_s, u"Keywords"_s, u"sea"_s)}));
                    break;
                }
                case Pending::RemoveModeOn:
                    rows.setRemoveMode(true);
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
                    EXPECT_EQ(shown.files, (QStringList{files[0], files[1]}));
                    break;
                }
                case Event::FurtherBatch: {
                    shown.files.append(files[2]);
                    EXPECT_EQ(shown.pendingFiles(), QStringList{files[2]});
                    shown.takeInPending();
                    EXPECT_EQ(shown.busy.state(), EditorBusy::State::Loading);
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
                    result.pass = TagAssignment::rowPass(rows.Nodes);
                    result.file = files[0];
                    if (result.pass.anyArgument) {
                        result.step = EditorSave::Step::Saved;
                        result.writtenFile = copy;
                    }
                    shown.saveStarted();
                    EXPECT_FALSE(shown.busy.mayRunNow(EditorBusy::Command::Switch));
                    EXPECT_EQ(shown.saveCompleted(result), somethingToWrite);
                    EXPECT_EQ(shown.busy.state(), EditorBusy::State::Idle);
                    const QString now = somethingToWrite ? copy : files[0];
                    EXPECT_EQ(shown.path(), now);
                    EXPECT_EQ(shown.files.at(0), now);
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
                    EXPECT_EQ(shown.busy.state(), EditorBusy::State::Idle);
                    EXPECT_TRUE(rows.Nodes.isEmpty());
                    EXPECT_TRUE(shown.path().isEmpty());
                    EXPECT_FALSE(rows.hasUnsavedChanges());
                    EXPECT_FALSE(TagAssignment::rowPass(rows.Nodes).anyArgument);
                    EXPECT_EQ(shown.index(), 1);
                    EXPECT_EQ(shown.files.at(1), files[1]);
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
    shown.files = {files[0]};
    shown.takeInPending();
    showRead(shown, 0, u"Ann"_s);
    ASSERT_TRUE(shown.rows.writeValue(1, u"Bea"_s));
    shown.files << files[1] << files[2];
    EXPECT_EQ(shown.declinePending(), (QStringList{files[1], files[2]}));
    EXPECT_EQ(shown.files, QStringList{files[0]});
    EXPECT_EQ(shown.path(), files[0]);
    EXPECT_EQ(artistOf(shown.rows.Nodes)->Value, u"Bea"_s);
    EXPECT_EQ(shown.busy.state(), EditorBusy::State::Idle);
}

TEST_F(ShownFileTest, OnlyAReadThatSucceededIsCached)
{
    ShownFile shown(EditorPolicy::singleView());
    shown.files = {files[0], files[1]};
    shown.takeInPending();
    ASSERT_EQ(shown.start(0), ShownFile::Start::Read);
    ASSERT_TRUE(shown.takeOver(shown.currentLoad(), {}, {}, false)); // the tool failed
    EXPECT_FALSE(entryFor(shown.rows, files[0]));
    showRead(shown, 1, u"Bo"_s);
    EXPECT_EQ(shown.start(0), ShownFile::Start::Read);
    // A read that succeeded with no rows at all is a file without metadata, and is kept.
    ASSERT_TRUE(shown.takeOver(shown.currentLoad(), {}, {}, true));
    EXPECT_EQ(shown.start(0), ShownFile::Start::Cached);
}

TEST_F(ShownFileTest, AStaleReadIsDroppedAndTheNewestLoadOwnsTheBusyState)
{
    ShownFile shown(EditorPolicy::singleView());
    shown.files = {files[0], files[1]};
    shown.takeInPending();
    ASSERT_EQ(shown.start(0), ShownFile::Start::Read);
    const quint64 first = shown.currentLoad();
    shown.readStarted(first);
    ASSERT_EQ(shown.start(1), ShownFile::Start::Read);
    const quint64 second = shown.currentLoad();
    EXPECT_FALSE(shown.takeOver(first, readRows(files[0], u"Ann"_s), {}, true));
    EXPECT_TRUE(shown.rows.Nodes.isEmpty());
    EXPECT_TRUE(shown.rows.NodesCaches.isEmpty());
    shown.abandon(first);
    EXPECT_EQ(shown.busy.state(), EditorBusy::State::Loading);
    EXPECT_TRUE(shown.takeOver(second, readRows(files[1], u"Bo"_s), {}, true));
    EXPECT_EQ(shown.rows.NodesCaches.first().FilePath, files[1]);
    EXPECT_EQ(shown.busy.state(), EditorBusy::State::Idle);
}

TEST_F(ShownFileTest, PerFileEditorKeepsNoCacheAndGoesOnWithItsCopy)
{
    ShownFile shown(EditorPolicy::perFile());
    shown.files = {files[0]};
    shown.takeInPending();
    showRead(shown, 0, u"Ann"_s);
    EXPECT_TRUE(shown.rows.NodesCaches.isEmpty());
    ASSERT_TRUE(shown.rows.writeValue(1, u"Bea"_s));
    EditorSave::Result result;
    result.pass = TagAssignment::rowPass(shown.rows.Nodes);
    result.step = EditorSave::Step::Saved;
    result.file = files[0];
    result.writtenFile = copy;
    shown.saveStarted();
    EXPECT_TRUE(shown.saveCompleted(result));
    EXPECT_EQ(shown.path(), copy);
    EXPECT_EQ(shown.files, QStringList{copy});
    EXPECT_TRUE(shown.rows.NodesCaches.isEmpty());

    // A failed save changes nothing of the file or the rows.
    ASSERT_TRUE(shown.rows.writeValue(1, u"Cy"_s));
    EditorSave::Result failed;
    failed.pass = TagAssignment::rowPass(shown.rows.Nodes);
    failed.step = EditorSave::Step::Failed;
    failed.file = copy;
    shown.saveStarted();
    EXPECT_FALSE(shown.saveCompleted(failed));
    EXPECT_EQ(shown.path(), copy);
    EXPECT_TRUE(shown.rows.hasUnsavedChanges());
    EXPECT_EQ(shown.busy.state(), EditorBusy::State::Idle);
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
        A idle, loading, reading, saving;
    } cases[] = {
        {C::Switch, "switch", N, R, R, R},
        {C::FurtherBatch, "further batch", N, N, N, F},
        {C::Close, "close", N, N, N, F},
        {C::Save, "save", N, R, R, R},
        {C::Search, "search", N, W, W, N},
        {C::GroupFilter, "group filter", N, W, W, R},
        {C::RemoveMode, "remove mode", N, R, R, R},
        {C::Type, "typing", N, R, R, N},
        {C::Mark, "deletion mark", N, R, R, R},
        {C::AddRows, "Add, Set GPS", N, R, R, R},
        {C::PickDate, "date button", N, R, R, R},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EditorBusy::rule(S::Idle, c.command), c.idle) << c.name;
        EXPECT_EQ(EditorBusy::rule(S::Loading, c.command), c.loading) << c.name;
        EXPECT_EQ(EditorBusy::rule(S::Reading, c.command), c.reading) << c.name;
        EXPECT_EQ(EditorBusy::rule(S::Saving, c.command), c.saving) << c.name;
    }
}

// The list asks the same rule: no value and no mark reaches rows that are being read.
TEST_F(ShownFileTest, TheListTakesNoValueOrMarkWhileTheRowsAreComing)
{
    ShownFile shown(EditorPolicy::singleView());
    shown.files = {files[0]};
    shown.takeInPending();
    showRead(shown, 0, u"Ann"_s);
    shown.rows.setRemoveMode(true);
    EditorRowModel model(&shown.rows, &shown.busy);
    const QModelIndex artist = model.index(1);
    for (const EditorBusy::State state : {EditorBusy::State::Loading, EditorBusy::State::Reading}) {
        shown.busy.setState(state);
        EXPECT_FALSE(model.flags(artist).testFlag(Qt::ItemIsEditable));
        EXPECT_FALSE(model.setData(artist, u"x"_s));
        EXPECT_FALSE(model.setData(artist, Qt::Checked, Qt::CheckStateRole));
    }
    // During a save typing goes on; marks wait.
    shown.busy.setState(EditorBusy::State::Saving);
    EXPECT_TRUE(model.setData(artist, u"typed"_s));
    EXPECT_FALSE(model.setData(artist, Qt::Checked, Qt::CheckStateRole));
    shown.busy.setState(EditorBusy::State::Idle);
    EXPECT_TRUE(model.setData(artist, Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(artistOf(shown.rows.Nodes)->Value, u"typed"_s);
    EXPECT_TRUE(artistOf(shown.rows.Nodes)->Check);
}

} // namespace
