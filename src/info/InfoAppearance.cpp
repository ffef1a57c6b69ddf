#include "info/InfoAppearance.h"

#include <QWidget>

namespace InfoAppearance {

QPalette lightPalette()
{
    QPalette p(QColor(0xEC, 0xEC, 0xEC), QColor(0xEC, 0xEC, 0xEC));
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(0xF5, 0xF5, 0xF5));
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::ButtonText, Qt::black);
    p.setColor(QPalette::Highlight, QColor(0x0A, 0x64, 0xD8));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::PlaceholderText, QColor(0x8E, 0x8E, 0x93));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x84));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x84));
    return p;
}

QPalette darkPalette()
{
    const QColor window(0x32, 0x32, 0x34);
    const QColor text(0xEC, 0xEC, 0xEC);
    QPalette p(QColor(0x48, 0x48, 0x4A), window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x20));
    p.setColor(QPalette::AlternateBase, QColor(0x2A, 0x2A, 0x2C));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Highlight, QColor(0x0A, 0x84, 0xFF));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, window);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, QColor(0x98, 0x98, 0x9D));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x98, 0x98, 0x9D));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x98, 0x98, 0x9D));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    return p;
}

void apply(QWidget* window, int appearanceMode)
{
    if (appearanceMode == 1)
        window->setPalette(darkPalette());
    else if (appearanceMode == 0)
        window->setPalette(lightPalette());
}

bool showsDark(const QWidget* window, int appearanceMode)
{
    return appearanceMode == 1 || window->palette().color(QPalette::Window).lightness() < 128;
}

} // namespace InfoAppearance
