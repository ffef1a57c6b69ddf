/*
 * Paints a picture with a caption and turns a left click or an activating key into released().
 * Picture and current value come from callbacks asked on each paint. Choosing only emits the
 * signal; nothing here repaints for a new value, so the frame follows it at the next paint.
 */
#include "app/AppearanceTile.h"

#include "app/NamedPictures.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

AppearanceTile::AppearanceTile(int value, QString caption, std::function<QPixmap()> picture,
                               std::function<int()> currentValue, QWidget* parent)
    : QWidget(parent), m_value(value), m_caption(std::move(caption)), m_picture(std::move(picture)),
      m_currentValue(std::move(currentValue))
{
    // Reached with Tab and chosen with Space or Return, as a keyboard user expects of a choice.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(m_caption);
    setCursor(Qt::PointingHandCursor);
}

void AppearanceTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    NamedPictures::drawMapped(p, m_picture ? m_picture() : QPixmap(), QRectF(2, 2, 136, 91), QRectF(0, 0, 272, 182));
    QColor captionColour(CaptionColour);
    // Without a current-value callback the tile is never framed.
    if (m_currentValue && m_currentValue() == m_value) {
        // Half of the 3 wide pen falls on each side, so a path from y 1.5 to 47.5 paints y 0 to
        // 49.
        QPen pen{QColor(FrameColour)};
        pen.setWidthF(3);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // The pen straddles the outline; keep all of it inside the frame's 72 x 49.
        p.drawRoundedRect(QRectF(1.5, 1.5, width() - 2 - 3, 49 - 3), 5, 5);
        captionColour = QColor(SelectedCaptionColour);
    }
    if (hasFocus()) {
        QColor ring = palette().color(QPalette::Highlight);
        ring.setAlpha(160);
        p.setPen(QPen(ring, 2.0, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(0.5, 0.5, width() - 1, 49), 6, 6);
    }
    p.setPen(captionColour);
    p.setFont(font());
    const int textWidth = p.fontMetrics().horizontalAdvance(m_caption);
    // The 64 is the text's baseline; at a width of 74, a 40 wide caption starts at x 17.
    p.drawText(QPointF(width() / 2.0 - textWidth / 2.0, 64), m_caption);
}

void AppearanceTile::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // Qt sends the release here even after the pointer leaves the tile, so the flag does not
        // stay set.
        m_pressed = true;
        event->accept();
    }
}

void AppearanceTile::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_pressed) {
        m_pressed = false;
        event->accept();
        emit released();
    }
}

void AppearanceTile::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        emit released();
        return;
    }
    // The base class ignores keys it has no use for, so the parent can handle them.
    QWidget::keyPressEvent(event);
}

void AppearanceTile::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void AppearanceTile::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}
