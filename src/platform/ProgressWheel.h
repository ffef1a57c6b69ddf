#pragma once

#include <QTimer>
#include <QWidget>

// An indeterminate progress wheel: twelve spokes turning while it is visible. It stops its timer
// when hidden, so a hidden wheel costs nothing.
class ProgressWheel : public QWidget
{
    Q_OBJECT
public:
    explicit ProgressWheel(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {47, 45}; }
    int step() const { return m_step; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer m_timer;
    int m_step = 0;
};
