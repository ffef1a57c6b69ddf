#pragma once

#include <QWidget>

// The application's 128-pixel update icon drawn at 64 x 64 in the top-left corner; nothing when
// there is no icon.
class UpdateIconCanvas : public QWidget
{
    Q_OBJECT
public:
    explicit UpdateIconCanvas(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
