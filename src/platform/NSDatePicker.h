#pragma once

#include <QDate>
#include <QTime>
#include <QWidget>

class QCalendarWidget;
class QDateTimeEdit;
class QTimeEdit;

// A date-and-time picker like the system's: a text field with a stepper, or a calendar with a
// clock. It holds a naive wall-clock date and time (no zone, so no hour is skipped or doubled
// by daylight saving), from 1 January of the year 1 to the end of 9999. `action` comes when the
// user changes the date, never when the program sets it.
class NSDatePicker : public QWidget
{
    Q_OBJECT
public:
    enum class Style { TextFieldAndStepper = 0, ClockAndCalendar = 1 };

    explicit NSDatePicker(Style style, QWidget* parent = nullptr);

    Style style() const { return m_style; }
    QDate date() const;
    QTime time() const;
    void setDateTime(const QDate& date, const QTime& time);

    void setDrawsBackground(bool on);
    bool drawsBackground() const { return m_drawsBackground; }

    // The parts inside, for tests and assistive tools.
    QDateTimeEdit* textField() const { return m_field; }
    QCalendarWidget* calendar() const { return m_calendar; }
    QTimeEdit* clock() const { return m_clock; }

signals:
    void action();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeParts();
    // The calendar's weekday names in a font in which each fits its column.
    void fitWeekdayNames();

    Style m_style;
    bool m_drawsBackground = true;
    QDateTimeEdit* m_field = nullptr;     // text field style
    QCalendarWidget* m_calendar = nullptr; // clock and calendar style
    QTimeEdit* m_clock = nullptr;
    QDate m_date = QDate(2001, 1, 1);
    QTime m_time = QTime(0, 0, 0);
};
