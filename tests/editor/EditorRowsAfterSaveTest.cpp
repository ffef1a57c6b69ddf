// Plain literals keep the case tables readable; the source is UTF-8, as QString reads them.
#undef QT_NO_CAST_FROM_ASCII

// After a save both editors show what the file now holds: a set's "Artist: Nora" saved over the
// file's "Artist: Kara" leaves one Artist row, Nora, also after going to another file and back;
// a position set with the GPS window shows in the file's own GPS Position row; a value typed
// while the save was writing stays an edit.
#include "BothEditorsFixture.h"
#include "editor/EditorTestRows.h"

#include "editor/EditorRowModel.h"
#include "editor/ReadingWorker.h"

#include <QSemaphore>
#include <QThreadPool>
#include <QTimer>

using namespace TestSupport;

namespace {

class EditorRowsAfterSaveTest : public BothEditorsTest
{
protected:
    void SetUp() override
    {
        BothEditorsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char* name : {"kara.jpg", "other.jpg"}) {
            const QString path = makeImage(dir.filePath(name), QSize(120, 80));
            ASSERT_EQ(exiftoolWrite(path, {"-EXIF:Artist=Kara", "-XMP:Title=Lake"}), 0);
            files << path;
        }
        EditorCommands::setUserRowsRequest([](QWidget*) { return NodeList{EditorTestRows::added("EXIF", "Artist", "Nora")}; });
    }

    QPointer<WindowEditorSingleView> openSingleView() { return BothEditorsTest::openSingleView(files); }
    // The values of the rows of a group and tag, in list order.
    static QStringList values(const EditorRows& rows, const QString& group, const QString& name)
    {
        QStringList found;
        for (const ExifDataNodesPtr& row : rows.Nodes)
            if (!row->isTitle && row->Group == group && row->Data == name)
                found << row->Value;
        return found;
    }
    static QStringList shownValues(const EditorRows& rows, const QString& group, const QString& name)
    {
        QStringList found;
        for (int i = 0; i < rows.NodesDisplayed.size(); ++i) {
            const EditorRows::Shown shown = rows.shownRow(i);
            if (shown.node && shown.displayed->Group == group && shown.displayed->Data == name)
                found << shown.node->Value;
        }
        return found;
    }
    QString tag(const QString& name) const { return tagOf(files.first(), name); }

    QStringList files;
};

} // namespace

TEST_F(EditorRowsAfterSaveTest, ASetSavedOverATagLeavesOneRowWithWhatTheFileHolds)
{
    QPointer<WindowEditorSingleView> w = openSingleView();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->commands().AddUserMetadata());
    QStringList before = values(w->rows(), "EXIF", "Artist");
    before.sort();
    EXPECT_EQ(before.join('|').toStdString(), "Kara|Nora");
    ASSERT_TRUE(saveAndWait(w));
    ASSERT_EQ(tag("-EXIF:Artist"), "Nora");
    EXPECT_EQ(values(w->rows(), "EXIF", "Artist").join('|').toStdString(), "Nora");
    EXPECT_EQ(shownValues(w->rows(), "EXIF", "Artist").join('|').toStdString(), "Nora");
    EXPECT_FALSE(w->rows().hasUnsavedChanges());

    // Away and back: the rows come from the cache, and it holds the same.
    w->IKImageBrowserViewControlMBS1_selectionDidChange(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w && showing(w->rows(), w->isProcessing(), files.at(1)); }, 15000));
    w->IKImageBrowserViewControlMBS1_selectionDidChange(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w && showing(w->rows(), w->isProcessing(), files.at(0)); }, 15000));
    EXPECT_EQ(values(w->rows(), "EXIF", "Artist").join('|').toStdString(), "Nora");
}

TEST_F(EditorRowsAfterSaveTest, ThePerFileEditorShowsWhatTheFileHoldsAfterASave)
{
    QPointer<WindowEditorMulti> w = openPerFile(files.first());
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->commands().AddUserMetadata());
    ASSERT_TRUE(saveAndWait(w));
    ASSERT_EQ(tag("-EXIF:Artist"), "Nora");
    EXPECT_EQ(values(w->rows(), "EXIF", "Artist").join('|').toStdString(), "Nora");
}

TEST_F(EditorRowsAfterSaveTest, APositionSetAndSavedShowsInTheFilesOwnGpsPosition)
{
    QPointer<WindowEditorSingleView> w = openSingleView();
    ASSERT_TRUE(w);
    EXPECT_TRUE(values(w->rows(), "COMPOSITE", "GPS Position").isEmpty());
    w->AddGPSMetadata("35 deg 1' 12.00\"", "135 deg 45' 0.00\"", "North", "East");
    ASSERT_TRUE(saveAndWait(w));
    const QStringList position = values(w->rows(), "COMPOSITE", "GPS Position");
    ASSERT_EQ(position.size(), 1);
    EXPECT_EQ(position.first().toStdString(), "35° 1' 12.00\" N, 135° 45' 0.00\" E");
}

TEST_F(EditorRowsAfterSaveTest, AValueTypedWhileTheSaveRunsStaysAnEdit)
{
    QPointer<WindowEditorSingleView> w = openSingleView();
    ASSERT_TRUE(w);
    auto typeTitle = [&](const QString& value) {
        for (int i = 0; i < w->rows().NodesDisplayed.size(); ++i)
            if (w->rows().NodesDisplayed.at(i)->Data == "Title")
                return w->listModel()->setData(w->listModel()->index(i), value);
        return false;
    };
    ASSERT_TRUE(w->commands().AddUserMetadata());
    bool typed = false;
    QTimer::singleShot(0, w, [&] { typed = typeTitle("Sea"); });
    ASSERT_TRUE(saveAndWait(w));
    ASSERT_TRUE(typed);
    EXPECT_EQ(tag("-EXIF:Artist"), "Nora");
    EXPECT_EQ(tag("-XMP:Title"), "Lake");
    EXPECT_EQ(values(w->rows(), "XMP", "Title").join('|').toStdString(), "Sea");
    EXPECT_TRUE(w->rows().hasUnsavedChanges());
    ASSERT_TRUE(saveAndWait(w));
    EXPECT_EQ(tag("-XMP:Title"), "Sea");
    EXPECT_EQ(values(w->rows(), "EXIF", "Artist").join('|').toStdString(), "Nora");
    EXPECT_FALSE(w->rows().hasUnsavedChanges());
}

// The read after a save takes its turn with the editors' other reads, on their threads: never
// on the shared pool, whose threads Qt's own painting waits for (a read there that waits for a
// kept ExifTool holds the painting up).
TEST_F(EditorRowsAfterSaveTest, TheReadAfterASaveRunsWithTheEditorsReads)
{
    QPointer<WindowEditorMulti> w = openPerFile(files.first());
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->commands().AddUserMetadata());

    // Every reading thread taken for a second.
    QThreadPool& readers = ReadingWorker::pool();
    QSemaphore held;
    const int threads = readers.maxThreadCount();
    for (int i = 0; i < threads; ++i)
        readers.start([&held] { held.acquire(); });
    bool released = false;
    QTimer::singleShot(1000, [&] {
        released = true;
        held.release(threads);
    });

    const bool saved = saveAndWait(w);
    const bool readersWereFree = released;
    QTest::qWaitFor([&] { return released; }, 5000);
    readers.waitForDone();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(readersWereFree);
    EXPECT_EQ(values(w->rows(), "EXIF", "Artist").join('|').toStdString(), "Nora");
}
