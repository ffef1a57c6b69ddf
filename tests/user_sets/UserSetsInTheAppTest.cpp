/*
 * Drives the application's real windows with simulated clicks and keystrokes, then reads the tags
 * back from the image files with exiftool. File choosers are replaced by functions that answer
 * with a fixed path, and messages are collected in a list that is checked at the end. The set
 * window runs in a modal loop, so its steps are queued on a zero timer before the click that opens
 * it. In the first test the set travels through an XML file into a batch over two photos. In the
 * second it is loaded from a file, handed to an open editor and written by its save button.
 */
#undef QT_NO_CAST_FROM_ASCII

// The user's road through the application: a set made with "Create Metadata File", saved,
// chosen with "Set Metadata File" and handed with two photos to the Add page's batch.
#include "app/GlobalMethodes.h"
#include "app/Settings.h"
#include "batch/WriterHooks.h"
#include "editor/single_view/WindowEditorSingleView.h"
#include "main_window/MainWindowServices.h"
#include "main_window/Window1.h"
#include "support/InTheApp.h"
#include "support/SaveAndWait.h"
#include "support/Screenshots.h"
#include "support/TestSupport.h"
#include "user_sets/UserMetadataListView.h"
#include "user_sets/UserSetsServices.h"
#include "user_sets/WindowAddData.h"
#include "user_sets/WindowAddUserMetadata.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The whole window the widget is in; the list lays out its rows on the next turn of the event loop.
void shoot(QWidget* widget, const QString& name)
{
    // A null widget is passed over, so a window that has already gone costs the picture but does
    // not crash the test.
    if (widget)
        TestSupport::saveScreenshot(widget->window(), name, 50);
}

void addTag(WindowAddUserMetadata* w, const QString& group, const QString& name, const QString& value, const QString& shot)
{
    UserMetadataListView* list = w->cocoaListbox();
    // The placeholder that opens the dialog is the last row. In an empty set that is row 0; after
    // the first tag, which brings its group title along, it is row 2.
    const int last = list->model()->rowCount() - 1;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->partRect(last, ContainerCellAddMetadata::Part::Label).center());
    WindowAddData* d = WindowAddData::existing();
    // An assertion in a helper leaves only the helper. The caller carries on, and a tag missed
    // here shows up later in the contents of the saved file.
    ASSERT_NE(d, nullptr);
    for (QRadioButton* r : d->radioButtons())
        if (r->text() == group)
            QTest::mouseClick(r, Qt::LeftButton);
    QLineEdit* tagField = d->ComboBoxData()->lineEdit();
    // The dialog opens with a tag name already in the field, so the text is selected first and the
    // typed keys replace it instead of being added to it.
    tagField->selectAll();
    QTest::keyClicks(tagField, name);
    QLineEdit* valueField = d->TextFieldValue();
    valueField->selectAll();
    QTest::keyClicks(valueField, value);
    shoot(d, shot);
    QTest::mouseClick(d->PushButton1(), Qt::LeftButton);
}

} // namespace

TEST(UserSetsInTheApp, CreateSaveChooseAndAddToTwoPhotos)
{
    if (!TestSupport::hasRealExifTool())
        GTEST_SKIP() << "exiftool not installed";
    QTemporaryDir dir;
    const QString setFile = dir.filePath("Metadata.xml");
    const QString photoA = TestSupport::makeImage(dir.filePath("a.jpg"));
    const QString photoB = TestSupport::makeImage(dir.filePath("b.jpg"));

    TestSupport::InTheApp app(dir.path());
    app.settings.SwitchOptionsAllwaysBackup = false;
    // The services are reset before the replacements go in, so that the test starts from the
    // defaults and changes just the functions it names.
    MainWindowServices::reset();
    UserSetsServices::reset();
    QStringList messages;
    MainWindowServices::current().showMessage = [&](const QString& text) { messages << text; };
    // This chooser and the one for saving below answer with the same path. That is what makes the
    // file written by the set window the one the Add page picks up.
    MainWindowServices::current().chooseMetadataFile = [&](QWidget*, const QString&) { return setFile; };
    UserSetsServices::current().showMessage = [&](QWidget*, const QString& text) { messages << text; };
    UserSetsServices::current().chooseSaveFile = [&](QWidget*, const QString&) { return setFile; };
    // Message boxes of the batch are answered as the user would, by their default button.
    QTimer answerer;
    // The timer keeps firing inside modal loops, which is where a box would otherwise hold up the
    // test. The cast yields null for other modal windows, such as the set window, and leaves them
    // alone.
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            messages << box->text();
            box->accept();
        }
    });
    answerer.start(20);

    auto window = std::make_unique<Window1>();
    window->Event_Open();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->MyNSToolbarItemMBS_Event_Action("Add");
    ASSERT_EQ(window->PagePanelViews()->currentIndex(), 4);

    // A failed assertion inside the timer's function returns from that function alone. The flag
    // then stays false, and the check after the click stops the test.
    bool driven = false;
    // Queued before the click on "Create Metadata File", because that click does not return until
    // the modal window closes. The function therefore runs inside the window's own loop.
    QTimer::singleShot(0, [&] {
        WindowAddUserMetadata* w = WindowAddUserMetadata::existing();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isModal());
        shoot(w, "user-metadata-window-empty");
        addTag(w, "EXIF", "Artist", "Ann Example", "add-tag-dialog-exif-artist");
        addTag(w, "XMP", "Title", "Harbour at dawn", "add-tag-dialog-xmp-title");
        shoot(w, "user-metadata-window-two-tags");
        // Saving comes before "Set", since "Set" closes the window and with it the toolbar.
        QTest::mouseClick(w->toolbarWidget()->findChild<QToolButton*>("toolbarItemSave"), Qt::LeftButton);
        QTest::mouseClick(w->PushButton4(), Qt::LeftButton);
        driven = true;
    });
    QTest::mouseClick(window->PushButton3(), Qt::LeftButton);
    ASSERT_TRUE(driven);
    QFile saved(setFile);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The whole file is compared byte for byte: the header, then one line for each tag in the
    // order of the rows. Group titles and the placeholder leave no trace in it.
    EXPECT_EQ(saved.readAll(), "<?xml version='1.0' encoding='UTF-8'?>\n<EXIF:Artist>Ann Example</EXIF:Artist>\n"
                               "<XMP:Title>Harbour at dawn</XMP:Title>\n");

    QTest::mouseClick(window->PushButton2(), Qt::LeftButton);
    EXPECT_EQ(GlobalMethodes::metadataXMLFileForAddMetadataBatch, setFile);
    shoot(window.get(), "main-window-add-page");
    // The photos are read right after this call without any waiting, so the test relies on the
    // batch having finished when the drop returns.
    window->CanvasDropTargetFile_DropObject({photoA, photoB});

    for (const QString& photo : {photoA, photoB}) {
        // With -s3 exiftool prints the bare value without the tag's name; trimming takes off the
        // line end.
        EXPECT_EQ(TestSupport::exiftoolRead(photo, {"-s3", "-EXIF:Artist"}).trimmed(), "Ann Example") << photo.toStdString();
        EXPECT_EQ(TestSupport::exiftoolRead(photo, {"-s3", "-XMP:Title"}).trimmed(), "Harbour at dawn");
    }
    for (const QString& message : messages)
        EXPECT_FALSE(message.contains("could not", Qt::CaseInsensitive)) << message.toStdString();

    // The window goes first and the services are reset after it, so that nothing still holds the
    // functions that refer to this test's local variables when those go out of scope.
    window.reset();
    MainWindowServices::reset();
    UserSetsServices::reset();
}

// The single-view editor's "Add" with a set loaded from a file, then "Save Changes": the set is
// written into the file the editor shows.
TEST(UserSetsInTheApp, EditorAddsALoadedSetAndSavesIt)
{
    if (!TestSupport::hasRealExifTool())
        GTEST_SKIP() << "exiftool not installed";
    QTemporaryDir dir;
    TestSupport::InTheApp app(dir.path());
    app.settings.SwitchOptionsAllwaysBackup = false;
    QStringList messages;
    WindowEditorSingleView::setMessageSink([&](const QString& text) { messages << text; });
    WriterHooks::current().showMessage = [&](const QString& m, const QString& e) { messages << m + "\n" + e; };
    UserSetsServices::reset();
    const QString setFile = dir.filePath("set.xml");
    QFile set(setFile);
    ASSERT_TRUE(set.open(QIODevice::WriteOnly));
    // Written by hand in the format the set window saves. The third tag has spaces in its name,
    // and it must still reach the tag that exiftool calls InteropIndex.
    set.write("<?xml version='1.0' encoding='UTF-8'?>\n<EXIF:Artist>Ann Example</EXIF:Artist>\n"
              "<XMP:Title>Harbour at dawn</XMP:Title>\n<EXIF:Interoperability Index>R98</EXIF:Interoperability Index>\n");
    set.close();
    UserSetsServices::current().chooseOpenFile = [&](QWidget*, const QString&) { return setFile; };
    UserSetsServices::current().showMessage = [&](QWidget*, const QString& text) { messages << text; };

    const QString photo = TestSupport::makeImage(dir.filePath("shown.jpg"), QSize(120, 80));
    // The guarded pointer turns null if the editor is deleted, which lets the wait below test it
    // before each use.
    QPointer<WindowEditorSingleView> w = WindowEditorSingleView::instance();
    w->addFile(photo);
    w->InitialiseEditWindow(photo);
    // Reading the photo goes on in the background. The editor counts as ready when it is idle and
    // has rows; adding a set earlier would race with the loading.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return w && !w->isProcessing() && !w->threadIsRunning() && !w->rows().Nodes.isEmpty(); }, 15000));

    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.data()));
    auto* add = w->toolbarWidget()->findChild<QToolButton*>("toolbarItemAdd");
    auto* save = w->toolbarWidget()->findChild<QToolButton*>("toolbarItemSave");
    ASSERT_TRUE(add && save);
    bool driven = false;
    QTimer::singleShot(0, [&] {
        WindowAddUserMetadata* sets = WindowAddUserMetadata::existing();
        ASSERT_NE(sets, nullptr);
        QTest::mouseClick(sets->toolbarWidget()->findChild<QToolButton*>("toolbarItemLoad"), Qt::LeftButton);
        shoot(sets, "user-metadata-window-loaded-for-editor");
        QTest::mouseClick(sets->PushButton4(), Qt::LeftButton);
        driven = true;
    });
    QTest::mouseClick(add, Qt::LeftButton);
    ASSERT_TRUE(driven);
    // At this point the rows have reached the editor but not the file: the window is marked as
    // modified and the photo is still unchanged.
    ASSERT_TRUE(w->isWindowModified());
    shoot(w, "editor-with-the-set-added");
    TestSupport::saveAndWait(w, [&] { QTest::mouseClick(save, Qt::LeftButton); });
    EXPECT_EQ(TestSupport::exiftoolRead(photo, {"-s3", "-EXIF:Artist"}).trimmed(), "Ann Example");
    EXPECT_EQ(TestSupport::exiftoolRead(photo, {"-s3", "-XMP:Title"}).trimmed(), "Harbour at dawn");
    // With -n exiftool gives the stored value, "R98", instead of the description it would print
    // for it.
    EXPECT_EQ(TestSupport::exiftoolRead(photo, {"-s3", "-n", "-InteropIndex"}).trimmed(), "R98");
    // The editor has taken the rows over, so the shared list must be empty and cannot leak into a
    // later set.
    EXPECT_TRUE(GlobalMethodes::MetaDataToBeAdded.isEmpty());
    // The misspelling is the application's own text. Correcting it here alone would make the check
    // fail.
    EXPECT_TRUE(messages.contains("Succesfully saved\n") || messages.join(' ').contains("Succesfully saved"))
        << messages.join(" / ").toStdString();

    delete w.data();
    // Deletions that were only scheduled are carried out now, while the message sinks and the list
    // they write to still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    WindowEditorSingleView::setMessageSink({});
    WriterHooks::reset();
    UserSetsServices::reset();
}
