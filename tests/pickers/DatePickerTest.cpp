/*
 * Exercises the date parser, then the modal date dialog on its own, then the two windows that open
 * it. A pick blocks until the dialog closes, so a test first queues the user's actions with
 * whileShown and only then starts the pick. The outcome is returned and also left in
 * GlobalMethodes::PickedDate and AddToAllDates. The fixture resets that shared state around each
 * test.
 */
#include "app/GlobalMethodes.h"
#include "main_window/MainWindowServices.h"
#include "main_window/Window1.h"
#include "pickers/DateText.h"
#include "pickers/WindowDatePicker.h"
#include "user_sets/UserSetsServices.h"
#include "user_sets/WindowAddData.h"
#include "platform/NSDatePicker.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

QString q(const char* s)
{
    return QString::fromUtf8(s);
}

TEST(DateText, DatesAreReadLooselyAndWrittenAsExifToolDates)
{
    // Single digits are padded, and numbers out of range are moved to the nearest valid one: month
    // 13 becomes 12 and 24:60:61 becomes 23:59:59. The day is then limited by its month, so 30
    // February gives 28 in 2023 and 29 in 2024. A time without all three parts becomes midnight.
    // Fractions and time zones are cut off without converting the time.
    struct Case { const char* text; const char* result; };
    const Case cases[] = {
        {"2021:5:1 9:5:7", "2021:05:01 09:05:07"},
        {"2021:05:01", "2021:05:01 00:00:00"},
        {"2021:05:01 09:05", "2021:05:01 00:00:00"},
        {"2021:05:01 09:05:07.88", "2021:05:01 09:05:07"},
        {"2021:05:01 09:05:07+02:00", "2021:05:01 09:05:07"},
        {"999:01:02 03:04:05", "0999:01:02 03:04:05"},
        {"1:01:01 00:00:00", "0001:01:01 00:00:00"},
        {"0000:00:00 00:00:00", "0001:01:01 00:00:00"},
        {"2021:13:32 24:60:61", "2021:12:31 23:59:59"},
        {"2023:02:30 12:00:00", "2023:02:28 12:00:00"},
        {"2024:02:30 12:00:00", "2024:02:29 12:00:00"},
        {"2021:05:01  09:05:07", "2021:05:01 00:00:00"}, // a second blank leaves an empty time part
    };
    for (const Case& c : cases) {
        const auto parsed = DateText::parse(q(c.text));
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(parsed->text(), q(c.result)) << c.text;
    }
    // A poor time falls back to midnight, but a poor date gives no value. The date needs three
    // parts joined by colons right at the start of the text.
    for (const char* refused : {"2021:05", " 2021:05:01 09:05:07", "2021-05-01 09:05:07", "", "noon"})
        EXPECT_FALSE(DateText::parse(q(refused)).has_value()) << refused;
}

class DatePickerTest : public ::testing::Test
{
protected:
    void SetUp() override { GlobalMethodes::resetModuleState(); }
    void TearDown() override
    {
        // A dialog left over from a failed test would otherwise be handed to the next test by
        // instance(). Deleting null does nothing, so the usual case needs no check.
        delete WindowDatePicker::existingInstance();
        GlobalMethodes::resetModuleState();
    }

    // Runs `inside` once the modal dialog is up; a stuck test cancels it after a while.
    static void whileShown(std::function<void(WindowDatePicker*)> inside)
    {
        // Both timers share this pointer. It becomes null when the dialog is destroyed, so the
        // late timer cannot touch a deleted dialog or cancel one opened by a later step.
        auto shown = std::make_shared<QPointer<WindowDatePicker>>();
        // A zero timer fires once an event loop runs, which here is the one inside the modal
        // dialog. That is why whileShown has to be called before the dialog is opened.
        QTimer::singleShot(0, [inside, shown] {
            WindowDatePicker* d = WindowDatePicker::existingInstance();
            ASSERT_NE(d, nullptr);
            EXPECT_TRUE(d->isVisible() && d->isModal());
            *shown = d;
            inside(d);
        });
        // Only the dialog this call was for, should it still be open.
        QTimer::singleShot(8000, [shown] {
            if (*shown)
                (*shown)->PushButton1()->click();
        });
    }

    // Puts a picker's date and time into the same text form as ValueString, so the two can be
    // compared directly.
    static QString shown(NSDatePicker* p) { return DateText{p->date(), p->time()}.text(); }
};

TEST_F(DatePickerTest, TheDialogHasItsControls)
{
    GlobalMethodes::PickedDate = q("left from before");
    WindowDatePicker* d = WindowDatePicker::instance();
    EXPECT_TRUE(GlobalMethodes::PickedDate.isEmpty()); // a new dialog empties the result
    EXPECT_EQ(WindowDatePicker::instance(), d);
    EXPECT_EQ(d->windowTitle(), q("DatePicker"));
    EXPECT_EQ(d->size(), QSize(323, 316));
    EXPECT_EQ(d->Status()->text(), q("Date"));
    EXPECT_TRUE(d->ValueString.isEmpty());
    EXPECT_EQ(d->PushButton2()->text(), q("Set Current Time"));
    EXPECT_EQ(d->CheckBoxAddToAllDates()->text(), q("Add to all available metadata dates"));
    EXPECT_FALSE(d->CheckBoxAddToAllDates()->isChecked());
    EXPECT_EQ(d->PushButton1()->text(), q("Cancel"));
    EXPECT_EQ(d->QueryButton()->text(), q("Set Date"));
    EXPECT_EQ(d->n1()->style(), NSDatePicker::Style::TextFieldAndStepper);
    EXPECT_EQ(d->n4()->style(), NSDatePicker::Style::ClockAndCalendar);
    EXPECT_TRUE(d->n1()->drawsBackground());
    EXPECT_FALSE(d->n4()->drawsBackground());
    // Without a close button, the dialog is left through its own buttons, each of which settles
    // the result.
    EXPECT_FALSE(d->windowFlags() & Qt::WindowCloseButtonHint);
    // A default button would be pressed by Return while the user is still typing in a field.
    for (QPushButton* b : {d->PushButton1(), d->PushButton2(), d->QueryButton()})
        EXPECT_FALSE(b->autoDefault() || b->isDefault());
    // QDateTimeEdit by itself starts in 1752, so the limit has to be lowered for earlier years to
    // be shown at all.
    EXPECT_EQ(d->n1()->textField()->minimumDate(), QDate(1, 1, 1));
    EXPECT_EQ(d->n4()->calendar()->minimumDate(), QDate(1, 1, 1));
}

TEST_F(DatePickerTest, SetClocksShowsTheTextInBothPickersOrChangesNothing)
{
    // "Date" is the label's initial text, so in this table it marks a text that must be refused.
    struct Case { const char* text; const char* status; };
    const Case cases[] = {
        {"2021:5:1 9:5:7", "2021:05:01 09:05:07"},
        {"2021:05:01 09:05", "2021:05:01 00:00:00"},
        {"2021:05:01 09:05:07.88", "2021:05:01 09:05:07"},
        {"999:01:02 03:04:05", "0999:01:02 03:04:05"},
        {"2021:05", "Date"},
        {"2021-05-01 09:05:07", "Date"},
        {" 2021:05:01 09:05:07", "Date"},
    };
    for (const Case& c : cases) {
        WindowDatePicker* d = WindowDatePicker::instance();
        d->SetClocks(q(c.text));
        EXPECT_EQ(d->Status()->text(), q(c.status)) << c.text;
        if (q(c.status) != q("Date")) {
            EXPECT_EQ(d->ValueString, q(c.status));
            EXPECT_EQ(shown(d->n1()), q(c.status));
            EXPECT_EQ(shown(d->n4()), q(c.status));
            EXPECT_EQ(d->n4()->calendar()->selectedDate(), d->n1()->date());
        } else {
            EXPECT_TRUE(d->ValueString.isEmpty());
        }
        // Each case needs a new dialog. In a reused one, a refused text would leave the previous
        // case's status and value standing, and the checks for "Date" and an empty value would
        // fail.
        delete d;
    }

    WindowDatePicker* d = WindowDatePicker::instance();
    // An empty text means the current time. The clock may tick during the call, so the value is
    // held between two readings. The texts have fixed widths and run from year to second, so
    // comparing them as strings orders them by time.
    const QString before = DateText::now().text();
    d->SetClocks(QString());
    const QString after = DateText::now().text();
    EXPECT_TRUE(d->ValueString >= before && d->ValueString <= after) << d->ValueString.toStdString();
}

TEST_F(DatePickerTest, EitherPickerChangedByTheUserMovesTheOther)
{
    // The steps build on each other: the day goes to 2 May, the year to 2022, then the hour to 10.
    // After each one the value and the other picker must have followed, with the untouched parts
    // unchanged.
    WindowDatePicker* d = WindowDatePicker::instance();
    d->show();
    d->SetClocks(q("2021:05:01 09:05:07"));

    // The calendar: the next day.
    d->n4()->calendar()->setFocus();
    // The days are drawn by an item view inside the calendar, and that view is what handles the
    // arrow keys.
    QWidget* days = d->n4()->calendar()->findChild<QAbstractItemView*>();
    ASSERT_NE(days, nullptr);
    QTest::keyClick(days, Qt::Key_Right);
    EXPECT_EQ(d->ValueString, q("2021:05:02 09:05:07"));
    EXPECT_EQ(shown(d->n1()), q("2021:05:02 09:05:07"));
    EXPECT_EQ(d->Status()->text(), q("2021:05:02 09:05:07"));

    // The text field: its year stepped up (the first section).
    QDateTimeEdit* field = d->n1()->textField();
    field->setFocus();
    // The arrow keys step the current section, so it is chosen explicitly rather than left to
    // wherever the cursor stands.
    field->setCurrentSection(QDateTimeEdit::YearSection);
    QTest::keyClick(field, Qt::Key_Up);
    EXPECT_EQ(d->ValueString, q("2022:05:02 09:05:07"));
    EXPECT_EQ(d->n4()->calendar()->selectedDate(), QDate(2022, 5, 2));
    EXPECT_EQ(shown(d->n4()), q("2022:05:02 09:05:07"));

    // The clock beside the calendar.
    QTimeEdit* clock = d->n4()->clock();
    clock->setFocus();
    clock->setCurrentSection(QDateTimeEdit::HourSection);
    QTest::keyClick(clock, Qt::Key_Up);
    EXPECT_EQ(d->ValueString, q("2022:05:02 10:05:07"));
    EXPECT_EQ(shown(d->n1()), q("2022:05:02 10:05:07"));

    // "Set Current Time" shows now in both.
    const QString before = DateText::now().text();
    d->PushButton2()->click();
    EXPECT_GE(d->ValueString, before);
    EXPECT_EQ(shown(d->n1()), d->ValueString);
    EXPECT_EQ(shown(d->n4()), d->ValueString);
}

TEST_F(DatePickerTest, SetDateAndCancelLeaveTheResultsForTheOpener)
{
    // "Set Date" at once hands back the start value in its normal form.
    whileShown([](WindowDatePicker* d) {
        d->CheckBoxAddToAllDates()->setChecked(true);
        d->QueryButton()->click();
    });
    // By the time this returns, the queued step has run and the dialog is gone. The unpadded start
    // text comes back padded although no picker was touched.
    auto pick = WindowDatePicker::pick(q("2021:5:1 9:5:7"));
    ASSERT_TRUE(pick.has_value());
    EXPECT_EQ(pick->date, q("2021:05:01 09:05:07"));
    EXPECT_TRUE(pick->addToAllDates);
    EXPECT_EQ(GlobalMethodes::PickedDate, q("2021:05:01 09:05:07"));
    EXPECT_TRUE(GlobalMethodes::AddToAllDates);
    EXPECT_EQ(WindowDatePicker::existingInstance(), nullptr);

    // "Cancel" empties the date and keeps the earlier check box answer.
    whileShown([](WindowDatePicker* d) {
        // The box is changed before cancelling to show that its state is dropped: AddToAllDates
        // stays true from the pick before.
        d->CheckBoxAddToAllDates()->setChecked(false);
        d->PushButton1()->click();
    });
    EXPECT_FALSE(WindowDatePicker::pick(q("2020:01:01 00:00:00")).has_value());
    EXPECT_TRUE(GlobalMethodes::PickedDate.isEmpty());
    EXPECT_TRUE(GlobalMethodes::AddToAllDates);

    // Without a start value, "Set Date" hands back the date the pickers show (now).
    const QString before = DateText::now().text();
    whileShown([](WindowDatePicker* d) { d->QueryButton()->click(); });
    pick = WindowDatePicker::pick();
    ASSERT_TRUE(pick.has_value());
    EXPECT_GE(pick->date, before);
    EXPECT_LE(pick->date, DateText::now().text());
    EXPECT_FALSE(GlobalMethodes::AddToAllDates); // the box was unticked

    // A start value that is no date: still the date shown.
    whileShown([](WindowDatePicker* d) { d->QueryButton()->click(); });
    // Dashes are refused by the parser, so the pickers keep the time of opening and the result
    // cannot lie before the earlier reading.
    pick = WindowDatePicker::pick(q("2021-05-01"));
    ASSERT_TRUE(pick.has_value());
    EXPECT_GE(pick->date, before);

    // Years before 1000 can be picked.
    whileShown([](WindowDatePicker* d) {
        d->n1()->textField()->setFocus();
        d->n1()->textField()->setCurrentSection(QDateTimeEdit::YearSection);
        // One step down from year 2 reaches year 1, the lowest the pickers allow, with the leading
        // zeros kept in the text.
        QTest::keyClick(d->n1()->textField(), Qt::Key_Down);
        d->QueryButton()->click();
    });
    pick = WindowDatePicker::pick(q("0002:03:04 05:06:07"));
    ASSERT_TRUE(pick.has_value());
    EXPECT_EQ(pick->date, q("0001:03:04 05:06:07"));

    // Escape and Return do not close it.
    whileShown([](WindowDatePicker* d) {
        QTest::keyClick(d, Qt::Key_Escape);
        QTest::keyClick(d, Qt::Key_Return);
        EXPECT_EQ(WindowDatePicker::existingInstance(), d);
        EXPECT_TRUE(d->isVisible());
        // The dialog still has to be closed, or the pick below would not return. That it then
        // yields a value shows that neither key had cancelled it.
        d->QueryButton()->click();
    });
    EXPECT_TRUE(WindowDatePicker::pick(q("2000:01:01 00:00:00")).has_value());
}

TEST_F(DatePickerTest, TheMainWindowsDateFieldTakesAPickAndKeepsItsTextOnCancel)
{
    MainWindowServices::reset();
    Window1 main;
    main.TextFieldChangeToDate()->setText(q("2020:01:02 03:04:05"));
    whileShown([](WindowDatePicker* d) { d->PushButton1()->click(); });
    // The click returns only after the queued Cancel has closed the dialog, so the field can be
    // read straight away.
    main.PushButton5()->click();
    EXPECT_EQ(main.TextFieldChangeToDate()->text(), q("2020:01:02 03:04:05"));

    whileShown([](WindowDatePicker* d) {
        // This replaces the value the dialog opened with, so the new field text can only have come
        // through the pick.
        d->SetClocks(q("1999:12:31 23:59:59"));
        d->QueryButton()->click();
    });
    main.PushButton5()->click();
    EXPECT_EQ(main.TextFieldChangeToDate()->text(), q("1999:12:31 23:59:59"));
    MainWindowServices::reset();
}

TEST_F(DatePickerTest, TheAddTagDialogsClockFillsItsValueAndCancelKeepsIt)
{
    // These services are shared between tests, so the dialog starts from their reset state.
    UserSetsServices::reset();
    QWidget opener;
    WindowAddData* dialog = WindowAddData::instance(&opener);
    dialog->TextFieldValue()->setText(q("kept"));
    whileShown([](WindowDatePicker* d) { d->PushButton1()->click(); });
    // The clock's handler is called directly and blocks like a click would, until the queued step
    // has closed the picker.
    dialog->CanvasMainClock_MouseUp();
    EXPECT_EQ(dialog->TextFieldValue()->text(), q("kept"));

    whileShown([](WindowDatePicker* d) {
        // A year below 1000 has to reach the field with its leading zero.
        d->SetClocks(q("0999:01:02 03:04:05"));
        d->QueryButton()->click();
    });
    dialog->CanvasMainClock_MouseUp();
    EXPECT_EQ(dialog->TextFieldValue()->text(), q("0999:01:02 03:04:05"));
    delete dialog;
}

} // namespace
