#pragma once

#include "info/ControlPlacements.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

#include <functional>

class QLabel;
class QWidget;

// The window code both editor windows share: their controls keep the edges they are locked to
// as the content area is resized, the progress wheel stays centred over the list (at every
// step of a resize and whenever the window asks), the window's own step follows each resize
// (the single-view editor keeps its splitter inside the window there), and the pane of the
// file shown tells its name, size and picture.
class EditorWindowFrame : public QObject
{
public:
    EditorWindowFrame(QWidget* content, QSize openingSize);

    void place(QWidget* control, const QRect& rect, int locks);
    ControlPlacements& placements() { return m_placements; }
    // Every control where its locks put it for the content's size now.
    void applyLocks();

    void setWheel(QWidget* wheel, QWidget* list);
    // Horizontally and vertically centred on the list.
    void centreWheel() const;

    void setAfterResize(std::function<void()> step) { m_afterResize = std::move(step); }

    void setFilePane(QLabel* name, QLabel* size, QWidget* pictureCanvas);
    // The pane shows `path`: its name and size, and its picture, read off the GUI thread anew
    // only when the file changes. An empty path (no file shown) leaves the pane as it is.
    // Returns whether the file changed.
    bool showFile(const QString& path);
    const QImage& picture() const { return m_picture; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_content;
    ControlPlacements m_placements;
    QPointer<QWidget> m_wheel;
    QPointer<QWidget> m_list;
    std::function<void()> m_afterResize;
    QPointer<QLabel> m_name;
    QPointer<QLabel> m_size;
    QPointer<QWidget> m_pictureCanvas;
    QString m_file;
    QImage m_picture;
};
