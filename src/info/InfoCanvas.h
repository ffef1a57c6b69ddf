#pragma once

#include <QWidget>

#include <functional>

// A drawn panel whose painting belongs to its window; takes no focus.
class InfoCanvas : public QWidget
{
    Q_OBJECT
public:
    explicit InfoCanvas(QWidget* parent = nullptr);

    std::function<void(QPainter& painter)> onPaint;

protected:
    void paintEvent(QPaintEvent* event) override;
};
