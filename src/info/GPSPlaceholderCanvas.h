#pragma once

#include <QWidget>

class QPainter;

// The grey crossed frame that stands where the map would be when a file has no position.
class GPSPlaceholderCanvas : public QWidget
{
    Q_OBJECT
public:
    explicit GPSPlaceholderCanvas(QWidget* parent = nullptr);

    static QColor colour(); // ACAFAF
    static void paintPlaceholder(QPainter& painter, int width, int height);

protected:
    void paintEvent(QPaintEvent* event) override;
    void Canvas3_Paint(QPainter& painter);
};
