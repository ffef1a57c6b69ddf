/*
 * Drives the GPS window and the date picker from a real editor window, with files whose tags are
 * written beforehand by exiftool. A click in the editor opens a picker modally and does not return
 * until it closes, so each test first queues with whileShown what shall happen inside. When the
 * click returns, the editor's rows show what the picker delivered. Reachability and the message
 * sink are set for the whole process, so the fixture puts them back after each test.
 */
#include "editor/EditorWindowFixture.h"

#include "batch/CheckInternet.h"
#include "pickers/WindowAddGPS.h"
#include "pickers/WindowDatePicker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

class PickersInTheEditorTest : public EditorWindowTest
{
protected:
    void SetUp() override
    {
        EditorWindowTest::SetUp();
        GlobalMethodes::setReachabilityForTesting(true);
        WindowAddGPS::setMessageSink([this](const QString& text) { messages << text; });
    }
    void TearDown() override
    {
        // The pickers are single instances that a failed test may leave open. Deleting them here
        // keeps them out of the next test, and deleting null does nothing.
        delete WindowAddGPS::existingInstance();
        delete WindowDatePicker::existingInstance();
        // The sink holds this fixture's address, so it must be cleared before the fixture is
        // destroyed.
        WindowAddGPS::setMessageSink({});
        GlobalMethodes::resetCheckInternetForTesting();
        EditorWindowTest::TearDown();
    }

    // Must be called before the click that opens the window, with no event loop running in
    // between. Otherwise the first timer fires while there is no instance yet.
    template <typename Window>
    static void whileShown(std::function<void(Window*)> inside)
    {
        // Both timers share this pointer. It becomes null when the window is destroyed, so the
        // late timer cannot touch a dead window or close a later one.
        auto shown = std::make_shared<QPointer<Window>>();
        QTimer::singleShot(0, [inside, shown] {
            Window* w = Window::existingInstance();
            ASSERT_NE(w, nullptr);
            *shown = w;
            inside(w);
        });
        // Only the window this call was for, should it still be open.
        QTimer::singleShot(10000, [shown] {
            if (*shown)
                (*shown)->close();
        });
    }
};

TEST_F(PickersInTheEditorTest, SetGpsShowsTheFilesPositionAndSetWritesTheEditorsGpsRows)
{
    // The file stores an unsigned latitude with "S", while the GPS window is expected to show it
    // as -33.8688.
    ASSERT_EQ(exiftoolWrite(files[0], {u"-GPSLatitude=33.8688"_s, u"-GPSLatitudeRef=S"_s, u"-GPSLongitude=151.2093"_s,
                                       u"-GPSLongitudeRef=E"_s}),
              0);
    QPointer<WindowEditorSingleView> w = batch({files[0], files[1]});
    ASSERT_TRUE(waitShown(w, files[0]));

    whileShown<WindowAddGPS>([](WindowAddGPS* gps) {
        EXPECT_TRUE(gps->isModal());
        EXPECT_EQ(gps->WhichWindow, u"Single"_s);
        EXPECT_EQ(gps->TextFieldLat()->text(), u"-33.8688"_s);
        EXPECT_EQ(gps->TextFieldLon()->text(), u"151.2093"_s);
        EXPECT_EQ(gps->PopupMenuLatRef()->currentIndex(), 2);
        gps->PushButton1()->click(); // the position shown, unchanged
    });
    w->PushButton1()->click();
    EXPECT_EQ(WindowAddGPS::existingInstance(), nullptr);
    // The row lookup has to succeed before the lines below read through its result.
    ASSERT_TRUE(row(w->rows(), u"EXIF"_s, u"GPS Latitude"_s));
    EXPECT_EQ(row(w->rows(), u"EXIF"_s, u"GPS Latitude"_s)->Value, u"33° 52' 7.68\""_s);
    EXPECT_EQ(row(w->rows(), u"EXIF"_s, u"GPS Latitude Ref"_s)->Value, u"South"_s);
    EXPECT_EQ(row(w->rows(), u"EXIF"_s, u"GPS Longitude"_s)->Value, u"151° 12' 33.48\""_s);
    EXPECT_EQ(row(w->rows(), u"EXIF"_s, u"GPS Longitude Ref"_s)->Value, u"East"_s);

    // A file without a position: the window opens empty; a typed position is written.
    w->IKImageBrowserViewControlMBS1_selectionDidChange(1);
    ASSERT_TRUE(waitShown(w, files[1]));
    // Shows that the second file starts without a position, so the rows checked later come from
    // the typed text.
    EXPECT_FALSE(row(w->rows(), u"EXIF"_s, u"GPS Latitude"_s));
    whileShown<WindowAddGPS>([](WindowAddGPS* gps) {
        EXPECT_TRUE(gps->TextFieldLat()->text().isEmpty());
        QTest::keyClicks(gps->TextFieldLat(), u"40.7128"_s);
        QTest::keyClicks(gps->TextFieldLon(), u"-74.006"_s);
        gps->PushButton1()->click();
    });
    w->PushButton1()->click();
    ASSERT_TRUE(row(w->rows(), u"EXIF"_s, u"GPS Longitude"_s));
    // 0.7128 * 60 is 42.768 minutes and 0.768 * 60 is 46.08 seconds. The sign of -74.006 moves
    // into the reference, "West".
    EXPECT_EQ(row(w->rows(), u"EXIF"_s, u"GPS Latitude"_s)->Value, u"40° 42' 46.08\""_s);
    EXPECT_EQ(row(w->rows(), u"EXIF"_s, u"GPS Longitude"_s)->Value, u"74° 0' 21.6\""_s);
    EXPECT_EQ(row(w->rows(), u"EXIF"_s, u"GPS Longitude Ref"_s)->Value, u"West"_s);
    EXPECT_EQ(row(w->rows(), u"EXIF"_s, u"GPS Latitude Ref"_s)->Value, u"North"_s);
    EXPECT_TRUE(w->isWindowModified());

    // "Cancel" changes nothing.
    whileShown<WindowAddGPS>([](WindowAddGPS* gps) { gps->PushButton2()->click(); });
    w->PushButton1()->click();
    EXPECT_EQ(row(w->rows(), u"EXIF"_s, u"GPS Latitude"_s)->Value, u"40° 42' 46.08\""_s);
}

TEST_F(PickersInTheEditorTest, TheDateButtonOpensThePickerWithTheCellsValue)
{
    ASSERT_EQ(exiftoolWrite(files[0], {u"-EXIF:DateTimeOriginal=2020:01:02 03:04:05"_s,
                                       u"-EXIF:CreateDate=2020:01:02 03:04:05"_s}),
              0);
    QPointer<WindowEditorSingleView> w = batch({files[0]});
    ASSERT_TRUE(waitShown(w, files[0]));
    const int original = displayedRowOf(w->rows(), u"Date/Time Original"_s);
    ASSERT_GE(original, 0);

    whileShown<WindowDatePicker>([](WindowDatePicker* d) {
        EXPECT_EQ(d->ValueString, u"2020:01:02 03:04:05"_s);
        d->PushButton1()->click();
    });
    w->CanvasClock_Action(original);
    // This button of the picker leaves the cell as it was, so the editor has nothing to save.
    EXPECT_FALSE(w->rows().hasUnsavedChanges());

    whileShown<WindowDatePicker>([](WindowDatePicker* d) {
        // Single digits are given on purpose: the editor's cells must receive them padded, 5 as
        // 05. The box has to be checked before the button is clicked, as it brings in the Create
        // Date row too.
        d->SetClocks(u"2021:5:1 9:5:7"_s);
        d->CheckBoxAddToAllDates()->setChecked(true);
        d->QueryButton()->click();
    });
    w->CanvasClock_Action(original);
    EXPECT_EQ(row(w->rows(), u"EXIF"_s, u"Date/Time Original"_s)->Value, u"2021:05:01 09:05:07"_s);
    EXPECT_EQ(row(w->rows(), u"EXIF"_s, u"Create Date"_s)->Value, u"2021:05:01 09:05:07"_s);
}

} // namespace
