#pragma once

#include <QWidget>

#include <functional>

class QPainter;

// A transparent drawn panel whose painting and mouse presses and drags are the window's
// handlers.
class SingleViewCanvas : public QWidget
{
    Q_OBJECT
public:
    explicit SingleViewCanvas(const QString& name, QWidget* parent = nullptr);

    std::function<void(QPainter& painter)> onPaint;
    std::function<bool(int x, int y)> onMouseDown; // true: the drags that follow are wanted
    std::function<void(int x, int y)> onMouseDrag;
    std::function<void(int x, int y)> onMouseUp; // after a press that wanted its drags

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_dragging = false;
};
