#pragma once

#include "user_sets/TagChoices.h"

#include <QDialog>
#include <QList>

class ClockButton;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolButton;

// The add-tag dialog: one tag of one group with its value, added under the group's title row
// of the user-metadata set. Shown over the user-metadata window, which it keeps from changing
// while it is open. Every opening starts from EXIF and its first tag.
class WindowAddData : public QDialog
{
    Q_OBJECT
public:
    static WindowAddData* instance(QWidget* opener);
    static WindowAddData* existing();

    QList<QRadioButton*> radioButtons() const { return m_radios; }
    QComboBox* ComboBoxData() const { return m_comboData; }
    QLineEdit* TextFieldValue() const { return m_value; }
    QToolButton* PopupMenu1() const { return m_popup; }
    ClockButton* CanvasMainClock() const { return m_clock; }
    QPushButton* PushButton1() const { return m_add; }
    QPushButton* PushButton2() const { return m_cancelButton; }

    // The chosen group's catalogue entries, read-only ones included.
    const QList<TagCatalogueEntry>& lines() const { return *m_lines; }
    // The allowed values the popup holds, in order.
    QStringList popupValues() const;
    // The group of the selected radio button.
    QString selectedGroup() const;

    void Initiate(const QString& key);
    void ComboBoxData_KeyUp();
    void ComboBoxData_Change(const QString& text);
    void PopupMenu1_Change(const QString& value);
    void CanvasMainClock_MouseUp();
    void PushButton1_Action(); // "Add"
    void PushButton2_Action(); // "Cancel"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    explicit WindowAddData(QWidget* opener);
    // The row tag of the combo box's selected entry; empty when none is selected.
    QString selectedRowTag() const;
    void fillCombo(const QList<TagChoices::Choice>& choices);
    void placeButtons();

    const QList<TagCatalogueEntry>* m_lines;
    QWidget* m_content = nullptr;
    QList<QRadioButton*> m_radios;
    QComboBox* m_comboData = nullptr;
    QLineEdit* m_value = nullptr;
    QToolButton* m_popup = nullptr;
    QMenu* m_popupMenu = nullptr;
    ClockButton* m_clock = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_cancelButton = nullptr;
    bool m_closed = false; // closed, waiting to be deleted: the next opening makes a new one
};
