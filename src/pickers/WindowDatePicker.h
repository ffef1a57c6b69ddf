#pragma once

#include <QDialog>
#include <QString>

#include <optional>

class NSDatePicker;
class QCheckBox;
class QLabel;
class QPushButton;

template <typename Window>
class SoleWindow;

// "DatePicker": one date and time, shown in two pickers kept in step, handed back through
// GlobalMethodes::PickedDate (empty when nothing was chosen) and GlobalMethodes::AddToAllDates.
// One shared instance; "Set Date" and "Cancel" end it, and the next use of the accessor makes a
// new one, which empties PickedDate.
class WindowDatePicker : public QDialog
{
    Q_OBJECT
    friend class SoleWindow<WindowDatePicker>;

public:
    static WindowDatePicker* instance();
    static WindowDatePicker* existingInstance();
    ~WindowDatePicker() override;

    // What an opener gets back.
    struct Pick
    {
        QString date; // "YYYY:MM:DD HH:MM:SS"
        bool addToAllDates = false;
    };
    // The whole opening: a new dialog, SetClocks(start) when a start value is given, shown
    // modally; the date chosen with "Set Date", or nothing after "Cancel". Openers use this and
    // leave their field alone when nothing comes back.
    static std::optional<Pick> pick(const std::optional<QString>& start = std::nullopt);
    // The same from a window: the dialog stands over it and takes its appearance.
    static std::optional<Pick> pick(QWidget* opener, const std::optional<QString>& start = std::nullopt);

    // Shows a date text in both pickers and the status line; a text that is no date changes
    // nothing, an empty text shows now.
    void SetClocks(const QString& text);
    QString ValueString;

    // Controls, named as the rest of the application knows them.
    NSDatePicker* n1() const { return m_n1; }
    NSDatePicker* n4() const { return m_n4; }
    QWidget* CocoaControlMBS1() const { return m_host1; }
    QWidget* CocoaControlMBS5() const { return m_host5; }
    QPushButton* PushButton2() const { return m_pushButton2; }
    QLabel* Status() const { return m_status; }
    QCheckBox* CheckBoxAddToAllDates() const { return m_checkBox; }
    QPushButton* PushButton1() const { return m_pushButton1; }
    QPushButton* QueryButton() const { return m_queryButton; }

    // Handlers.
    void Event_Open();
    void MyNSDatePickerMBS_Event_Action(NSDatePicker* picker);
    void PushButton2_Action();
    void QueryButton_Action();
    void PushButton1_Action();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    explicit WindowDatePicker(QWidget* parent = nullptr);
    void showDate(const QDate& date, const QTime& time);

    QWidget* m_host1 = nullptr;
    QWidget* m_host5 = nullptr;
    NSDatePicker* m_n1 = nullptr;
    NSDatePicker* m_n4 = nullptr;
    QPushButton* m_pushButton2 = nullptr;
    QLabel* m_status = nullptr;
    QCheckBox* m_checkBox = nullptr;
    QPushButton* m_pushButton1 = nullptr;
    QPushButton* m_queryButton = nullptr;
    bool m_answered = false;
};
