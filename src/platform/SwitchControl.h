#pragma once

#include <QAbstractButton>

// A two-state switch in the small size of the settings rows. Its action (clicked) runs only
// when the user toggles it; setChecked in code changes the state silently as far as the
// settings are concerned.
class SwitchControl : public QAbstractButton
{
    Q_OBJECT
public:
    explicit SwitchControl(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
};
