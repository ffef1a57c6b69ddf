#include "app/Settings.h"
#include "batch/BatchHandlers.h"
#include "editor/EditorListView.h"
#include "editor/EditorRowModel.h"
#include "editor/ReadingWorker.h"
#include "editor/single_view/WindowEditorSingleView.h"
#include "platform/ProgressWheel.h"
#include "platform/SpecialFolders.h"
#include "platform/ToolLocator.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace TestSupport;
using namespace Qt::StringLiterals;

namespace {

// ExifTool behind a wrapper that counts its runs and can be made slow, hanging (the wrapper
// becomes a long sleep, its pid noted) or missing, so the tests see exactly when the window
// runs it and what becomes of the child.
class EditorWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!hasRealExifTool())
            GTEST_SKIP() << "exiftool not installed";
        ASSERT_TRUE(dir.isValid());
        SpecialFolders::setCacheRootForTesting(dir.filePath(u"cache"_s));
        settings.showMediaInfoData = false;
        settings.appearanceMode = 0;
        const SettingsSnapshot copy = settings;
        Settings::setSource([copy] { return copy; });
        WindowEditorSingleView::setMessageSink([this](const QString& text) { messages << text; });

        wrapper = dir.filePath(u"exiftool-counting"_s);
        QFile script(wrapper);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        const QString real = QStandardPaths::findExecutable(u"exiftool"_s);
        script.write(u"#!/bin/sh\n"
                     "printf '%s\\n' \"$*\" >> '%1'\n"
                     "if [ -f '%2' ]; then sleep 0.8; fi\n"
                     "if [ -f '%3' ]; then echo $$ > '%4'; exec sleep 30; fi\n"
                     "exec '%5' \"$@\"\n"_s
                         .arg(runsFile(), flag(u"slow"_s), flag(u"hang"_s), dir.filePath(u"pid"_s), real)
                         .toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ToolLocator::setPath(Tool::ExifTool, wrapper);

        for (int i = 0; i < 3; ++i) {
            const QString path = makeImage(dir.filePath(u"photo%1.jpg"_s.arg(i)), QSize(120, 80));
            ASSERT_FALSE(path.isEmpty());
            ASSERT_EQ(exiftoolWrite(path, {u"-EXIF:Artist=Artist %1"_s.arg(i), u"-XMP:Title=Title %1"_s.arg(i)}), 0);
            files << path;
        }
    }

    void TearDown() override
    {
        if (WindowEditorSingleView* w = WindowEditorSingleView::existingInstance())
            delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WindowEditorSingleView::setMessageSink({});
        Settings::setSource({});
        ToolLocator::reset();
        SpecialFolders::setCacheRootForTesting(QString());
    }

    QString runsFile() const { return dir.filePath(u"runs.txt"_s); }
    QString flag(const QString& name) const { return dir.filePath(name + u".flag"_s); }
    void setFlag(const QString& name, bool on)
    {
        QFile f(flag(name));
        if (on)
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        else
            f.remove();
    }
    int runs() const
    {
        QFile f(runsFile());
        if (!f.open(QIODevice::ReadOnly))
            return 0;
        return static_cast<int>(QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts).size());
    }

    // As the batch driver's edit page hands files over with "Open files in one window".
    QPointer<WindowEditorSingleView> batch(const QStringList& paths)
    {
        for (const QString& path : paths)
            BatchHandlers::current().addToEditorSingleView(path);
        BatchHandlers::current().showEditorSingleView();
        return WindowEditorSingleView::existingInstance();
    }
    static bool settled(const WindowEditorSingleView* w)
    {
        return w && !w->isProcessing() && !w->threadIsRunning();
    }
    static bool waitShown(const QPointer<WindowEditorSingleView>& w, const QString& path)
    {
        return QTest::qWaitFor(
            [&] {
                return settled(w) && !w->rows().Nodes.isEmpty() && w->rows().Nodes.first()->FilePath == path;
            },
            15000);
    }
    static ExifDataNodesPtr row(const EditorRows& rows, const QString& group, const QString& name)
    {
        for (const ExifDataNodesPtr& r : rows.Nodes) {
            if (!r->isTitle && r->Group == group && r->Data == name)
                return r;
        }
        return {};
    }
    static int displayedRowOf(const EditorRows& rows, const QString& name)
    {
        for (int i = 0; i < rows.NodesDisplayed.size(); ++i) {
            if (!rows.NodesDisplayed[i]->isTitle && rows.NodesDisplayed[i]->Data == name)
                return i;
        }
        return -1;
    }

    QTemporaryDir dir;
    SettingsSnapshot settings;
    QString wrapper;
    QStringList files;
    QStringList messages;
};

TEST_F(EditorWindowTest, RowsArriveMarkedWritableOrReadOnlyAsTheCatalogueSays)
{
    QPointer<WindowEditorSingleView> w = batch({files[0], files[1]});
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), u"Editor"_s);
    EXPECT_TRUE(w->ProgressWheel1()->isVisible());
    ASSERT_TRUE(waitShown(w, files[0]));
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->ProgressWheel1()->isVisible());
    EXPECT_EQ(runs(), 1);
    EXPECT_EQ(w->LabelShowFilename()->text(), u"photo0.jpg"_s);
    EXPECT_EQ(w->LabelFiles()->text(), u"2 Files"_s);

    const EditorRows& rows = w->rows();
    const ExifDataNodesPtr artist = row(rows, u"EXIF"_s, u"Artist"_s);
    const ExifDataNodesPtr size = row(rows, u"COMPOSITE"_s, u"Image Size"_s);
    ASSERT_TRUE(artist && size);
    EXPECT_EQ(artist->Value, u"Artist 0"_s);
    EXPECT_TRUE(artist->Writable);
    EXPECT_EQ(artist->TextType, u"S"_s);
    EXPECT_FALSE(size->Writable);
    for (qsizetype i = 0; i < rows.Nodes.size(); ++i)
        EXPECT_EQ(rows.Nodes[i]->ID, i);
    // Every row is on show, and the list tells the two kinds apart.
    EXPECT_EQ(rows.NodesDisplayed.size(), rows.Nodes.size());
    EXPECT_EQ(w->listModel()->rowCount(), rows.NodesDisplayed.size());
    const QModelIndex a = w->listModel()->index(displayedRowOf(rows, u"Artist"_s));
    const QModelIndex s = w->listModel()->index(displayedRowOf(rows, u"Image Size"_s));
    EXPECT_TRUE(w->listModel()->flags(a).testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(w->listModel()->flags(s).testFlag(Qt::ItemIsEditable));
    EXPECT_EQ(a.data(Qt::AccessibleTextRole).toString(), u"Artist: Artist 0"_s);
    EXPECT_TRUE(s.data(Qt::AccessibleTextRole).toString().endsWith(u", read-only"_s));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(EditorWindowTest, GroupFilterAndSearchOnTheRowsRead)
{
    QPointer<WindowEditorSingleView> w = batch({files[0]});
    ASSERT_TRUE(waitShown(w, files[0]));
    EditorRows& rows = w->rows();
    rows.FilterMetdata = u"XMP"_s;
    rows.rebuildByGroupFilter();
    ASSERT_FALSE(rows.NodesDisplayed.isEmpty());
    for (const ExifDataNodesPtr& r : rows.NodesDisplayed)
        EXPECT_EQ(r->Group, u"XMP"_s) << r->Data.toStdString();
    rows.FilterMetdata = u"All"_s;
    rows.rebuildBySearch(u"artist"_s);
    QStringList shown;
    for (const ExifDataNodesPtr& r : rows.NodesDisplayed)
        shown << r->Data;
    EXPECT_EQ(shown, (QStringList{u"EXIF"_s, u"Artist"_s}));
}

TEST_F(EditorWindowTest, SecondVisitIsServedFromTheCacheWithoutRunningExifTool)
{
    QPointer<WindowEditorSingleView> w = batch({files[0], files[1]});
    ASSERT_TRUE(waitShown(w, files[0]));
    w->IKImageBrowserViewControlMBS1_selectionDidChange(1);
    ASSERT_TRUE(waitShown(w, files[1]));
    EXPECT_EQ(row(w->rows(), u"EXIF"_s, u"Artist"_s)->Value, u"Artist 1"_s);
    EXPECT_EQ(runs(), 2);
    w->IKImageBrowserViewControlMBS1_selectionDidChange(0);
    EXPECT_TRUE(settled(w));
    EXPECT_EQ(row(w->rows(), u"EXIF"_s, u"Artist"_s)->Value, u"Artist 0"_s);
    EXPECT_EQ(runs(), 2);
    EXPECT_EQ(w->cachedLoads(), 1);
    EXPECT_EQ(w->LabelShowFilename()->text(), u"photo0.jpg"_s);
}

TEST_F(EditorWindowTest, FileDeletedBeforeItsLoadIsReportedAndNothingRuns)
{
    QPointer<WindowEditorSingleView> w = batch({files[0], files[1]});
    ASSERT_TRUE(waitShown(w, files[0]));
    ASSERT_TRUE(QFile::remove(files[1]));
    w->IKImageBrowserViewControlMBS1_selectionDidChange(1);
    EXPECT_EQ(messages, QStringList{u"Cannot find file "_s + files[1]});
    EXPECT_FALSE(w->ProgressWheel1()->isVisible());
    EXPECT_TRUE(settled(w));
    QTest::qWait(300);
    EXPECT_EQ(runs(), 1);
}

TEST_F(EditorWindowTest, FailingToolSaysSoOnceAndLeavesTheWindowUsable)
{
    ToolLocator::setPath(Tool::ExifTool, dir.filePath(u"no-such-exiftool"_s));
    QPointer<WindowEditorSingleView> w = batch({files[0], files[1]});
    ASSERT_TRUE(w);
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(w) && w->firstRun(); }, 15000));
    EXPECT_TRUE(w->rows().Nodes.isEmpty());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains(u"no-such-exiftool"_s)) << messages.first().toStdString();
    EXPECT_FALSE(w->ProgressWheel1()->isVisible());
    // The next file is read once the tool is back.
    ToolLocator::setPath(Tool::ExifTool, wrapper);
    w->IKImageBrowserViewControlMBS1_selectionDidChange(1);
    ASSERT_TRUE(waitShown(w, files[1]));
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(EditorWindowTest, ClosingDuringAReadKillsTheChildAndWaitsForTheWorker)
{
    setFlag(u"hang"_s, true);
    QPointer<WindowEditorSingleView> w = batch({files[0]});
    ASSERT_TRUE(w);
    const QString pidFile = dir.filePath(u"pid"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(pidFile) && QFileInfo(pidFile).size() > 0; }, 10000));
    ASSERT_TRUE(w->threadIsRunning());
    QFile f(pidFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString pid = QString::fromUtf8(f.readAll()).trimmed();
    ASSERT_TRUE(QFileInfo::exists(u"/proc/"_s + pid));

    QElapsedTimer clock;
    clock.start();
    w->close();
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_FALSE(QFileInfo::exists(u"/proc/"_s + pid));
    EXPECT_EQ(WindowEditorSingleView::existingInstance(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w; }, 3000));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(EditorWindowTest, OfTwoQuickLoadsTheSecondWins)
{
    QPointer<WindowEditorSingleView> w(WindowEditorSingleView::instance());
    w->BrowserFiles = files;
    setFlag(u"slow"_s, true);
    w->GetSourceData(files[0]); // its read is under way when the next load comes
    ASSERT_TRUE(w->threadIsRunning());
    w->GetSourceData(files[2]);
    ASSERT_TRUE(waitShown(w, files[2]));
    QTest::qWait(600); // a stale hand-over would come within a timer period
    EXPECT_EQ(row(w->rows(), u"EXIF"_s, u"Artist"_s)->Value, u"Artist 2"_s);
    ASSERT_EQ(w->rows().NodesCaches.size(), 1);
    EXPECT_EQ(w->rows().NodesCaches.first().FilePath, files[2]);
    EXPECT_EQ(w->LabelShowFilename()->text(), u"photo2.jpg"_s);
}

TEST_F(EditorWindowTest, TypedValueIsKeptThroughResizeAndRebuild)
{
    QPointer<WindowEditorSingleView> w = batch({files[0]});
    ASSERT_TRUE(waitShown(w, files[0]));
    const int r = displayedRowOf(w->rows(), u"Artist"_s);
    const QModelIndex index = w->listModel()->index(r);
    EditorListView* list = w->cocoaListboxSingle();
    list->setCurrentIndex(index);
    list->edit(index);
    auto* field = list->findChild<QLineEdit*>();
    ASSERT_TRUE(field);
    field->selectAll();
    QTest::keyClicks(field, u"Bea"_s);
    // Stored keystroke by keystroke, into the row of Nodes.
    EXPECT_EQ(row(w->rows(), u"EXIF"_s, u"Artist"_s)->Value, u"Bea"_s);
    EXPECT_TRUE(w->isWindowModified());
    EXPECT_TRUE(index.data(EditorRowModel::ChangedRole).toBool());

    w->resize(w->width() + 120, w->height() + 40);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->listModel()->index(r).data(EditorRowModel::ValueRole).toString(), u"Bea"_s);
    w->rows().rebuildByGroupFilter();
    w->listModel()->rebuilt();
    EXPECT_EQ(w->listModel()->index(r).data(EditorRowModel::ValueRole).toString(), u"Bea"_s);
    // A read-only row opens no editor.
    const QModelIndex locked = w->listModel()->index(displayedRowOf(w->rows(), u"Image Size"_s));
    EXPECT_FALSE(w->listModel()->setData(locked, u"1x1"_s));
}

TEST_F(EditorWindowTest, FurtherBatchStartsAgainAtTheFirstFileWithACleanList)
{
    QPointer<WindowEditorSingleView> w = batch({files[0], files[1]});
    ASSERT_TRUE(waitShown(w, files[0]));
    w->IKImageBrowserViewControlMBS1_selectionDidChange(1);
    ASSERT_TRUE(waitShown(w, files[1]));
    batch({files[2]});
    EXPECT_EQ(w->BrowserFiles.size(), 3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(w) && w->LabelShowFilename()->text() == u"photo0.jpg"_s; },
                                10000));
    EXPECT_EQ(w->FotoID(), 0);
    EXPECT_EQ(row(w->rows(), u"EXIF"_s, u"Artist"_s)->Value, u"Artist 0"_s);
    EXPECT_EQ(w->rows().NodesDisplayed.size(), w->rows().Nodes.size());
}

TEST_F(EditorWindowTest, Screenshots)
{
    const QString shots = qEnvironmentVariable("QUORVEL_SHOTS");
    if (shots.isEmpty())
        GTEST_SKIP() << "set QUORVEL_SHOTS to a folder to take the window's pictures";
    for (int mode : {0, 1}) {
        settings.appearanceMode = mode;
        settings.showHorizontalDottedLines = mode == 1;
        const SettingsSnapshot copy = settings;
        Settings::setSource([copy] { return copy; });
        QPointer<WindowEditorSingleView> w = batch(files);
        ASSERT_TRUE(waitShown(w, files[0]));
        EditorRowModel* model = w->listModel();
        model->setData(model->index(displayedRowOf(w->rows(), u"Artist"_s)), u"Edited artist"_s);
        if (mode == 1) {
            w->rows().setRemoveMode(true);
            w->rows().setCheck(displayedRowOf(w->rows(), u"Orientation"_s), true);
            model->refreshAll();
        }
        w->cocoaListboxSingle()->scrollTo(model->index(displayedRowOf(w->rows(), u"Title"_s)),
                                          QAbstractItemView::PositionAtCenter);
        QTest::qWait(600);
        ASSERT_TRUE(w->grab().save(QDir(shots).filePath(mode ? u"editor-dark.png"_s : u"editor-light.png"_s)));
        w->close();
        QTest::qWaitFor([&] { return !w; }, 3000);
    }
}

} // namespace
