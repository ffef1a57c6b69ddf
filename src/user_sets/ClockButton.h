#pragma once

#include <QWidget>

// The small drawn clock that opens the date dialog: a circle with two hands at twelve and three.
// It claims the press, so the release counts wherever the pointer is then.
class ClockButton : public QWidget
{
    Q_OBJECT
public:
    explicit ClockButton(QWidget* parent = nullptr);

signals:
    void released();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_pressed = false;
};
