// The GPS window and the date picker from the keyboard alone: Tab never stays inside a control
// that uses the key for itself, a place chosen from the suggestions with the arrows and Enter is
// set with Tab and Space, and every text fits its control.
#include "app/GlobalMethodes.h"
#include "app/Settings.h"
#include "batch/CheckInternet.h"
#include "main_window/ReferencePopup.h"
#include "main_window/Window1.h"
#include "pickers/PlaceCompletionModel.h"
#include "pickers/WindowAddGPS.h"
#include "pickers/WindowDatePicker.h"
#include "platform/MapView.h"
#include "platform/NSDatePicker.h"
#include "platform/SegmentedControl.h"
#include "support/TabWalk.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFontMetricsF>
#include <QStyle>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>
#include <gtest/gtest.h>

namespace {

QString q(const char* s)
{
    return QString::fromUtf8(s);
}

// Shows the windows without an editor behind them, so they run non-modally and the test itself can
// press the keys one after the other.
class PickersKeyboardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GlobalMethodes::resetModuleState();
        GlobalMethodes::setReachabilityForTesting(true);
        // Without the glide the map moves at once, and no test here has to wait for an animation.
        settings.AnimatedMapView = false;
        // The source hands out the fixture's own field each time it is asked. It holds this
        // fixture's address, so TearDown has to replace it.
        Settings::setSource([this] { return settings; });
        WindowAddGPS::setMessageSink([this](const QString& text) { messages << text; });
    }
    void TearDown() override
    {
        // The windows are deleted while the settings source and the sink still stand; both are
        // taken away afterwards.
        delete WindowAddGPS::existingInstance();
        delete WindowDatePicker::existingInstance();
        WindowAddGPS::setMessageSink({});
        Settings::setSource({});
        GlobalMethodes::resetCheckInternetForTesting();
        GlobalMethodes::resetModuleState();
    }

    static QWidget* focused() { return QApplication::focusWidget(); }

    // Presses Tab until `target` has the focus; false when it never does.
    static bool tabTo(QWidget* target, int most = 40)
    {
        // Each key goes to the widget focused at that moment, so something must have the focus at
        // the start. The limit ends the walk when a control keeps Tab for itself, and the result
        // is then false instead of an endless loop.
        for (int i = 0; i < most && focused() != target; ++i)
            QTest::keyClick(focused(), Qt::Key_Tab);
        return focused() == target;
    }

    SettingsSnapshot settings;
    QStringList messages;
};

} // namespace

TEST_F(PickersKeyboardTest, GpsWindowTabLeavesTheSuggestionsAndReachesSetAndCancel)
{
    WindowAddGPS* w = WindowAddGPS::instance();
    w->setWhichWindow(q("Main"));
    w->show();
    w->activateWindow();
    // Keyboard focus belongs to the active window, so the walk can begin only after activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    const QList<QWidget*> wanted{w->SearchField1(), w->SuggestionsList(), w->TextFieldLat(), w->PopupMenuLatRef(),
                                 w->TextFieldLon(), w->PopupMenuLonRef(), w->Map(), w->SegmentedControl1(),
                                 w->PushButton2(), w->PushButton1()};
    // An empty text means that no problem was found. Otherwise the failure message prints the
    // problems themselves.
    EXPECT_EQ(TabWalk::lines(TabWalk::problemsBothWays(w->SearchField1(), wanted)), "");

    // Once places are listed the table holds a current cell; Tab must still move on.
    w->SearchField1()->setFocus();
    QTest::keyClicks(w->SearchField1(), q("Kyoto"));
    ASSERT_TRUE(QTest::qWaitFor([w] { return w->suggestionsModel()->rowCount() > 0; }, 5000));
    w->SuggestionsList()->setFocus();
    // An item view without a current cell may treat Tab differently from one with a cell, so the
    // walk is repeated in this state.
    QTest::keyClick(w->SuggestionsList(), Qt::Key_Down);
    ASSERT_TRUE(w->SuggestionsList()->currentIndex().isValid());
    EXPECT_EQ(TabWalk::lines(TabWalk::problemsBothWays(w->SuggestionsList(), wanted)), "");
}

TEST_F(PickersKeyboardTest, APlaceChosenWithTheArrowsAndEnterIsSetWithTabAndSpace)
{
    QWidget editor;
    QStringList delivered;
    WindowAddGPS* w = WindowAddGPS::instance();
    // The widget stands for the receiving window and the function takes the four texts, so no
    // editor class is needed here.
    w->setWhichWindow(q("Single"), &editor,
                      [&](const QString& lat, const QString& lon, const QString& latRef, const QString& lonRef) {
                          delivered << lat << lon << latRef << lonRef;
                      });
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->SearchField1()->setFocus();
    QTest::keyClicks(w->SearchField1(), q("Kyoto"));
    ASSERT_TRUE(QTest::qWaitFor([w] { return w->suggestionsModel()->rowCount() > 0; }, 5000));
    ASSERT_TRUE(tabTo(w->SuggestionsList()));
    // The first Down makes a suggestion current and Return chooses it. The position arrives later
    // through the event loop, hence the wait below.
    QTest::keyClick(focused(), Qt::Key_Down);
    QTest::keyClick(focused(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([w] { return !w->SetLatidude.isEmpty(); }, 3000));
    EXPECT_NEAR(w->SetLatidude.toDouble(), 35.02, 0.01);

    // Follows the window's life, as the plain pointer would dangle once "Set" has closed it.
    QPointer<WindowAddGPS> guard(w);
    ASSERT_TRUE(tabTo(w->PushButton1()));
    // Space presses a focused push button, whereas Return would depend on the default button
    // settings.
    QTest::keyClick(focused(), Qt::Key_Space);
    // Four texts mean exactly one delivery, and the size must be known before the list is read by
    // position.
    ASSERT_EQ(delivered.size(), 4);
    EXPECT_TRUE(delivered.at(0).startsWith(q("35"))) << delivered.at(0).toStdString();
    EXPECT_EQ(delivered.at(2), q("North"));
    EXPECT_EQ(delivered.at(3), q("East"));
    // Deferred deletions run only from an event loop or by this call, so without it the window
    // would still exist at the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(guard);
}

TEST_F(PickersKeyboardTest, DatePickerTabReachesEveryPartWithoutATrap)
{
    WindowDatePicker* d = WindowDatePicker::instance();
    d->show();
    const QList<QWidget*> wanted{d->n1()->textField(), d->PushButton2(),          d->n4()->calendar(),
                                 d->n4()->clock(),     d->CheckBoxAddToAllDates(), d->PushButton1(),
                                 d->QueryButton()};
    EXPECT_EQ(TabWalk::lines(TabWalk::problemsBothWays(d->n1()->textField(), wanted)), "");
}

TEST_F(PickersKeyboardTest, EveryReferenceRowFitsItsPopupAtTheLayoutsSize)
{
    WindowAddGPS* w = WindowAddGPS::instance();
    w->show();
    for (QComboBox* box : {w->PopupMenuLatRef(), w->PopupMenuLonRef()}) {
        auto* popup = qobject_cast<ReferencePopup*>(box);
        ASSERT_NE(popup, nullptr);
        // The closed popup is this small on purpose of the layout; the texts have to fit into it
        // and not the other way round.
        EXPECT_EQ(popup->size(), QSize(56, 20));
        const QFontMetricsF metrics(popup->faceFont());
        const QRect area = popup->textArea();
        // A tiny font would make every text fit, so the height sets a lower limit to any
        // shrinking.
        EXPECT_GE(metrics.height(), 9.0) << "still readable";
        for (int i = 0; i < popup->count(); ++i) {
            popup->setCurrentIndex(i);
            EXPECT_LE(metrics.horizontalAdvance(popup->itemText(i)), area.width()) << popup->itemText(i).toStdString();
        }
        // With a width of 56 the text has to end at 46 or before.
        EXPECT_LE(area.right(), popup->width() - 10) << "the arrow keeps its room";
    }
}

// The opened list of every reference popup, the GPS window's and the main window's, is wide
// enough for its rows, however late the list itself is made.
TEST_F(PickersKeyboardTest, EveryReferencePopupsOpenedListShowsItsRowsWhole)
{
    WindowAddGPS* gps = WindowAddGPS::instance();
    gps->show();
    Window1 main;
    main.show();
    for (QComboBox* box : {gps->PopupMenuLatRef(), gps->PopupMenuLonRef(), main.PopupMenuLatRef(),
                           main.PopupMenuLonRef()}) {
        // Four popups run through the same checks, so a failure has to name the popup and its
        // window.
        SCOPED_TRACE(box->accessibleName().toStdString() + " of " + box->window()->objectName().toStdString());
        // The list gets its real width only when it opens, so it is measured after this call.
        box->showPopup();
        QAbstractItemView* list = box->view();
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 2000));
        // The closed popup of the GPS window is 56 wide, so a list that merely copied that width
        // would fail.
        EXPECT_GE(list->width(), 110);
        const QFontMetrics metrics(list->font());
        // Row 0 is the blank one and has no text to cut off.
        for (int row = 1; row < box->count(); ++row) {
            const QRect cell = list->visualRect(box->model()->index(row, 0));
            EXPECT_LE(metrics.horizontalAdvance(box->itemText(row)), cell.width()) << box->itemText(row).toStdString();
        }
        // Closes this list before the next popup opens its own.
        box->hidePopup();
    }
}

TEST_F(PickersKeyboardTest, TheCalendarsWeekdayNamesFitTheirColumns)
{
    WindowDatePicker* d = WindowDatePicker::instance();
    d->show();
    // Column widths are meaningful only after the window has been laid out and exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    QCalendarWidget* calendar = d->n4()->calendar();
    auto* days = calendar->findChild<QTableView*>();
    ASSERT_NE(days, nullptr);
    // Item views keep the focus frame margin plus one pixel free on both sides of a text. With a
    // margin of 2 that makes 2 * (2 + 1) = 6 pixels less than the column width.
    const int margins = 2 * (days->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, days) + 1);
    // The first row of the calendar's table holds the weekday names.
    QStringList cut;
    for (int column = 0; column < days->model()->columnCount(); ++column) {
        const QModelIndex name = days->model()->index(0, column);
        const QString text = name.data().toString();
        // Measured in the font the calendar gives this very cell, which may differ from the
        // table's font.
        const QFont font = name.data(Qt::FontRole).value<QFont>();
        // A column without a heading has nothing that could be cut off.
        if (text.isEmpty())
            continue;
        if (QFontMetricsF(font).horizontalAdvance(text) > days->columnWidth(column) - margins)
            cut << text;
    }
    // Cut names are collected and joined, so a failure lists them all at once.
    EXPECT_EQ(cut.join(QLatin1Char(',')).toStdString(), "");
}
