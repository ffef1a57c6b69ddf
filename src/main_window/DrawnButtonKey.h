#pragma once

#include <QAbstractButton>

// The keyboard's side of a button that a canvas draws: a see-through button lying exactly over
// the drawn one. Tab stops on it, Space or Enter presses it and assistive tools find and press it
// by its name; the mouse goes through to the canvas, which keeps handling clicks as before. It
// draws nothing but a focus ring while it has the focus.
class DrawnButtonKey : public QAbstractButton
{
    Q_OBJECT
public:
    DrawnButtonKey(const QString& name, QWidget* canvas);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
