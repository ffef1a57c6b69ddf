/*
 * A timer advances m_step around twelve positions every 80 ms, about one turn a second, and each
 * step repaints the wheel. Showing and hiding start and stop the timer, and m_step survives in
 * between.
 */
#include "platform/ProgressWheel.h"

#include <QPainter>
#include <cmath>

ProgressWheel::ProgressWheel(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(QStringLiteral("Progress wheel"));
    m_timer.setInterval(80);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % 12;
        update();
    });
}

void ProgressWheel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height());
    const double outer = side / 2.0 - 2.0;
    const double inner = outer * 0.45;
    p.translate(width() / 2.0, height() / 2.0);
    QColor spoke = palette().color(QPalette::WindowText);
    for (int i = 0; i < 12; ++i) {
        // The spoke at the current step is darkest; the ones behind it fade.
        const int age = (m_step - i + 12) % 12;
        // With m_step 3, spoke 3 is opaque, spoke 2 has alpha 0.92 and spoke 4, at age 11, 0.15;
        // dividing by 13 keeps the oldest one above zero.
        spoke.setAlphaF(1.0 - age / 13.0);
        p.setPen(QPen(spoke, std::max(2.0, side / 14.0), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0, -inner), QPointF(0, -outer));
        p.rotate(30.0);
    }
}

void ProgressWheel::showEvent(QShowEvent* event)
{
    m_timer.start();
    QWidget::showEvent(event);
}

void ProgressWheel::hideEvent(QHideEvent* event)
{
    m_timer.stop();
    QWidget::hideEvent(event);
}
