/*
 * Fills its whole area with one opaque colour chosen by the material number, 2 for dark and
 * anything else for light, and lets mouse events pass through.
 */
#include "main_window/VibrancyBackdrop.h"

#include <QPainter>

VibrancyBackdrop::VibrancyBackdrop(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void VibrancyBackdrop::setMaterial(int material)
{
    m_material = material;
    update();
}

QColor VibrancyBackdrop::materialColour(int material)
{
    return material == 2 ? QColor(0x2B, 0x2B, 0x2E) : QColor(0xE6, 0xE6, 0xE8);
}

void VibrancyBackdrop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), materialColour(m_material));
}
