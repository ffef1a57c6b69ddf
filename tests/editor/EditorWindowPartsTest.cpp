/*
 * Drives the single-file editor window through its toolbar, keys, mouse handlers and close paths,
 * then compares what the window shows with what ExifTool reads back from disk. A typical test
 * opens files with batch, waits with waitShown until the file is displayed, looks up a row, edits
 * it through the list model or the inline field, and saves, switches or closes. The fixture's
 * answer decides how an unsaved-changes question is answered, so it has to be set before the
 * action that may ask. The fixture's questions and messages record what the window asked and told,
 * and tests that loop over cases reset what they count.
 */
#include "app/App.h"
#include "editor/EditorCommands.h"
#include "editor/EditorRowDelegate.h"
#include "editor/EditorWindowFixture.h"
#include "editor/mySearchField.h"
#include "editor/myPopupButton.h"
#include "info/GPSMapPane.h"
#include "info/SingleViewCanvas.h"
#include "platform/NSVisualEffectView.h"
#include "platform/ThumbnailBrowser.h"

#include <QAction>
#include <QPainter>
#include <QPushButton>
#include <QToolBar>

namespace {

using Answer = UnsavedChangesPrompt::Answer;

// Adds the two steps the prompt and save tests share: leaving the first file with an unsaved
// Artist, and reading the Artist that is really stored. Comparing the two tells an edit held in
// the window from one that was written.
class EditorWindowPartsTest : public EditorWindowTest
{
protected:
    // The first file shown, its Artist typed over.
    QPointer<WindowEditorSingleView> editedFirstFile(const QString& typed = u"Bea"_s)
    {
        // Row numbers depend on the file being shown, so the wait has to come before the Artist
        // row is looked up. The checks here are EXPECT because a fatal gtest assertion cannot be
        // used in a function that returns a value.
        QPointer<WindowEditorSingleView> w = batch(files);
        EXPECT_TRUE(waitShown(w, files[0]));
        const QModelIndex artist = w->listModel()->index(displayedRowOf(w->rows(), u"Artist"_s));
        EXPECT_TRUE(w->listModel()->setData(artist, typed));
        return w;
    }
    // Reads through ExifTool instead of the window's rows, so a save that changed just the display
    // would be noticed. The -s3 option prints the bare value, and trimmed drops the line end after
    // it.
    QString artistOnDisk(int file) const { return exiftoolRead(files[file], {u"-s3"_s, u"-EXIF:Artist"_s}).trimmed(); }
};

TEST_F(EditorWindowPartsTest, ControlsKeepTheirEdgesAtTheSmallestAndALargeSize)
{
    QPointer<WindowEditorSingleView> w(WindowEditorSingleView::instance());
    QWidget* content = w->contentArea();
    // The expected positions below are measured from this opening size, so a different start would
    // make all the offsets meaningless.
    ASSERT_EQ(content->size(), QSize(1248, 746));
    w->show();
    // Resizing sets the height of the whole window, while the expected rectangles are relative to
    // the content area. The difference is measured, as it depends on the platform's style.
    const int menuBar = w->height() - content->height();
    for (const QSize size : {QSize(850, 400), QSize(2000, 1200)}) {
        w->resize(size.width(), size.height() + menuBar); // the content area is below the menu bar
        // Lets the pending resize and layout events run before any geometry is read.
        QCoreApplication::processEvents();
        ASSERT_EQ(content->size(), size);
        // Growth against the opening size, negative when smaller. At 850 x 400, dw is -398 and dh
        // is -346, so the list is expected to be 347 wide and 316 high; at 2000 x 1200 they are
        // 752 and 454.
        const int dw = size.width() - 1248;
        const int dh = size.height() - 746;
        EXPECT_EQ(w->cocoaListboxSingle()->geometry(), QRect(206, 57, 745 + dw, 662 + dh)) << size.width();
        EXPECT_EQ(w->IKImageBrowserViewControlMBS1()->geometry(), QRect(0, 57, 202, 662 + dh));
        // The right pane moves with the window's right edge but keeps its size and height from the
        // top, hence dw in x alone.
        EXPECT_EQ(w->PagePanelMAPVIEW()->geometry(), QRect(949 + dw, 394, 300, 273));
        EXPECT_EQ(w->PushButton1()->geometry(), QRect(1055 + dw, 681, 92, 20));
        EXPECT_EQ(w->LabelFiles()->geometry(), QRect(1067 + dw, 721 + dh, 161, 20));
        EXPECT_EQ(w->CanvasThumbnail()->geometry(), QRect(971 + dw, 69, 256, 256));
        EXPECT_EQ(w->toolbarWidget()->geometry(), QRect(206, 0, 743 + dw, 57));
        EXPECT_EQ(w->CanvasTrimmer()->geometry(), QRect(201, 57, 6, 663 + dh));
        // The wheel stays centred over the list.
        const QRect list = w->cocoaListboxSingle()->geometry();
        // Dividing by 4 compares the four-pixel band each centre falls in, which leaves room for a
        // little rounding from odd widths.
        EXPECT_EQ(w->ProgressWheel1()->geometry().center().x() / 4, list.center().x() / 4);
    }
    // The least size is that of the whole window, so the menu bar is added to the 400 of the
    // content area.
    EXPECT_EQ(w->minimumSize(), QSize(850, 400 + menuBar));
}

TEST_F(EditorWindowPartsTest, ToolbarOffersItsFiveItemsInOrderAndEachDoesItsWork)
{
    int asked = 0;
    // Stands in for the dialog that asks for new rows. It returns an empty list, so Add can be
    // counted without changing the file's rows, which the last check of this test relies on.
    EditorCommands::setUserRowsRequest([&](QWidget*) {
        ++asked;
        return NodeList();
    });
    QPointer<WindowEditorSingleView> w = batch({files[0]});
    ASSERT_TRUE(waitShown(w, files[0]));
    QStringList ids;
    for (QAction* action : w->toolbarWidget()->actions())
        ids << action->objectName();
    // Compares the full list, so an extra, missing or reordered item fails as well.
    EXPECT_EQ(ids, (QStringList{u"Add"_s, u"RemoveItems"_s, u"Save"_s, u"View"_s, u"Searcher"_s}));
    EXPECT_EQ(w->toolbarAction(u"Save"_s)->text(), u"Save Changes"_s);
    EXPECT_EQ(w->toolbarAction(u"RemoveItems"_s)->text(), u"Remove Mode"_s);
    EXPECT_TRUE(w->toolbarAction(u"RemoveItems"_s)->isCheckable());
    EXPECT_FALSE(w->toolbarAction(u"Save"_s)->isCheckable());
    EXPECT_EQ(w->myTextField()->accessibleName(), u"Search metadata"_s);
    EXPECT_EQ(w->PopupButton1()->accessibleName(), u"Metadata group"_s);

    // Remove Mode as the keyboard or an assistive tool triggers it: check boxes come and go.
    const int artist = displayedRowOf(w->rows(), u"Artist"_s);
    // Image Size serves as the counterpart to Artist: it cannot be written, so Remove Mode must
    // give it no check box.
    const int locked = displayedRowOf(w->rows(), u"Image Size"_s);
    // Triggering a checkable action flips its checked state as a click would, so the action, the
    // rows and the selected toolbar item all have to agree afterwards.
    w->toolbarAction(u"RemoveItems"_s)->trigger();
    EXPECT_TRUE(w->rows().showDeleteCheckBox);
    EXPECT_TRUE(w->toolbarAction(u"RemoveItems"_s)->isChecked());
    EXPECT_EQ(w->t().selectedItemIdentifier(), u"RemoveItems"_s);
    EXPECT_TRUE(w->listModel()->index(artist).data(EditorRowModel::RemoveModeRole).toBool());
    EXPECT_FALSE(w->listModel()->index(locked).data(EditorRowModel::RemoveModeRole).toBool());
    // Marks Artist for removal but does not save, so that leaving the mode has something to clear.
    ASSERT_TRUE(w->listModel()->setData(w->listModel()->index(artist), Qt::Checked, Qt::CheckStateRole));
    w->toolbarAction(u"RemoveItems"_s)->trigger();
    EXPECT_FALSE(w->rows().showDeleteCheckBox);
    EXPECT_FALSE(w->toolbarAction(u"RemoveItems"_s)->isChecked());
    EXPECT_TRUE(w->t().selectedItemIdentifier().isEmpty());
    EXPECT_FALSE(row(w->rows(), u"EXIF"_s, u"Artist"_s)->Check); // leaving clears the marks

    w->toolbarAction(u"Add"_s)->trigger();
    EXPECT_EQ(asked, 1);
    // The save is started by the toolbar item inside saveAndWait, so the wait covers a save begun
    // the way a user begins it.
    TestSupport::saveAndWait(w, [&] { w->toolbarAction(u"Save"_s)->trigger(); });
    // The mark was cleared and Add brought no rows, so nothing is left to write. Had the mark
    // survived, this save would have removed the Artist instead. Equality also rules out any other
    // message earlier in the test.
    EXPECT_EQ(messages, QStringList{u"Nothing has been changed."_s});
}

TEST_F(EditorWindowPartsTest, GroupChoiceEmptiesTheSearchAndShowsThatGroup)
{
    QPointer<WindowEditorSingleView> w = batch({files[0]});
    ASSERT_TRUE(waitShown(w, files[0]));
    myPopupButton* view = w->PopupButton1();
    EXPECT_EQ(view->title(), u"All"_s);
    EXPECT_EQ(view->choices(),
              (QStringList{u"All"_s, u"EXIF"_s, u"XMP"_s, u"IPTC"_s, u"ICC_PROFILE"_s, u"MAKERNOTES"_s, u"PDF"_s,
                           u"PNG"_s, u"QUICKTIME"_s, u"PHOTOSHOP"_s, u"COMPOSITE"_s, u"MEDIAINFO"_s}));

    // Typing searches at once.
    QTest::keyClicks(w->myTextField(), u"tit"_s);
    // Collected straight after the key presses without waiting, so the filter must have run within
    // the key events themselves.
    QStringList shown;
    for (const ExifDataNodesPtr& r : w->rows().NodesDisplayed)
        shown << r->Data;
    EXPECT_TRUE(shown.contains(u"Title"_s));
    EXPECT_FALSE(shown.contains(u"Artist"_s));

    // The search text is still "tit" here. Choosing a group has to drop it, or the rows would be
    // narrowed by both filters at once.
    ASSERT_TRUE(view->choose(u"XMP"_s));
    EXPECT_EQ(view->title(), u"XMP"_s);
    EXPECT_TRUE(w->myTextField()->text().isEmpty());
    EXPECT_EQ(w->rows().FilterMetdata, u"XMP"_s);
    // Without this the loop below would pass on an empty list.
    ASSERT_FALSE(w->rows().NodesDisplayed.isEmpty());
    for (const ExifDataNodesPtr& r : w->rows().NodesDisplayed)
        EXPECT_EQ(r->Group, u"XMP"_s);
    EXPECT_EQ(w->listModel()->rowCount(), w->rows().NodesDisplayed.size());

    // The test file holds no IPTC data, so the list empties and one message says so. The message
    // list holds nothing else, which shows that the XMP choice before it was silent.
    ASSERT_TRUE(view->choose(u"IPTC"_s));
    EXPECT_EQ(w->listModel()->rowCount(), 0);
    EXPECT_EQ(messages, QStringList{u"No IPTC Metadata found!"_s});
    ASSERT_TRUE(view->choose(u"All"_s));
    // Equal counts mean that neither a group nor a search is hiding rows any more.
    EXPECT_EQ(w->rows().NodesDisplayed.size(), w->rows().Nodes.size());
}

TEST_F(EditorWindowPartsTest, ClosingWithAnEditAsksAndEachAnswerDoesWhatItSays)
{
    // One answer to the question, whether the window goes away, and the Artist expected in the
    // file afterwards.
    struct Case
    {
        Answer answer;
        bool closes;
        QString onDisk;
    };
    // Save comes last because it leaves "Bea" in the first file, and this test does not write the
    // old value back. Placed earlier, it would break the "Artist 0" expected by the other two.
    const QList<Case> cases = {{Answer::Cancel, false, u"Artist 0"_s},
                               {Answer::DoNotSave, true, u"Artist 0"_s},
                               {Answer::Save, true, u"Bea"_s}};
    for (const Case& c : cases) {
        answer = c.answer;
        questions = 0;
        QPointer<WindowEditorSingleView> w = editedFirstFile();
        w->close();
        EXPECT_EQ(questions, 1);
        // Read right after close() returns, so a save asked for on closing must be finished by
        // then.
        EXPECT_EQ(artistOnDisk(0), c.onDisk);
        if (c.closes) {
            // The QPointer turns null once the window is destroyed, which can happen after close()
            // has returned. The wait runs the event loop so that a deferred deletion can take
            // place.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !w; }, 3000));
        } else {
            // Kept open with the file and the edit as they were.
            ASSERT_TRUE(w);
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(w->LabelShowFilename()->text(), u"photo0.jpg"_s);
            EXPECT_EQ(row(w->rows(), u"EXIF"_s, u"Artist"_s)->Value, u"Bea"_s);
            // Cancel leaves the window open, so it is removed directly to let the next round start
            // with a new one.
            delete w;
        }
    }
}

TEST_F(EditorWindowPartsTest, FailedSaveOnCloseKeepsTheWindowAndTheEdits)
{
    answer = Answer::Save;
    QPointer<WindowEditorSingleView> w = editedFirstFile();
    // With the file gone after it was loaded, the save that the answer asks for has to fail. The
    // edits then exist nowhere but in the window, so closing would lose them.
    ASSERT_TRUE(QFile::remove(files[0]));
    w->close();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(row(w->rows(), u"EXIF"_s, u"Artist"_s)->Value, u"Bea"_s);
    EXPECT_TRUE(w->rows().hasUnsavedChanges());
    EXPECT_TRUE(messages.contains(u"Metadata couldn't be saved."_s));
}

TEST_F(EditorWindowPartsTest, SwitchingFilesWithAnEditAsksAndEachAnswerDoesWhatItSays)
{
    struct Case
    {
        Answer answer;
        bool switches;
        QString onDisk;
    };
    const QList<Case> cases = {{Answer::Cancel, false, u"Artist 0"_s},
                               {Answer::DoNotSave, true, u"Artist 0"_s},
                               {Answer::Save, true, u"Bea"_s}};
    for (const Case& c : cases) {
        answer = c.answer;
        questions = 0;
        QPointer<WindowEditorSingleView> w = editedFirstFile();
        // Calls the browser's selection handler directly, as if the second thumbnail had been
        // picked.
        w->IKImageBrowserViewControlMBS1_selectionDidChange(1);
        EXPECT_EQ(questions, 1);
        EXPECT_EQ(artistOnDisk(0), c.onDisk);
        if (c.switches) {
            // The next file is shown some time after the handler returns, so its state is checked
            // after a wait.
            EXPECT_TRUE(waitShown(w, files[1]));
            EXPECT_EQ(w->FotoID(), 1);
            EXPECT_FALSE(w->isWindowModified());
        } else {
            EXPECT_EQ(w->FotoID(), 0);
            // The thumbnail selection has to go back to the first file; otherwise the browser
            // would point at one file while the rows belong to another.
            EXPECT_EQ(w->IKImageBrowserViewControlMBS1()->selectedIndex(), 0);
            EXPECT_EQ(row(w->rows(), u"EXIF"_s, u"Artist"_s)->Value, u"Bea"_s);
            EXPECT_FALSE(w->isProcessing());
        }
        delete w;
        // Flushes deletions still queued from this round before the file is written again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Puts the old Artist back, since the rounds all start from "Artist 0" and the Save round
        // changes it.
        ASSERT_EQ(exiftoolWrite(files[0], {u"-EXIF:Artist=Artist 0"_s}), 0);
    }
}

TEST_F(EditorWindowPartsTest, EditsAfterASuccessfulSaveAreAskedAboutToo)
{
    QPointer<WindowEditorSingleView> w = editedFirstFile();
    ASSERT_TRUE(TestSupport::saveAndWait(w));
    EXPECT_EQ(artistOnDisk(0), u"Bea"_s);
    EXPECT_TRUE(messages.contains(u"Succesfully saved"_s));
    EXPECT_FALSE(w->rows().hasUnsavedChanges());
    w->IKImageBrowserViewControlMBS1_selectionDidChange(1); // no question: nothing changed
    EXPECT_EQ(questions, 0);
    ASSERT_TRUE(waitShown(w, files[1]));
    // Looked up afresh because the rows now belong to the second file. The edit checks that the
    // earlier save did not switch off the question for later changes.
    const QModelIndex artist = w->listModel()->index(displayedRowOf(w->rows(), u"Artist"_s));
    ASSERT_TRUE(w->listModel()->setData(artist, u"Cy"_s));
    answer = Answer::Cancel;
    w->close();
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(w);
}

TEST_F(EditorWindowPartsTest, QuitWithAnEditAsksAndCancelStopsTheQuit)
{
    answer = Answer::Cancel;
    QPointer<WindowEditorSingleView> w = editedFirstFile();
    App::requestQuit();
    EXPECT_EQ(questions, 1);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    // A cancelled quit must also clear the quitting state, not merely keep the window open.
    EXPECT_FALSE(App::isQuitting());
}

TEST_F(EditorWindowPartsTest, SetGpsAsksForTheNetworkFirst)
{
    int opened = 0;
    bool online = false;
    // The lambda holds online by reference, so changing the variable later changes the answer
    // without installing the service again.
    EditorSingleViewServices::current().checkInternet = [&] { return online; };
    EditorSingleViewServices::current().openGpsWindow = [&](WindowEditorSingleView*) { ++opened; };
    QPointer<WindowEditorSingleView> w(WindowEditorSingleView::instance());
    EXPECT_EQ(w->PushButton1()->text(), u"Set GPS"_s);
    w->PushButton1()->click();
    // The first click must stop at the message: the network is checked before the GPS window is
    // opened, so opened stays 0.
    EXPECT_EQ(messages, QStringList{u"No Internet Connection Found."_s});
    EXPECT_EQ(opened, 0);
    online = true;
    w->PushButton1()->click();
    EXPECT_EQ(opened, 1);
}

TEST_F(EditorWindowPartsTest, DateButtonTakesThePickedDateIntoItsRowOrEveryDateRow)
{
    // Two date tags with the same start value make it visible whether a pick reached one row or
    // both.
    ASSERT_EQ(exiftoolWrite(files[0], {u"-EXIF:DateTimeOriginal=2020:01:02 03:04:05"_s,
                                       u"-EXIF:CreateDate=2020:01:02 03:04:05"_s}),
              0);
    EditorSingleViewServices::DatePick pick;
    QString presetWith;
    // Replaces the date dialog. It records the text the dialog would start with and returns pick
    // as it stands at the time of the call, so the test steers later calls by changing pick.
    EditorSingleViewServices::current().pickDate = [&](QWidget*, const QString& text) {
        presetWith = text;
        return pick;
    };
    QPointer<WindowEditorSingleView> w = batch({files[0]});
    ASSERT_TRUE(waitShown(w, files[0]));
    const int original = displayedRowOf(w->rows(), u"Date/Time Original"_s);
    ASSERT_GE(original, 0);
    EXPECT_TRUE(w->listModel()->index(original).data(EditorRowModel::IsDateRole).toBool());
    // pick still has its default values here, which count as a cancelled dialog. The row's present
    // date must nevertheless have been passed in as the preset.
    w->CanvasClock_Action(original); // cancelled: nothing changes
    EXPECT_EQ(presetWith, u"2020:01:02 03:04:05"_s);
    EXPECT_FALSE(w->rows().hasUnsavedChanges());
    pick.date = u"2021:05:01 09:05:00"_s;
    w->CanvasClock_Action(original);
    EXPECT_EQ(row(w->rows(), u"EXIF"_s, u"Date/Time Original"_s)->Value, pick.date);
    // Without addToAllDates the other date row keeps its value.
    EXPECT_EQ(row(w->rows(), u"EXIF"_s, u"Create Date"_s)->Value, u"2020:01:02 03:04:05"_s);
    pick.date = u"2022:06:07 08:09:10"_s;
    pick.addToAllDates = true;
    w->CanvasClock_Action(original);
    EXPECT_EQ(row(w->rows(), u"EXIF"_s, u"Create Date"_s)->Value, pick.date);
    // Applying to all dates must stop at date rows; a text row such as Artist stays as it was.
    EXPECT_EQ(row(w->rows(), u"EXIF"_s, u"Artist"_s)->Value, u"Artist 0"_s);
    EXPECT_TRUE(w->isWindowModified());
}

TEST_F(EditorWindowPartsTest, DateTypedInAnotherFormIsKeptWithAWarning)
{
    ASSERT_EQ(exiftoolWrite(files[0], {u"-EXIF:DateTimeOriginal=2020:01:02 03:04:05"_s}), 0);
    QPointer<WindowEditorSingleView> w = batch({files[0]});
    ASSERT_TRUE(waitShown(w, files[0]));
    EditorListView* list = w->cocoaListboxSingle();
    const QModelIndex original = w->listModel()->index(displayedRowOf(w->rows(), u"Date/Time Original"_s));
    // A text typed into the date row and whether it should bring up a warning. Full date and time
    // passes, with or without a fraction such as .25; a missing time or missing seconds warns.
    struct Case
    {
        QString typed;
        bool warns;
    };
    w->show();
    for (const Case& c : {Case{u"2021:05:01 09:05:00"_s, false}, Case{u"2021:05:01 09:05:00.25"_s, false},
                          Case{u"2021:05:01"_s, true}, Case{u"2021:05:01 09:05"_s, true},
                          // An offset goes into the date's offset tag: ExifTool takes it as typed.
                          Case{u"2021:05:01 09:05:00+02:00"_s, false}}) {
        // Cleared in each round, as the check below counts the messages of one typed text.
        messages.clear();
        list->setCurrentIndex(original);
        list->edit(original);
        auto* field = list->findChild<QLineEdit*>();
        ASSERT_TRUE(field);
        // Selects the present date so that typing replaces it instead of adding to it.
        field->selectAll();
        QTest::keyClicks(field, c.typed);
        QTest::keyClick(field, Qt::Key_Return);
        QCoreApplication::processEvents(); // the delegate closes its editor by a queued call
        // Destroys the closed field now. Left in place, findChild in the next round could return
        // the old field instead of the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Holds for the warned forms too: the warning informs, but the typed text is neither
        // rejected nor rewritten.
        EXPECT_EQ(row(w->rows(), u"EXIF"_s, u"Date/Time Original"_s)->Value, c.typed);
        EXPECT_EQ(messages.size(), c.warns ? 1 : 0) << c.typed.toStdString();
    }
}

// The edited colour as painted: blue or cyan for a changed value, black or white otherwise.
TEST_F(EditorWindowPartsTest, EditedValueIsPaintedInTheEditedColourOfEachAppearance)
{
    // Wide letters put plenty of ink into the narrow strip that is sampled below.
    QPointer<WindowEditorSingleView> w = editedFirstFile(u"WWWWWWWW"_s);
    EditorListView* list = w->cocoaListboxSingle();
    const QModelIndex edited = w->listModel()->index(displayedRowOf(w->rows(), u"Artist"_s));
    // Any row that was not edited will do; X Resolution is used when the file shows no Make.
    const QModelIndex unedited = w->listModel()->index(displayedRowOf(w->rows(), u"Make"_s) >= 0
                                                           ? displayedRowOf(w->rows(), u"Make"_s)
                                                           : displayedRowOf(w->rows(), u"X Resolution"_s));
    // Paints one row into an image of its own and returns the colour of its text, so neither the
    // screen nor the current appearance of the desktop matters.
    auto inkOf = [&](const QModelIndex& index, bool dark, bool selected = false) {
        QStyleOptionViewItem option;
        option.initFrom(list->viewport());
        option.rect = QRect(0, 0, 745, 24);
        option.font = list->font();
        // The state copied from the viewport is cleared of selection first, so the argument alone
        // decides it.
        option.state &= ~QStyle::State_Selected;
        if (selected)
            option.state |= QStyle::State_Selected;
        QImage image(option.rect.size(), QImage::Format_RGB32);
        image.fill(dark ? QColor(32, 28, 34) : Qt::white);
        // The delegate has to be told the same appearance as the background filled in above,
        // before it paints.
        list->rowDelegate()->setColourRule(true, dark);
        QPainter painter(&image);
        list->rowDelegate()->paint(&painter, option, index);
        // Painting must be finished before pixels are read from the image.
        painter.end();
        // The most saturated (or, failing that, the most contrasting) pixel of the value.
        QColor best;
        // Scores are never below 0, so the first pixel is always taken and best ends up valid.
        int bestScore = -1;
        // The inset keeps the edges of the value's cell out of the sample.
        const QRect value = EditorRowDelegate::valueRect(option.rect).adjusted(4, 4, -4, -4);
        for (int y = value.top(); y <= value.bottom(); ++y) {
            for (int x = value.left(); x <= value.left() + 80; ++x) {
                const QColor c = image.pixelColor(x, y);
                // Saturation counts four times so that coloured ink beats grey. On white, pure
                // blue scores 1020, black 255 and the background 0. On the dark fill, white text
                // scores 225 against about 184 for the faintly tinted background, so plain text is
                // still found.
                const int score = c.hsvSaturation() * 4 + qAbs(c.value() - (dark ? 30 : 255));
                if (score > bestScore) {
                    bestScore = score;
                    best = c;
                }
            }
        }
        return best;
    };
    // Blue in the light appearance: a high blue part with little red and green.
    const QColor lightEdited = inkOf(edited, false);
    EXPECT_GT(lightEdited.blue(), 200);
    EXPECT_LT(lightEdited.red(), 80);
    EXPECT_LT(lightEdited.green(), 80);
    // Cyan in the dark one: green is high as well, and this is what tells the two edited colours
    // apart.
    const QColor darkEdited = inkOf(edited, true);
    EXPECT_GT(darkEdited.green(), 200);
    EXPECT_GT(darkEdited.blue(), 200);
    EXPECT_LT(darkEdited.red(), 80);
    // The row being typed in (selected) shows it is edited too.
    for (const bool dark : {false, true}) {
        const QColor selectedEdited = inkOf(edited, dark, true);
        EXPECT_GT(selectedEdited.blue(), 200) << dark;
        EXPECT_LT(selectedEdited.red(), 80) << dark;
        // Compares two truth values: green must be strong in the dark appearance and must not be
        // in the light one.
        EXPECT_EQ(selectedEdited.green() > 200, dark) << selectedEdited.name().toStdString();
    }
    // Unedited text must be near black here and near white below, with low saturation in both, so
    // no trace of the edited colour is left.
    const QColor lightPlain = inkOf(unedited, false);
    EXPECT_LT(lightPlain.value(), 80);
    EXPECT_LT(lightPlain.hsvSaturation(), 60);
    const QColor darkPlain = inkOf(unedited, true);
    EXPECT_GT(darkPlain.value(), 180);
    EXPECT_LT(darkPlain.hsvSaturation(), 60);
}

TEST_F(EditorWindowPartsTest, WritableRowOpensItsEditorFromTheKeyboard)
{
    QPointer<WindowEditorSingleView> w = batch({files[0]});
    ASSERT_TRUE(waitShown(w, files[0]));
    EditorListView* list = w->cocoaListboxSingle();
    w->show();
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_F2)}) {
        // Set again in each round so that both keys start from the same row with no editor open.
        list->setCurrentIndex(w->listModel()->index(displayedRowOf(w->rows(), u"Artist"_s)));
        list->setFocus();
        QTest::keyClick(list, Qt::Key(key));
        // The field is looked for right after the key press, so the editor has to open within that
        // event.
        auto* field = list->findChild<QLineEdit*>();
        ASSERT_TRUE(field) << key;
        EXPECT_TRUE(field->isVisible());
        QTest::keyClick(field, Qt::Key_Escape);
        // Removes the field closed by Escape, so that neither the second key nor the locked-row
        // check at the end finds a leftover.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A locked row stays shut.
    list->setCurrentIndex(w->listModel()->index(displayedRowOf(w->rows(), u"Image Size"_s)));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(list->findChild<QLineEdit*>(), nullptr);
}

// As a user would: three files; the second one's Artist typed over and "Save Changes" pressed
// writes that file alone; then Remove Mode, one mark and "Save Changes" remove that tag alone.
TEST_F(EditorWindowPartsTest, SaveChangesWritesTheShownFileAloneAndRemovesTheMarkedTag)
{
    QPointer<WindowEditorSingleView> w = batch(files);
    ASSERT_TRUE(waitShown(w, files[0]));
    w->show();
    // Moves the browser's current item instead of calling the handler, which also covers the link
    // from the browser to the window.
    w->IKImageBrowserViewControlMBS1()->setCurrentIndex(w->IKImageBrowserViewControlMBS1()->model()->index(1, 0));
    ASSERT_TRUE(waitShown(w, files[1]));
    EditorListView* list = w->cocoaListboxSingle();
    const QModelIndex artist = w->listModel()->index(displayedRowOf(w->rows(), u"Artist"_s));
    list->setCurrentIndex(artist);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_F2);
    auto* field = list->findChild<QLineEdit*>();
    ASSERT_TRUE(field);
    field->selectAll();
    QTest::keyClicks(field, u"New artist"_s);
    // No Return was pressed, so the inline field is still open with the new text. The save has to
    // take that text into the row first, or the old Artist would stay on disk.
    TestSupport::saveAndWait(w, [&] { w->toolbarAction(u"Save"_s)->trigger(); });
    EXPECT_EQ(artistOnDisk(1), u"New artist"_s);
    // The neighbours on both sides are read too, since a save that went through the whole batch
    // would change them.
    EXPECT_EQ(artistOnDisk(0), u"Artist 0"_s);
    EXPECT_EQ(artistOnDisk(2), u"Artist 2"_s);
    EXPECT_TRUE(messages.contains(u"Succesfully saved"_s));
    EXPECT_FALSE(w->rows().hasUnsavedChanges());

    w->toolbarAction(u"RemoveItems"_s)->trigger();
    // Looked up after the save and the mode change, as earlier row numbers may no longer hold.
    const int title = displayedRowOf(w->rows(), u"Title"_s);
    ASSERT_GE(title, 0);
    list->setCurrentIndex(w->listModel()->index(title));
    // Space marks the current row from the keyboard, without a click on the check box.
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_TRUE(row(w->rows(), u"XMP"_s, u"Title"_s)->Check);
    TestSupport::saveAndWait(w, [&] { w->toolbarAction(u"Save"_s)->trigger(); });
    // ExifTool prints nothing for a tag that is absent, so empty output means the title is gone
    // from the file.
    EXPECT_TRUE(exiftoolRead(files[1], {u"-s3"_s, u"-XMP:Title"_s}).trimmed().isEmpty());
    EXPECT_EQ(artistOnDisk(1), u"New artist"_s);
    EXPECT_EQ(exiftoolRead(files[0], {u"-s3"_s, u"-XMP:Title"_s}).trimmed(), u"Title 0"_s);
    // A finished save also ends Remove Mode, and the removed tag must no longer have a row.
    EXPECT_FALSE(w->rows().showDeleteCheckBox);
    EXPECT_FALSE(w->toolbarAction(u"RemoveItems"_s)->isChecked());
    EXPECT_EQ(row(w->rows(), u"XMP"_s, u"Title"_s), nullptr);
}

// The splitter's upper end is open as far as the window is wide, but it never takes the list
// below its least width or the browser over the right pane, also when the window narrows.
TEST_F(EditorWindowPartsTest, SplitterKeepsTheColumnAtLeastItsOpeningWidthAndTheListInView)
{
    QPointer<WindowEditorSingleView> w(WindowEditorSingleView::instance());
    w->show();
    struct Case
    {
        int asked; // where the pointer takes the splitter's left edge
        int left;
    };
    // At the opening width 1248 the list keeps 300: the splitter goes up to 1248 - 300 - 6 - 300.
    for (const Case& c : {Case{150, 202}, Case{300, 300}, Case{642, 642}, Case{1100, 642}, Case{5000, 642}}) {
        // Each round presses, drags and releases, starting from where the previous round left the
        // splitter.
        ASSERT_TRUE(w->CanvasTrimmer_MouseDown(2, 10));
        // Drag events give the pointer relative to the splitter.
        w->CanvasTrimmer_MouseDrag(c.asked - w->CanvasTrimmer()->x(), 10);
        // For 300 after the first round the splitter is at 202, so the drag passes 98 and the edge
        // lands at 300. For 150 and for 1100 and 5000 the edge stops at the limits 202 and 642.
        EXPECT_EQ(w->CanvasTrimmer()->x(), c.left) << c.asked;
        EXPECT_EQ(w->IKImageBrowserViewControlMBS1()->width(), c.left);
        EXPECT_EQ(w->CanvasVibrancy()->width(), c.left);
        EXPECT_EQ(w->cocoaListboxSingle()->x(), c.left + 6);
        // The list takes what remains between the splitter and the right pane: 642 at a left edge
        // of 300, and its least width of 300 at 642.
        EXPECT_EQ(w->cocoaListboxSingle()->width(), 1248 - (c.left + 6) - 300);
        w->CanvasTrimmer_MouseUp(2, 10);
        const QRect list = w->cocoaListboxSingle()->geometry();
        // The wheel follows the drag as well: at a left edge of 300 the list starts at 306 and is
        // 642 wide, so the wheel belongs at 607.
        EXPECT_EQ(w->ProgressWheel1()->x(), list.left() + list.width() / 2 - 20);
    }
    // A wider window lets it go further; narrowing the window pulls it back.
    const int bar = w->height() - w->contentArea()->height();
    // At 1800 the upper limit becomes 1800 - 300 - 6 - 300 = 1194, so the 1100 refused before is
    // now allowed.
    w->resize(1800, w->height());
    QCoreApplication::processEvents();
    ASSERT_TRUE(w->CanvasTrimmer_MouseDown(2, 10));
    w->CanvasTrimmer_MouseDrag(1100 - w->CanvasTrimmer()->x(), 10);
    EXPECT_EQ(w->CanvasTrimmer()->x(), 1100);
    // Narrowing without a drag must apply the limit again. At 850 it is 244, so the list spans 250
    // to 549 and ends before the right pane at 551.
    w->resize(850, 746 + bar);
    QCoreApplication::processEvents();
    const QWidget* content = w->contentArea();
    const QRect list = w->cocoaListboxSingle()->geometry();
    EXPECT_EQ(w->CanvasTrimmer()->x(), 850 - 300 - 6 - 300);
    EXPECT_EQ(list.left(), w->CanvasTrimmer()->x() + 6);
    EXPECT_EQ(list.width(), 300);
    EXPECT_LE(w->IKImageBrowserViewControlMBS1()->geometry().right(), w->PagePanelMAPVIEW()->x());
    EXPECT_TRUE(content->rect().contains(w->PushButton1()->geometry()));
    EXPECT_LE(list.right(), w->PagePanelMAPVIEW()->x());
}

TEST_F(EditorWindowPartsTest, CloseWindowItemAsksLikeTheCloseButton)
{
    answer = Answer::Cancel;
    QPointer<WindowEditorSingleView> w = editedFirstFile();
    QAction* close = nullptr;
    // The item is found by its object name among all actions below the window, so its place in the
    // menus and its visible text do not matter.
    for (QAction* action : w->findChildren<QAction*>()) {
        if (action->objectName() == u"FileCloseWindow"_s)
            close = action;
    }
    ASSERT_TRUE(close);
    EXPECT_EQ(close->shortcut(), QKeySequence(u"Ctrl+W"_s));
    close->trigger();
    EXPECT_EQ(questions, 1);
    // The pointer is tested first, so a window that did close gives a failed check instead of a
    // crash.
    EXPECT_TRUE(w && w->isVisible());
    answer = Answer::DoNotSave;
    // Asking again after a cancel must work: the same item now closes the window, which shows as
    // the pointer turning null.
    close->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w; }, 3000));
}

} // namespace

// A file's name is shown as it is, in both editors: "<b>" and "<!--" are part of the name.
TEST_F(EditorWindowPartsTest, TheFileNameIsShownAsWrittenInBothEditors)
{
    // Holds both a tag and the start of a comment, two things that rich text would swallow or
    // style instead of showing.
    const QString marked = dir.filePath(u"<b>Nora <!-- at sea.jpg"_s);
    ASSERT_TRUE(QFile::copy(files[0], marked));
    QPointer<WindowEditorSingleView> single = batch({marked});
    ASSERT_TRUE(waitShown(single, marked));
    EXPECT_EQ(single->LabelShowFilename()->text(), u"<b>Nora <!-- at sea.jpg"_s);
    // The text property returns the raw string even when a label draws it as rich text, so how it
    // is displayed is checked separately.
    EXPECT_TRUE(showsTextAsWritten(single->LabelShowFilename()));
    // The local variable hides the fixture method of the same name from its own declaration on, so
    // the call needs this->.
    QPointer<WindowEditorMulti> perFile = this->perFile(marked);
    ASSERT_TRUE(perFile);
    EXPECT_EQ(perFile->LabelShowFilename()->text(), u"<b>Nora <!-- at sea.jpg"_s);
    EXPECT_TRUE(showsTextAsWritten(perFile->LabelShowFilename()));
}
