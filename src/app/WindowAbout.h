#pragma once

#include <QWidget>

class QLabel;

// The about box: application picture, product name, version and maker. One at most; closing
// it destroys it and the next use builds a new one.
class WindowAbout : public QWidget
{
    Q_OBJECT
public:
    static WindowAbout* instance();
    static WindowAbout* existing();

    QWidget* Canvas1() const { return m_canvas1; }
    QLabel* Label1() const { return m_label1; }
    QLabel* Label2() const { return m_label2; }
    QLabel* Label3() const { return m_label3; }

    void Label2_Opening();

private:
    WindowAbout();
    QWidget* m_canvas1 = nullptr;
    QLabel* m_label1 = nullptr;
    QLabel* m_label2 = nullptr;
    QLabel* m_label3 = nullptr;
};
