// Plain literals keep the case tables readable; the source is UTF-8, as QString reads them.
#undef QT_NO_CAST_FROM_ASCII

#include "app/GlobalMethodes.h"
#include "app/Settings.h"
#include "batch/BatchHandlers.h"
#include "batch/WriterHooks.h"
#include "editor/EditorCommands.h"
#include "editor/EditorRowModel.h"
#include "editor/UnsavedChangesPrompt.h"
#include "editor/per_file/WindowEditorMulti.h"
#include "editor/single_view/WindowEditorSingleView.h"
#include "platform/KnownFolders.h"
#include "platform/ToolLocator.h"
#include "support/TestSupport.h"
#include "editor/BothEditorsFixture.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

// A file that cannot be opened gives an empty array, the same as an empty file, so a before/after
// comparison proves something only while the file exists.
QByteArray bytes(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// With -s3 ExifTool prints the bare value, and trimming drops its line end. A tag the file lacks
// reads as "", which is how the tests see that a tag was removed.
QString tag(const QString& file, const QString& name)
{
    return exiftoolRead(file, {"-s3", name}).trimmed();
}

// Gives the position in NodesDisplayed, the number that model->index() takes, or -1 when the row
// is not shown. The name is the row's label, such as "Camera Model Name" for the tag EXIF:Model.
// Look it up again before each edit, since a save can change the rows.
int displayedRow(const EditorRows& rows, const QString& group, const QString& name)
{
    for (int i = 0; i < rows.NodesDisplayed.size(); ++i) {
        if (rows.NodesDisplayed.at(i)->Group == group && rows.NodesDisplayed.at(i)->Data == name)
            return i;
    }
    return -1;
}

// Searches all rows, displayed or not. Headings carry a Group too, so they are skipped. The result
// is null when there is no such row: tests check that for a removed row, and must not dereference
// it unless the row is sure to exist.
ExifDataNodesPtr row(const EditorRows& rows, const QString& group, const QString& name)
{
    for (const ExifDataNodesPtr& r : rows.Nodes) {
        if (!r->isTitle && r->Group == group && r->Data == name)
            return r;
    }
    return {};
}

// The editors' world: settings, recorded messages (a writer's with its explanation), real
// ExifTool, pictures made at test time.
class EditorsTest : public BothEditorsTest
{
protected:
    // A skip or fatal failure in the base SetUp only returns from that function, so it is checked
    // here before the hooks and files are touched.
    void SetUp() override
    {
        BothEditorsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The explanation is joined to its message by a blank line, so each call leaves exactly
        // one entry. Without an explanation the entry is the bare message, which lets tests
        // compare the whole list.
        WriterHooks::current().showMessage = [this](const QString& m, const QString& e) {
            messages << (e.isEmpty() ? m : m + "\n\n" + e);
        };
        // photo0.jpg gets "Artist 0" and photo1.jpg "Artist 1", so a value read back tells which
        // file it came from.
        for (int i = 0; i < 2; ++i) {
            const QString path = makeImage(dir.filePath(QString("photo%1.jpg").arg(i)), QSize(120, 80));
            ASSERT_EQ(exiftoolWrite(path, {QString("-EXIF:Artist=Artist %1").arg(i), "-EXIF:Model=M", "-XMP:Model=X",
                                           "-EXIF:ExposureTime=1/100"}),
                      0);
            files << path;
        }
    }

    // As the batch driver's edit page hands files over with "Open files in multiple windows".
    QList<QPointer<WindowEditorMulti>> openWindows(const QStringList& paths)
    {
        for (const QString& path : paths)
            BatchHandlers::current().openEditorWindow(path);
        // Returns a copy of the global list, but its entries are guarded pointers, so they still
        // turn null when a window is deleted. Entries are in opening order.
        return GlobalMethodes::InformationWindow;
    }

    // The wait runs the event loop, during which the window may be deleted, so w is tested first
    // in every round. False means the window was not visible, idle and filled within 15 seconds.
    static bool listed(const QPointer<WindowEditorMulti>& w)
    {
        return QTest::qWaitFor([&] { return w && w->isVisible() && !w->threadIsRunning() && !w->rows().Nodes.isEmpty(); },
                               15000);
    }

    // Paths in creation order: files[i] holds "Artist i".
    QStringList files;
};

// The same cases for both editors: one window of each kind over the same file.
struct Variant
{
    const char* name;
    // Returns the window once its rows have arrived. A wait that runs out is not reported here and
    // shows up in the test's own checks. The test deletes the window.
    std::function<QWidget*(EditorsTest*, const QString& file)> open;
    // A reference to the editor's live rows, not a snapshot: tests keep it across saves and see
    // the new state through it. It must not be used after the window is deleted.
    std::function<const EditorRows&(QWidget*)> rows;
    std::function<EditorRowModel*(QWidget*)> model;
    std::function<void(QWidget*)> save;
    std::function<void(QWidget*, bool)> removeMode;
};

// Each entry casts the widget to its own editor class without a check, so a widget from one
// entry's open must only go to the functions of that same entry.
const Variant variants[] = {
    {"single view",
     [](EditorsTest*, const QString& file) -> QWidget* {
         WindowEditorSingleView* w = WindowEditorSingleView::instance();
         w->addFile(file);
         w->InitialiseEditWindow(file);
         QTest::qWaitFor([&] { return !w->isProcessing() && !w->rows().Nodes.isEmpty(); }, 15000);
         return w;
     },
     [](QWidget* w) -> const EditorRows& { return static_cast<WindowEditorSingleView*>(w)->rows(); },
     [](QWidget* w) { return static_cast<WindowEditorSingleView*>(w)->listModel(); },
     [](QWidget* w) { saveAndWait(static_cast<WindowEditorSingleView*>(w)); },
     [](QWidget* w, bool on) { static_cast<WindowEditorSingleView*>(w)->setRemoveMode(on); }},
    {"per file",
     [](EditorsTest*, const QString& file) -> QWidget* {
         BatchHandlers::current().openEditorWindow(file);
         // The newest entry belongs to the file just opened. It is held as a guarded pointer
         // because the wait below runs events; if the window goes, the caller gets null and its
         // assertion stops the test.
         QPointer<WindowEditorMulti> w = GlobalMethodes::InformationWindow.last();
         QTest::qWaitFor([&] { return w && w->isVisible() && !w->rows().Nodes.isEmpty(); }, 15000);
         return w;
     },
     [](QWidget* w) -> const EditorRows& { return static_cast<WindowEditorMulti*>(w)->rows(); },
     [](QWidget* w) { return static_cast<WindowEditorMulti*>(w)->listModel(); },
     [](QWidget* w) { saveAndWait(static_cast<WindowEditorMulti*>(w)); },
     [](QWidget* w, bool on) { static_cast<WindowEditorMulti*>(w)->setRemoveMode(on); }},
};

TEST_F(EditorsTest, BothEditorsSaveAlike)
{
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.name);
        const QString file = makeImage(dir.filePath(QString("both %1.jpg").arg(v.name)));
        // Model stands in both EXIF and XMP, so deleting the EXIF row shows whether the group was
        // respected: EXIF:Model must be gone while XMP:Model still reads "X".
        ASSERT_EQ(exiftoolWrite(file, {"-EXIF:Artist=A", "-EXIF:Model=M", "-XMP:Model=X", "-EXIF:ExposureTime=1/100"}), 0);
        QWidget* w = v.open(this, file);
        ASSERT_TRUE(w);
        const EditorRows& rows = v.rows(w);
        EditorRowModel* model = v.model(w);
        // Drops whatever opening the file recorded, so that the list compared later holds the
        // save's messages alone.
        messages.clear();

        // An edit and a deletion, written with the deletion's group.
        ASSERT_TRUE(model->setData(model->index(displayedRow(rows, "EXIF", "Artist")), "B"));
        v.removeMode(w, true);
        ASSERT_TRUE(model->setData(model->index(displayedRow(rows, "EXIF", "Camera Model Name")), Qt::Checked,
                                   Qt::CheckStateRole));
        v.save(w);
        EXPECT_EQ(messages, QStringList{"Succesfully saved"});
        EXPECT_EQ(tag(file, "-EXIF:Artist"), "B");
        EXPECT_EQ(tag(file, "-EXIF:Model"), "");
        EXPECT_EQ(tag(file, "-XMP:Model"), "X");
        // A successful save ends remove mode, and the deleted row is gone from the editor as well
        // as from the file.
        EXPECT_FALSE(rows.showDeleteCheckBox);
        EXPECT_FALSE(row(rows, "EXIF", "Camera Model Name"));
        EXPECT_FALSE(w->isWindowModified());

        // A failing save: the file as it was, edits and marks kept.
        const QByteArray before = bytes(file);
        ASSERT_TRUE(model->setData(model->index(displayedRow(rows, "EXIF", "Artist")), "C"));
        // ExifTool cannot turn "abc" into an exposure time. The Artist edit beside it is valid, so
        // an unchanged file shows that one bad value holds back the whole save.
        ASSERT_TRUE(model->setData(model->index(displayedRow(rows, "EXIF", "Exposure Time")), "abc"));
        v.removeMode(w, true);
        ASSERT_TRUE(model->setData(model->index(displayedRow(rows, "EXIF", "Artist")), Qt::Checked, Qt::CheckStateRole));
        messages.clear();
        v.save(w);
        EXPECT_EQ(bytes(file), before);
        ASSERT_EQ(messages.size(), 1);
        // The message must name the tag as ExifTool writes it, "ExposureTime", not by the row
        // label "Exposure Time".
        EXPECT_TRUE(messages.at(0).contains("ExposureTime")) << messages.at(0).toStdString();
        EXPECT_TRUE(row(rows, "EXIF", "Artist")->Check);
        EXPECT_EQ(row(rows, "EXIF", "Artist")->Value, "C");
        EXPECT_TRUE(rows.showDeleteCheckBox);
        EXPECT_TRUE(w->isWindowModified());
        delete w;
        // Objects handed to deleteLater() normally wait for an event loop. Flushing them here
        // keeps leftovers of this window from reaching the next round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// In remove mode the mark is the user's last word on a row: typed into before it was marked or
// after, the row is removed from the file, and the save says it saved.
TEST_F(EditorsTest, BothEditorsRemoveAnEditedRowThatIsMarked)
{
    for (const Variant& v : variants) {
        // Two orders for each of the two editors make four cases, each with a picture of its own:
        // typedFirst enters the file name as 1 or 0.
        for (const bool typedFirst : {true, false}) {
            SCOPED_TRACE(std::string(v.name) + (typedFirst ? ", typed then marked" : ", marked then typed"));
            const QString file = makeImage(dir.filePath(QString("marked %1 %2.jpg").arg(v.name).arg(typedFirst)));
            ASSERT_EQ(exiftoolWrite(file, {"-EXIF:Artist=Orig", "-EXIF:Copyright=C", "-XMP:Title=T"}), 0);
            const QMap<QString, QString> before = exiftoolTags(file);
            QWidget* w = v.open(this, file);
            ASSERT_TRUE(w);
            const EditorRows& rows = v.rows(w);
            EditorRowModel* model = v.model(w);
            messages.clear();

            if (typedFirst) {
                ASSERT_TRUE(model->setData(model->index(displayedRow(rows, "EXIF", "Artist")), "Edited"));
                v.removeMode(w, true);
            } else {
                v.removeMode(w, true);
            }
            ASSERT_TRUE(model->setData(model->index(displayedRow(rows, "EXIF", "Artist")), Qt::Checked, Qt::CheckStateRole));
            if (!typedFirst)
                ASSERT_TRUE(model->setData(model->index(displayedRow(rows, "EXIF", "Artist")), "Edited"));
            // Both the new value and the mark must be in place before the save; otherwise the case
            // would not test which of the two wins.
            ASSERT_EQ(row(rows, "EXIF", "Artist")->Value, "Edited");
            ASSERT_TRUE(row(rows, "EXIF", "Artist")->Check);
            v.save(w);
            EXPECT_EQ(messages, QStringList{"Succesfully saved"});
            // The row's group is "EXIF", but this map names the place inside EXIF, hence
            // IFD0:Artist. Any other changed tag would make the texts differ.
            EXPECT_EQ(tagsText(tagChanges(before, exiftoolTags(file))), tagsText({{"IFD0:Artist", "(removed)"}}));
            EXPECT_FALSE(row(rows, "EXIF", "Artist"));
            EXPECT_FALSE(rows.showDeleteCheckBox);
            EXPECT_FALSE(w->isWindowModified());
            delete w;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// "Smith, John" is one keyword in both editors: adding ", bird" gives three items, and after the
// save (the file read again) a further item keeps it whole.
TEST_F(EditorsTest, AListItemHoldingACommaStaysWholeInBothEditors)
{
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.name);
        const QString file = makeImage(dir.filePath(QString("items %1.jpg").arg(v.name)));
        // Assigning the same list tag twice in one command gives two items, "Smith, John" and
        // "dog".
        ASSERT_EQ(exiftoolWrite(file, {"-XMP-dc:Subject=Smith, John", "-XMP-dc:Subject=dog"}), 0);
        QWidget* w = v.open(this, file);
        ASSERT_TRUE(w);
        const EditorRows& rows = v.rows(w);
        EditorRowModel* model = v.model(w);
        // Items are joined with ", ", so this text alone could mean two items or three. The editor
        // has to keep the item boundaries apart from the text.
        ASSERT_EQ(row(rows, "XMP", "Subject")->Value, "Smith, John, dog");
        messages.clear();
        ASSERT_TRUE(model->setData(model->index(displayedRow(rows, "XMP", "Subject")), "Smith, John, dog, bird"));
        v.save(w);
        EXPECT_EQ(messages, QStringList{"Succesfully saved"});
        // This reading separates items with " | ", which makes the boundaries visible: three
        // items, not four.
        EXPECT_EQ(exiftoolTags(file).value("XMP-dc:Subject"), "Smith, John | dog | bird");
        ASSERT_EQ(row(rows, "XMP", "Subject")->Value, "Smith, John, dog, bird");

        // Reorders the items, leaves out "dog" and puts nothing between two commas. "Smith, John"
        // must be recognised away from its old place, and the empty piece must not become an item:
        // bird, Smith, John and fish are three items.
        ASSERT_TRUE(model->setData(model->index(displayedRow(rows, "XMP", "Subject")), "bird, Smith, John, , fish"));
        v.save(w);
        EXPECT_EQ(exiftoolTags(file).value("XMP-dc:Subject"), "bird | Smith, John | fish");
        delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(EditorsTest, EachFileGetsItsWindowAndEachSaveWritesItsOwnFile)
{
    const QList<QPointer<WindowEditorMulti>> windows = openWindows(files);
    ASSERT_EQ(windows.size(), 2);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(listed(windows[i])) << i;
        // The ID equals the window's position in the list.
        EXPECT_EQ(windows[i]->WindowID, i);
        EXPECT_EQ(windows[i]->sourceFileString(), files[i]);
        EXPECT_EQ(row(windows[i]->rows(), "EXIF", "Artist")->Value, QString("Artist %1").arg(i));
        EXPECT_EQ(windows[i]->LabelShowFilename()->text(), QFileInfo(files[i]).fileName());
        EXPECT_TRUE(windows[i]->rows().NodesCaches.isEmpty()); // no row cache in a per-file window
    }
    // Both windows are edited before either is saved, so a save that reached beyond its own window
    // would show.
    for (int i = 0; i < 2; ++i) {
        EditorRowModel* model = windows[i]->listModel();
        ASSERT_TRUE(model->setData(model->index(displayedRow(windows[i]->rows(), "EXIF", "Artist")), QString("New %1").arg(i)));
    }
    // The second window is saved first: file 0 must still read "Artist 0" and window 0 must still
    // hold its edit.
    saveAndWait(windows[1]);
    EXPECT_EQ(tag(files[1], "-EXIF:Artist"), "New 1");
    EXPECT_EQ(tag(files[0], "-EXIF:Artist"), "Artist 0");
    EXPECT_TRUE(windows[0]->rows().hasUnsavedChanges());
    // This save is started through the window's own action instead of the helper's default way,
    // and must write the same.
    saveAndWait(windows[0], [&] { windows[0]->saveAction()->trigger(); });
    EXPECT_EQ(tag(files[0], "-EXIF:Artist"), "New 0");
    EXPECT_TRUE(windows[1]->rows().NodesCaches.isEmpty());
}

TEST_F(EditorsTest, AMissingFileGivesItsMessageAndTheNextFileItsWindow)
{
    const QString gone = dir.filePath("gone.jpg");
    // The missing file comes first, to show that its failure does not stop the file after it.
    const QList<QPointer<WindowEditorMulti>> windows = openWindows({gone, files[0]});
    ASSERT_EQ(windows.size(), 2);
    EXPECT_EQ(messages, QStringList{"Cannot find file " + gone});
    ASSERT_TRUE(listed(windows[1]));
    // The missing file still takes a list entry with a window object that is not shown. That is
    // why the next window has ID 1, not 0.
    EXPECT_FALSE(windows[0]->isVisible());
    EXPECT_EQ(windows[1]->WindowID, 1);
}

TEST_F(EditorsTest, CopyModesSecondSaveEditsTheCopy)
{
    settings.SwitchSaveToTargetFolder = true;
    const QString out = dir.filePath("out");
    QDir().mkpath(out);
    GlobalMethodes::SettargetFolder = out;
    // Taken before the first save, to compare with the original after both.
    const QByteArray original = bytes(files[0]);
    const QPointer<WindowEditorMulti> w = openWindows({files[0]}).first();
    ASSERT_TRUE(listed(w));
    EditorRowModel* model = w->listModel();

    ASSERT_TRUE(model->setData(model->index(displayedRow(w->rows(), "EXIF", "Artist")), "First"));
    saveAndWait(w);
    const QString copy = out + "/photo0.jpg";
    EXPECT_EQ(tag(copy, "-EXIF:Artist"), "First");
    // After the first save the window works on the copy. If it still read the original, the second
    // save would bring "Artist 0" back into the copy and lose "First".
    EXPECT_EQ(w->sourceFileString(), copy);
    EXPECT_EQ(w->LabelShowFilename()->text(), "photo0.jpg");

    ASSERT_TRUE(model->setData(model->index(displayedRow(w->rows(), "EXIF", "Exposure Time")), "1/200"));
    saveAndWait(w);
    // The copy holds both saves; the original was never written.
    EXPECT_EQ(tag(copy, "-EXIF:Artist"), "First");
    EXPECT_EQ(tag(copy, "-EXIF:ExposureTime"), "1/200");
    EXPECT_EQ(bytes(files[0]), original);
    // Hidden files are listed too, so a leftover working file or a second copy under another name
    // would fail here.
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList{"photo0.jpg"});
}

TEST_F(EditorsTest, TheActiveWindowIsAGuardedPointerToWhereTheUserActed)
{
    const QList<QPointer<WindowEditorMulti>> windows = openWindows(files);
    ASSERT_TRUE(listed(windows[0]));
    ASSERT_TRUE(listed(windows[1]));
    windows[1]->Event_Activate();
    // Taken while window 1 is active. It keeps pointing there after window 0 is activated, as a
    // result that arrives late would need.
    QPointer<WindowEditorMulti> acted = WindowEditorMulti::activeWindow();
    EXPECT_EQ(acted.data(), windows[1].data());
    windows[0]->Event_Activate();
    EXPECT_EQ(WindowEditorMulti::activeWindow().data(), windows[0].data());
    // A result for the window where the user acted lands there, not in the active one.
    acted->AddGPSMetadata("33° 30' 12.5\"", "70° 12' 0\"", "South", "West");
    EXPECT_TRUE(row(windows[1]->rows(), "EXIF", "GPS Latitude"));
    EXPECT_FALSE(row(windows[0]->rows(), "EXIF", "GPS Latitude"));
    // Per file: the GPS rows stand right after the EXIF heading.
    const NodeList& nodes = windows[1]->rows().Nodes;
    // Stays -1 if there is no EXIF heading, and the assertion after the loop stops the test before
    // that could be used as an index.
    qsizetype heading = -1;
    for (qsizetype i = 0; i < nodes.size(); ++i)
        if (nodes[i]->isTitle && nodes[i]->Group == "EXIF")
            heading = i;
    ASSERT_GE(heading, 0);
    EXPECT_EQ(nodes[heading + 1]->Data, "GPS Longitude Ref");
    EXPECT_EQ(windows[1]->rows().gps.GPSLatitudeRef, "South");

    // The window goes (its added rows not wanted): the pointer turns null, its list entry
    // stays and nothing crashes.
    UnsavedChangesPrompt::setAskerForTesting([](QWidget*) { return UnsavedChangesPrompt::Answer::DoNotSave; });
    windows[1]->close();
    // Deletion follows the close through the event loop, so the pointer is waited for rather than
    // checked at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return acted.isNull(); }, 5000));
    EXPECT_EQ(GlobalMethodes::InformationWindow.size(), 2);
    // Entry 1 is still in the list but its window is gone, so the active window is null.
    GlobalMethodes::SelectedInformationWindow = 1;
    EXPECT_TRUE(WindowEditorMulti::activeWindow().isNull());
    // An index past the two entries must also give null rather than read outside the list.
    GlobalMethodes::SelectedInformationWindow = 7;
    EXPECT_TRUE(WindowEditorMulti::activeWindow().isNull());
}

TEST_F(EditorsTest, UserRowsSearchTheirGroupFromTheFirstRow)
{
    const QPointer<WindowEditorMulti> w = openWindows({files[0]}).first();
    ASSERT_TRUE(listed(w));
    int n = 0;
    // The replacement supplies the rows and captures n by reference, so it must not outlive this
    // test; it is reset right after use.
    EditorCommands::setUserRowsRequest([&](QWidget*) {
        NodeList rows;
        for (const char* name : {"E1", "E2"}) {
            ExifDataNodesPtr e = makeNode();
            e->Group = "IPTC";
            e->Data = name;
            e->Value = QString("v%1").arg(++n);
            e->Writable = true;
            rows << e;
        }
        return rows;
    });
    w->AddUserMetadata();
    EditorCommands::resetUserRowsRequest();
    const NodeList& nodes = w->rows().Nodes;
    // Guards the three fixed positions read below.
    ASSERT_GE(nodes.size(), 3);
    EXPECT_TRUE(nodes[0]->isTitle);
    // The rows were supplied as E1, E2 but stand as E2, E1: each goes in directly under the title,
    // pushing the earlier one down.
    EXPECT_EQ(nodes[1]->Data, "E2");
    EXPECT_EQ(nodes[2]->Data, "E1");
    EXPECT_TRUE(w->isWindowModified());
}

} // namespace
