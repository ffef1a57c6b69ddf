// The change page of the main window as a person uses it: GPS "Set" opens the GPS window,
// "Kyoto" typed and its suggestion clicked, "Set" hands the position back, and a file dropped
// in change mode gets it written; the date "Set" cancelled keeps the field. Pictures of the
// windows go to the screenshot folder, when one is named.
#include "app/GlobalMethodes.h"
#include "app/Settings.h"
#include "batch/CheckInternet.h"
#include "batch/WriterHooks.h"
#include "main_window/MainWindowServices.h"
#include "main_window/Window1.h"
#include "pickers/PlaceCompletionModel.h"
#include "pickers/WindowAddGPS.h"
#include "pickers/WindowDatePicker.h"
#include "platform/MapView.h"
#include "support/InTheApp.h"
#include "support/Screenshots.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(GpsAndDateInTheApp, KyotoFoundByNameIsWrittenIntoAPhotoAndACancelledDateKeepsTheField)
{
    if (!TestSupport::hasRealExifTool())
        GTEST_SKIP() << "exiftool not installed";
    QTemporaryDir dir;
    TestSupport::InTheApp app(dir.path());
    GlobalMethodes::setReachabilityForTesting(true);
    MainWindowServices::reset();
    app.settings.SwitchOptionsAllwaysBackup = false;
    app.settings.AnimatedMapView = false;
    app.settings.appearanceMode = 0;
    QStringList messages;
    WriterHooks::current().showMessage = [&](const QString& m, const QString&) { messages << m; };
    WriterHooks::current().reveal = [](const QString&) {};
    const QString photo = TestSupport::makeImage(dir.filePath(u"photo.jpg"_s), QSize(160, 120));
    ASSERT_FALSE(photo.isEmpty());

    Window1* main = Window1::instance();
    main->show();
    main->MyNSToolbarItemMBS_Event_Action(u"Change"_s);
    ASSERT_EQ(main->PagePanelViews()->currentIndex(), 5);

    // GPS "Set" with nothing typed: the window opens, empty, to find the place.
    QTest::mouseClick(main->PushButton4(), Qt::LeftButton);
    WindowAddGPS* gps = WindowAddGPS::existingInstance();
    ASSERT_NE(gps, nullptr);
    EXPECT_TRUE(gps->isVisible());
    EXPECT_FALSE(gps->isModal());
    EXPECT_TRUE(gps->TextFieldLat()->text().isEmpty());
    gps->SearchField1()->setFocus();
    QTest::keyClicks(gps->SearchField1(), u"Kyoto"_s);
    ASSERT_TRUE(QTest::qWaitFor([gps] { return gps->suggestionsModel()->rowCount() > 0; }, 5000));
    const QModelIndex first = gps->suggestionsModel()->index(0, 0);
    EXPECT_EQ(first.data().toString(), u"Kyoto"_s);
    TestSupport::saveScreenshot(gps, u"gps-suggestions"_s);
    QTest::mouseClick(gps->SuggestionsList()->viewport(), Qt::LeftButton, {}, gps->SuggestionsList()->visualRect(first).center());
    ASSERT_TRUE(QTest::qWaitFor([gps] { return !gps->SetLatidude.isEmpty(); }, 3000));
    EXPECT_NEAR(gps->TextFieldLat()->text().toDouble(), 35.02, 0.01);
    EXPECT_NEAR(gps->TextFieldLon()->text().toDouble(), 135.75, 0.01);
    EXPECT_EQ(gps->PopupMenuLatRef()->currentText(), u"N (north)"_s);
    EXPECT_EQ(gps->PopupMenuLonRef()->currentText(), u"E (east)"_s);
    ASSERT_EQ(gps->MapView->pins().size(), 1);
    QTest::qWait(300);
    TestSupport::saveScreenshot(gps, u"gps-kyoto"_s);
    QTest::mouseClick(gps->PushButton1(), Qt::LeftButton);
    EXPECT_EQ(WindowAddGPS::existingInstance(), nullptr);
    EXPECT_EQ(main->TextFieldLat()->text(), u"35.02107"_s);
    EXPECT_EQ(main->TextFieldLon()->text(), u"135.75385"_s);
    EXPECT_EQ(main->PopupMenuLatRef()->currentIndex(), 1);
    EXPECT_EQ(main->PopupMenuLonRef()->currentIndex(), 1);

    // The date "Set", cancelled: the field keeps its text.
    main->TextFieldChangeToDate()->setText(u"2021:05:01 09:05:07"_s);
    QTimer::singleShot(100, [] {
        WindowDatePicker* d = WindowDatePicker::existingInstance();
        ASSERT_NE(d, nullptr);
        TestSupport::saveScreenshot(d, u"date-picker"_s);
        QTest::mouseClick(d->PushButton1(), Qt::LeftButton);
    });
    QTest::mouseClick(main->PushButton5(), Qt::LeftButton);
    EXPECT_EQ(main->TextFieldChangeToDate()->text(), u"2021:05:01 09:05:07"_s);

    // A change batch writes the position into the photo.
    main->SwitchChangeGPS()->setChecked(true);
    TestSupport::saveScreenshot(main, u"main-change-page"_s);
    main->CanvasDropTargetFile_DropObject({photo});
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return !TestSupport::exiftoolRead(photo, {u"-n"_s, u"-s3"_s, u"-GPSLatitude"_s}).trimmed().isEmpty();
    }, 15000));
    EXPECT_NEAR(TestSupport::exiftoolRead(photo, {u"-n"_s, u"-s3"_s, u"-GPSLatitude"_s}).trimmed().toDouble(), 35.02107, 1e-5);
    EXPECT_NEAR(TestSupport::exiftoolRead(photo, {u"-n"_s, u"-s3"_s, u"-GPSLongitude"_s}).trimmed().toDouble(), 135.75385, 1e-5);
    EXPECT_EQ(TestSupport::exiftoolRead(photo, {u"-s3"_s, u"-GPSLatitudeRef"_s}).trimmed(), u"North"_s);

    delete main;
    WriterHooks::reset();
    MainWindowServices::reset();
    GlobalMethodes::resetCheckInternetForTesting();
}

} // namespace
