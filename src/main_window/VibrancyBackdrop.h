#pragma once

#include <QWidget>

// The backdrop of the main window's drop area: a flat stand-in for the desktop's translucent
// material, light (1) or dark (2).
class VibrancyBackdrop : public QWidget
{
    Q_OBJECT
public:
    explicit VibrancyBackdrop(QWidget* parent = nullptr);

    int material() const { return m_material; }
    void setMaterial(int material);

    static QColor materialColour(int material);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_material = 1;
};
