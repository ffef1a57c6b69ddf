#pragma once

#include <QComboBox>

// A narrow popup menu that shortens the shown row with an ellipsis instead of cutting it off.
class ReferencePopup : public QComboBox
{
    Q_OBJECT
public:
    using QComboBox::QComboBox;

protected:
    void paintEvent(QPaintEvent* event) override;
};
