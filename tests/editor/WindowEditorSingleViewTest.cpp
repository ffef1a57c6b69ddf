/*
 * Drives the single-view editor window through its loading cycle, from files handed over to rows
 * read by the tool and shown in the list. The tests open the window with batch() and wait with
 * waitShown() or settled(), because reading goes on in a worker after the call returns. They then
 * compare the rows, the list model, the collected messages and the number of tool runs. Checks on
 * the loading state itself must come before the wait, and tool paths or flags must be set before
 * the load they are to affect.
 */
#include "editor/EditorWindowFixture.h"

#include <QWindow>

namespace {

TEST_F(EditorWindowTest, RowsArriveMarkedWritableOrReadOnlyAsTheCatalogueSays)
{
    QPointer<WindowEditorSingleView> w = batch({files[0], files[1]});
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->windowHandle());
    EXPECT_EQ(w->windowHandle()->title(), u"Editor"_s);
    // The wheel must be checked before waitShown(): it turns only while the read is under way and
    // is hidden again once the rows are in.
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
    // A row's ID is its position in Nodes.
    for (qsizetype i = 0; i < rows.Nodes.size(); ++i)
        EXPECT_EQ(rows.Nodes[i]->ID, i);
    // Every row is on show, and the list tells the two kinds apart.
    EXPECT_EQ(rows.NodesDisplayed.size(), rows.Nodes.size());
    EXPECT_EQ(w->listModel()->rowCount(), rows.NodesDisplayed.size());
    // The model's row numbers count along NodesDisplayed, not Nodes, so the index is taken from
    // the displayed position.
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
    // On a copy of the window's rows: the window's own change only through its commands.
    EditorRows rows = w->rows();
    rows.FilterMetdata = u"XMP"_s;
    rows.rebuildByGroupFilter();
    ASSERT_FALSE(rows.NodesDisplayed.isEmpty());
    for (const ExifDataNodesPtr& r : rows.NodesDisplayed)
        EXPECT_EQ(r->Group, u"XMP"_s) << r->Data.toStdString();
    // Back to All first, so that the XMP choice made above cannot narrow the search.
    rows.FilterMetdata = u"All"_s;
    rows.rebuildBySearch(u"artist"_s);
    QStringList shown;
    for (const ExifDataNodesPtr& r : rows.NodesDisplayed)
        shown << r->Data;
    // The lower-case search finds the capitalised tag, and the heading of its group stays above
    // it.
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
    // Still two runs after three visits: the return to the first file added a cached load instead
    // of a run.
    EXPECT_EQ(runs(), 2);
    EXPECT_EQ(w->cachedLoads(), 1);
    EXPECT_EQ(w->LabelShowFilename()->text(), u"photo0.jpg"_s);
}

TEST_F(EditorWindowTest, FileDeletedBeforeItsLoadIsReportedAndNothingRuns)
{
    QPointer<WindowEditorSingleView> w = batch({files[0], files[1]});
    ASSERT_TRUE(waitShown(w, files[0]));
    // Removed only after the batch took it, so the file is still in the window's list when it is
    // selected.
    ASSERT_TRUE(QFile::remove(files[1]));
    w->IKImageBrowserViewControlMBS1_selectionDidChange(1);
    // Checked without any wait, so the message has to be given within the selection call itself.
    EXPECT_EQ(messages, QStringList{u"Cannot find file "_s + files[1]});
    EXPECT_FALSE(w->ProgressWheel1()->isVisible());
    EXPECT_TRUE(settled(w));
    // A run started by mistake would need a moment to be counted; the pause gives it that time.
    QTest::qWait(300);
    EXPECT_EQ(runs(), 1);
}

TEST_F(EditorWindowTest, FailingToolSaysSoOnceAndLeavesTheWindowUsable)
{
    // Set before batch(), which begins the first load at once.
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
    // The successful read adds no message, so the count stays at the single failure.
    EXPECT_EQ(messages.size(), 1);
}

// Closing must be synchronous as far as the child process goes: when close() returns, the process
// is gone and the window is no longer the current instance. Only the destruction of the window
// object may come later.
TEST_F(EditorWindowTest, ClosingDuringAReadKillsTheChildAndWaitsForTheWorker)
{
    setFlag(u"hang"_s, true);
    QPointer<WindowEditorSingleView> w = batch({files[0]});
    ASSERT_TRUE(w);
    const QString pidFile = dir.filePath(u"pid"_s);
    // The file exists a moment before its text is written, so its size is checked as well;
    // otherwise the pid could be read as empty.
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
    // On Linux an ended process keeps its /proc entry until its parent has collected it, so a
    // missing entry means the child was both ended and waited for.
    EXPECT_FALSE(QFileInfo::exists(u"/proc/"_s + pid));
    EXPECT_EQ(WindowEditorSingleView::existingInstance(), nullptr);
    // The QPointer turns null when the window object is destroyed, which may need the event loop
    // to run after close().
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w; }, 3000));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(EditorWindowTest, OfTwoQuickLoadsTheSecondWins)
{
    // The list is filled by hand so that the two loads below can follow each other with no wait
    // between them.
    QPointer<WindowEditorSingleView> w(WindowEditorSingleView::instance());
    for (const QString& file : files)
        w->addFile(file);
    setFlag(u"slow"_s, true);
    w->GetSourceData(files[0]); // its read is under way when the next load comes
    ASSERT_TRUE(w->threadIsRunning());
    w->GetSourceData(files[2]);
    ASSERT_TRUE(waitShown(w, files[2]));
    QTest::qWait(600); // a stale hand-over would come within a timer period
    EXPECT_EQ(row(w->rows(), u"EXIF"_s, u"Artist"_s)->Value, u"Artist 2"_s);
    // One entry only: the overtaken read of the first file must reach neither the rows nor the
    // cache.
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
    // With the old text selected, typing replaces "Artist 0"; otherwise the letters would be added
    // to it.
    field->selectAll();
    QTest::keyClicks(field, u"Bea"_s);
    // Stored keystroke by keystroke, into the row of Nodes.
    EXPECT_EQ(row(w->rows(), u"EXIF"_s, u"Artist"_s)->Value, u"Bea"_s);
    EXPECT_TRUE(w->isWindowModified());
    EXPECT_TRUE(index.data(EditorRowModel::ChangedRole).toBool());

    w->resize(w->width() + 120, w->height() + 40);
    QCoreApplication::processEvents();
    // The index is asked for anew after each change, since a rebuilt list may leave older ones
    // stale. Row r still fits because the filter has not changed.
    EXPECT_EQ(w->listModel()->index(r).data(EditorRowModel::ValueRole).toString(), u"Bea"_s);
    w->updateCellsForCheckbox(); // the full refresh: the rows on show rebuilt by the group filter
    EXPECT_EQ(w->listModel()->index(r).data(EditorRowModel::ValueRole).toString(), u"Bea"_s);
    // A read-only row opens no editor.
    const QModelIndex locked = w->listModel()->index(displayedRowOf(w->rows(), u"Image Size"_s));
    // The refusal is tested on the model directly, so it holds without the view's help.
    EXPECT_FALSE(w->listModel()->setData(locked, u"1x1"_s));
}

TEST_F(EditorWindowTest, FurtherBatchStartsAgainAtTheFirstFileWithACleanList)
{
    QPointer<WindowEditorSingleView> w = batch({files[0], files[1]});
    ASSERT_TRUE(waitShown(w, files[0]));
    w->IKImageBrowserViewControlMBS1_selectionDidChange(1);
    ASSERT_TRUE(waitShown(w, files[1]));
    // The result is not needed: the further batch goes to the window already open, whose list
    // grows from two files to three.
    batch({files[2]});
    EXPECT_EQ(w->BrowserFiles().size(), 3);
    // The window stood on photo1.jpg, so the label is awaited too; settled() alone could be true
    // before the new load begins.
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(w) && w->LabelShowFilename()->text() == u"photo0.jpg"_s; },
                                10000));
    EXPECT_EQ(w->FotoID(), 0);
    EXPECT_EQ(row(w->rows(), u"EXIF"_s, u"Artist"_s)->Value, u"Artist 0"_s);
    EXPECT_EQ(w->rows().NodesDisplayed.size(), w->rows().Nodes.size());
}

} // namespace
