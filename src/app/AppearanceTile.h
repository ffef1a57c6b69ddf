#pragma once

#include <QPixmap>
#include <QWidget>

#include <functional>

// One of the three picture tiles that choose the appearance. It keeps no state: every paint
// asks for the current value and frames itself when that is its own.
class AppearanceTile : public QWidget
{
    Q_OBJECT
public:
    AppearanceTile(int value, QString caption, std::function<QPixmap()> picture,
                   std::function<int()> currentValue, QWidget* parent = nullptr);

    int value() const { return m_value; }
    QString caption() const { return m_caption; }

    static constexpr QRgb FrameColour = 0x0078FF;
    static constexpr QRgb SelectedCaptionColour = 0x999999;
    static constexpr QRgb CaptionColour = 0x555555;

signals:
    // The mouse was released after a press on the tile, wherever the release happened.
    void released();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int m_value;
    QString m_caption;
    std::function<QPixmap()> m_picture;
    std::function<int()> m_currentValue;
    bool m_pressed = false;
};
