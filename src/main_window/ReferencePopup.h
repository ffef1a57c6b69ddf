#pragma once

#include <QComboBox>

// A narrow popup menu of a few short rows ("N (north)", "S (south)") whose shown row fits its
// small face: a slim arrow of its own instead of the style's wide arrow area, and the font
// narrowed or made smaller until every row fits, so none is cut off at the size the layout
// gives.
class ReferencePopup : public QComboBox
{
    Q_OBJECT
public:
    using QComboBox::QComboBox;

    // Where the shown row is written, and the font it is written in.
    QRect textArea() const;
    QFont faceFont() const;

    // The least width of the opened list, wider than the face so the rows show whole. The list
    // itself is made only when it first opens: most windows are closed again without opening it.
    void setListMinimumWidth(int width) { m_listMinimumWidth = width; }
    int listMinimumWidth() const { return m_listMinimumWidth; }

    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_listMinimumWidth = 0;
};
