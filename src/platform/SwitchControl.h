#pragma once

#include <QAbstractButton>

// A two-state switch in the small size of the settings rows, reached with Tab and toggled with
// Space like any check box; it draws its own focus mark.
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
