/*
 * Keeps one date and time in two members and mirrors it in either a single text field or a
 * calendar with a clock, whichever the constructor builds. A user's edit runs through the
 * connected lambdas into the members and then out as a signal; setDateTime goes the other way with
 * the editors' own signals blocked. No layout is involved: placeParts positions the editors at
 * construction and at each resize.
 */
#include "platform/NSDatePicker.h"

#include "platform/FittingFont.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QStyle>
#include <QTextCharFormat>
#include <QSignalBlocker>
#include <QTimeEdit>

#include <algorithm>

namespace {

const QDate Earliest(1, 1, 1);
const QDate Latest(9999, 12, 31);

// Tab moves on to the next control, as from every other field of a window; the arrows and a
// click choose the part of the date to change.
template <typename Edit>
class TabLeaving : public Edit
{
public:
    using Edit::Edit;

protected:
    // Calling QWidget's version directly skips the one in the date-time edit, which would step
    // through the sections (year, month, day and so on) before letting the focus go.
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};

} // namespace

NSDatePicker::NSDatePicker(Style style, QWidget* parent)
    : QWidget(parent)
    , m_style(style)
{
    if (style == Style::TextFieldAndStepper) {
        m_field = new TabLeaving<QDateTimeEdit>(this);
        m_field->setObjectName(QStringLiteral("dateField"));
        m_field->setAccessibleName(QStringLiteral("Date and time"));
        // UTC is only the carrier of a plain wall-clock value here: it has no gaps.
        m_field->setTimeSpec(Qt::UTC);
        m_field->setDateRange(Earliest, Latest);
        m_field->setDisplayFormat(QStringLiteral("yyyy:MM:dd HH:mm:ss"));
        m_field->setCalendarPopup(false);
        m_field->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        // Both members are stored before the signal goes out, so a listener that calls date() or
        // time() already reads the new value.
        connect(m_field, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& value) {
            m_date = value.date();
            m_time = value.time();
            emit action();
        });
    } else {
        m_calendar = new QCalendarWidget(this);
        m_calendar->setObjectName(QStringLiteral("calendar"));
        m_calendar->setAccessibleName(QStringLiteral("Calendar"));
        m_calendar->setDateRange(Earliest, Latest);
        m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        m_calendar->setGridVisible(false);
        m_clock = new TabLeaving<QTimeEdit>(this);
        m_clock->setObjectName(QStringLiteral("clock"));
        m_clock->setAccessibleName(QStringLiteral("Time"));
        m_clock->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        m_clock->setTimeSpec(Qt::UTC);
        connect(m_calendar, &QCalendarWidget::selectionChanged, this, [this] {
            m_date = m_calendar->selectedDate();
            emit action();
        });
        connect(m_clock, &QTimeEdit::timeChanged, this, [this](const QTime& value) {
            m_time = value;
            emit action();
        });
    }
    // Brings the freshly made editors in line with the members' defaults; without it the calendar
    // would start on today's date.
    setDateTime(m_date, m_time);
    placeParts();
}

QDate NSDatePicker::date() const
{
    return m_date;
}

QTime NSDatePicker::time() const
{
    return m_time;
}

void NSDatePicker::setDateTime(const QDate& date, const QTime& time)
{
    // One invalid half rejects the whole pair, and the old value stays.
    if (!date.isValid() || !time.isValid())
        return;
    // A date outside the range moves to the nearer end, so 1 January 10000 becomes 31 December
    // 9999; the time is kept.
    m_date = std::clamp(date, Earliest, Latest);
    // Drops the milliseconds, which the editors don't display: 10:20:30.750 is kept as 10:20:30.
    m_time = QTime(time.hour(), time.minute(), time.second());
    if (m_field) {
        const QSignalBlocker blocker(m_field);
        m_field->setDateTime(QDateTime(m_date, m_time, Qt::UTC));
    }
    if (m_calendar) {
        const QSignalBlocker blocker(m_calendar);
        m_calendar->setSelectedDate(m_date);
        // Shows the month of the date even if the user had paged to another one while the
        // selection stayed the same.
        m_calendar->setCurrentPage(m_date.year(), m_date.month());
    }
    if (m_clock) {
        const QSignalBlocker blocker(m_clock);
        m_clock->setTime(m_time);
    }
}

void NSDatePicker::setDrawsBackground(bool on)
{
    m_drawsBackground = on;
    setAutoFillBackground(on);
    update();
}

void NSDatePicker::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeParts();
}

void NSDatePicker::placeParts()
{
    if (m_field) {
        m_field->setGeometry(rect());
        return;
    }
    // The calendar on the left, the clock beside it, as the system draws them.
    const int clockWidth = 84;
    const int gap = 8;
    // At a width of 300 the calendar gets 300 - 84 - 8 = 208 and the clock starts at 216. The qMax
    // keeps a narrow picker from asking for a negative width.
    m_calendar->setGeometry(0, 0, qMax(0, width() - clockWidth - gap), height());
    const int clockHeight = m_clock->sizeHint().height();
    m_clock->setGeometry(width() - clockWidth, (height() - clockHeight) / 2, clockWidth, clockHeight);
    // Has to follow the calendar's setGeometry, because the room for the names is worked out from
    // its new width.
    fitWeekdayNames();
}

void NSDatePicker::fitWeekdayNames()
{
    // Seven columns share the calendar's width; each name keeps the cell's text margins.
    const int margins = 2 * (m_calendar->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_calendar) + 1);
    // A calendar 208 wide gives (208 - 2) / 7 = 29 for each column, from which the margins still
    // come off.
    const int room = (m_calendar->width() - 2) / 7 - margins;
    QStringList names;
    for (int day = 1; day <= 7; ++day)
        names << m_calendar->locale().dayName(day, QLocale::ShortFormat);
    const QFont fitted = FittingFont::fitting(m_calendar->font(), names, room);
    // Starts from the present format so that only size and stretch change; one format serves all
    // seven names, hence one font that suits them all.
    QTextCharFormat header = m_calendar->headerTextFormat();
    header.setFontPointSize(fitted.pointSizeF());
    header.setFontStretch(fitted.stretch());
    m_calendar->setHeaderTextFormat(header);
}
