/*
 * Runs a modal dialog that lets the user choose one date and time and gives the result to its
 * caller through two globals. pick() fetches the shared dialog, optionally loads a start value and
 * blocks in exec(). Meanwhile a change in either picker, a start value or "Set Current Time" goes
 * through showDate(), which keeps both pickers, ValueString and the status line equal. The two
 * answer buttons write or clear GlobalMethodes::PickedDate, set m_answered and only then close.
 * pick() reads the globals afterwards, and an empty PickedDate means nothing was chosen.
 */
#include "pickers/WindowDatePicker.h"

#include "app/GlobalMethodes.h"
#include "app/SoleWindow.h"
#include "pickers/DateText.h"
#include "platform/NSDatePicker.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QTimeEdit>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

SoleWindow<WindowDatePicker> s_window;

} // namespace

WindowDatePicker* WindowDatePicker::instance()
{
    return s_window.get();
}

WindowDatePicker* WindowDatePicker::existingInstance()
{
    return s_window.existing();
}

std::optional<WindowDatePicker::Pick> WindowDatePicker::pick(const std::optional<QString>& start)
{
    return pick(nullptr, start);
}

std::optional<WindowDatePicker::Pick> WindowDatePicker::pick(QWidget* opener, const std::optional<QString>& start)
{
    WindowDatePicker* dialog = instance();
    // A dialog that already has a parent keeps it. The flags are passed along because setParent()
    // with a parent alone would reset them and turn the dialog into an embedded child widget.
    if (opener && !dialog->parentWidget())
        dialog->setParent(opener->window(), dialog->windowFlags());
    // Without a start value ValueString stays empty and the status line still reads "Date",
    // although the pickers show now. An empty start text differs: SetClocks() then fills both with
    // the current time.
    if (start)
        dialog->SetClocks(*start);
    // With WA_DeleteOnClose set, exec() deletes the dialog before it returns, so `dialog` must not
    // be touched below this line. Its return code is no help either, since both buttons end in
    // close(), which counts as a rejection.
    dialog->exec();
    if (GlobalMethodes::PickedDate.isEmpty())
        return std::nullopt;
    // AddToAllDates is written only by "Set Date" and keeps its old value after "Cancel", so it is
    // read only once PickedDate is known to be filled.
    return Pick{GlobalMethodes::PickedDate, GlobalMethodes::AddToAllDates};
}

WindowDatePicker::WindowDatePicker(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("WindowDatePicker"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("DatePicker"));
    setAccessibleName(QStringLiteral("Pick a date"));
    // No close, minimise or zoom button: "Set Date" and "Cancel" are the ways out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The fixed size lets the controls use absolute positions. The right-hand ones end at x = 303,
    // for example 184 + 119 and 212 + 91, which leaves a margin of 20.
    setFixedSize(323, 316);
    setModal(true);

    m_host1 = new QWidget(this);
    m_host1->setObjectName(QStringLiteral("CocoaControlMBS1"));
    m_host1->setGeometry(19, 25, 164, 27);
    m_n1 = new NSDatePicker(NSDatePicker::Style::TextFieldAndStepper, m_host1);
    m_n1->setGeometry(0, 0, m_host1->width(), m_host1->height());
    m_n1->setDrawsBackground(true);
    m_n1->textField()->setAccessibleName(QStringLiteral("Date and time"));

    m_pushButton2 = new QPushButton(QStringLiteral("Set Current Time"), this);
    m_pushButton2->setObjectName(QStringLiteral("PushButton2"));
    m_pushButton2->setGeometry(184, 31, 119, 20);

    m_host5 = new QWidget(this);
    m_host5->setObjectName(QStringLiteral("CocoaControlMBS5"));
    m_host5->setGeometry(19, 55, 284, 163); // clear of the text field above it
    m_n4 = new NSDatePicker(NSDatePicker::Style::ClockAndCalendar, m_host5);
    m_n4->setGeometry(0, 0, m_host5->width(), m_host5->height());
    m_n4->setDrawsBackground(false);

    m_status = new QLabel(QStringLiteral("Date"), this);
    m_status->setObjectName(QStringLiteral("Status"));
    m_status->setAccessibleName(QStringLiteral("Chosen date"));
    m_status->setGeometry(20, 221, 283, 20);

    m_checkBox = new QCheckBox(QStringLiteral("Add to all available metadata dates"), this);
    m_checkBox->setObjectName(QStringLiteral("CheckBoxAddToAllDates"));
    m_checkBox->setGeometry(19, 246, 242, 20);

    m_pushButton1 = new QPushButton(QStringLiteral("Cancel"), this);
    m_pushButton1->setObjectName(QStringLiteral("PushButton1"));
    m_pushButton1->setGeometry(120, 276, 80, 20);
    m_queryButton = new QPushButton(QStringLiteral("Set Date"), this);
    m_queryButton->setObjectName(QStringLiteral("QueryButton"));
    m_queryButton->setGeometry(212, 276, 91, 20);
    for (QPushButton* button : {m_pushButton2, m_pushButton1, m_queryButton}) {
        button->setAccessibleName(button->text());
        // Neither Return nor Escape stands for a button.
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    m_checkBox->setAccessibleName(m_checkBox->text());
    m_host1->setAccessibleName(QStringLiteral("Date and time"));
    m_host5->setAccessibleName(QStringLiteral("Calendar and clock"));
    m_n1->setAccessibleName(QStringLiteral("Date and time"));
    m_n4->setAccessibleName(QStringLiteral("Calendar and clock"));

    // Until a date is set the pickers show now, and that is what "Set Date" hands back.
    const DateText now = DateText::now();
    m_n1->setDateTime(now.date, now.time);
    m_n4->setDateTime(now.date, now.time);

    // Each call puts its second widget directly after its first, so the chain has to be built from
    // front to back.
    setTabOrder(m_n1->textField(), m_pushButton2);
    setTabOrder(m_pushButton2, m_n4->calendar());
    setTabOrder(m_n4->calendar(), m_n4->clock());
    setTabOrder(m_n4->clock(), m_checkBox);
    setTabOrder(m_checkBox, m_pushButton1);
    setTabOrder(m_pushButton1, m_queryButton);

    connect(m_n1, &NSDatePicker::action, this, [this] { MyNSDatePickerMBS_Event_Action(m_n1); });
    connect(m_n4, &NSDatePicker::action, this, [this] { MyNSDatePickerMBS_Event_Action(m_n4); });
    connect(m_pushButton2, &QPushButton::clicked, this, &WindowDatePicker::PushButton2_Action);
    connect(m_pushButton1, &QPushButton::clicked, this, &WindowDatePicker::PushButton1_Action);
    connect(m_queryButton, &QPushButton::clicked, this, &WindowDatePicker::QueryButton_Action);
}

WindowDatePicker::~WindowDatePicker()
{
    s_window.letGo(this);
}

void WindowDatePicker::Event_Open()
{
    GlobalMethodes::PickedDate.clear();
}

// The text is built from what the first picker holds after being set, not from the arguments, so
// it matches what the user sees.
void WindowDatePicker::showDate(const QDate& date, const QTime& time)
{
    m_n1->setDateTime(date, time);
    m_n4->setDateTime(date, time);
    ValueString = DateText{m_n1->date(), m_n1->time()}.text();
    m_status->setText(ValueString);
}

// A text that cannot be parsed returns before showDate(), leaving pickers, ValueString and status
// line as they were.
void WindowDatePicker::SetClocks(const QString& text)
{
    if (text.isEmpty()) {
        const DateText now = DateText::now();
        showDate(now.date, now.time);
        return;
    }
    const std::optional<DateText> parsed = DateText::parse(text);
    if (!parsed)
        return;
    showDate(parsed->date, parsed->time);
}

void WindowDatePicker::MyNSDatePickerMBS_Event_Action(NSDatePicker* picker)
{
    // The calendar picks the day, its clock the time; the other picker follows either.
    showDate(picker->date(), picker->time());
}

void WindowDatePicker::PushButton2_Action()
{
    const DateText now = DateText::now();
    showDate(now.date, now.time);
}

void WindowDatePicker::QueryButton_Action()
{
    GlobalMethodes::AddToAllDates = m_checkBox->isChecked();
    // ValueString is empty when nothing has gone through showDate(), as when the user accepts the
    // initial time untouched; the first picker then supplies the text.
    GlobalMethodes::PickedDate = ValueString.isEmpty() ? DateText{m_n1->date(), m_n1->time()}.text() : ValueString;
    // Must be set before close(), which runs closeEvent() at once; otherwise that would clear the
    // date just stored.
    m_answered = true;
    close();
}

void WindowDatePicker::PushButton1_Action()
{
    GlobalMethodes::PickedDate.clear();
    ValueString.clear();
    m_answered = true;
    close();
}

void WindowDatePicker::keyPressEvent(QKeyEvent* event)
{
    // QDialog would reject on Escape, ending the dialog without either button. Accepting the event
    // here also stops it from travelling on to a parent.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void WindowDatePicker::closeEvent(QCloseEvent* event)
{
    // Closed some other way (the window manager): as "Cancel".
    if (!m_answered) {
        GlobalMethodes::PickedDate.clear();
        ValueString.clear();
    }
    // The shared holder is released on closing, ahead of deletion; the destructor repeats this for
    // a dialog destroyed without being closed.
    s_window.letGo(this);
    QDialog::closeEvent(event);
}
