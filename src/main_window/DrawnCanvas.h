#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class QMimeData;

// A transparent canvas whose drawing, drops and mouse events are handled by its window. It takes
// drops of local files; which of them count is for the drop handler to decide.
class DrawnCanvas : public QWidget
{
    Q_OBJECT
public:
    explicit DrawnCanvas(QWidget* parent = nullptr);

    std::function<void(QPainter& painter)> onPaint;
    std::function<bool(const QStringList& files)> acceptsDrag; // may the drag land here
    std::function<void(const QStringList& files)> onDrop;       // dropped local paths, in drop order
    std::function<void(int x, int y)> onMouseMove;
    std::function<bool(int x, int y)> onMouseDown;

    // The local paths a drop carries, in drop order ("" for an item that is no local file).
    static QStringList localPaths(const QMimeData* data);

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
