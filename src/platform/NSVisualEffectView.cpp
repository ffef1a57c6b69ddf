/*
 * Paints a flat colour over the view's area, chosen by material, state and blending and optionally
 * cut to a mask. The setters store values early, but they reach the backdrop only after
 * Event_Open, which showEvent triggers and which runs the stored values through the same setters
 * again.
 */
#include "platform/NSVisualEffectView.h"

#include <QEvent>
#include <QPainter>

NSVisualEffectView::NSVisualEffectView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAutoFillBackground(false);
}

// m_open must be set before the setters run, since they touch the backdrop only when it is true;
// it also makes a second call return without another opened signal.
void NSVisualEffectView::Event_Open()
{
    if (m_open)
        return;
    m_open = true;
    setMaterial(mMaterial);
    setBlending(mBlending);
    setState(mState);
    emit opened();
}

void NSVisualEffectView::setMaterial(int material)
{
    mMaterial = material;
    if (m_open)
        update();
}

int NSVisualEffectView::blending() const
{
    return m_open ? m_backdropBlending : 0;
}

void NSVisualEffectView::setBlending(int blending)
{
    if (m_open) {
        m_backdropBlending = blending;
        // Within the window the backdrop lets the window's own background show through.
        setAttribute(Qt::WA_TranslucentBackground, blending == WithinWindow);
        update();
    }
    mBlending = blending;
}

void NSVisualEffectView::setState(int state)
{
    // update() only schedules a paint, so the state stored after it is still in time.
    if (m_open)
        update();
    mState = state;
}

void NSVisualEffectView::setMaskImage(const QImage& mask)
{
    if (m_open) {
        m_mask = mask;
        update();
    }
}

bool NSVisualEffectView::available()
{
    return true;
}

void NSVisualEffectView::fillWindow()
{
    QWidget* w = window();
    // A view that is itself the window has nothing to fill.
    if (!w || w == this)
        return;
    m_fillsWindow = true;
    setGeometry(0, 0, w->width(), w->height());
    w->installEventFilter(this);
    show();
}

QColor NSVisualEffectView::backdropColour(int material)
{
    return material == DarkMaterial ? QColor(0x32, 0x32, 0x34) : QColor(0xE4, 0xE4, 0xE6);
}

void NSVisualEffectView::paintEvent(QPaintEvent*)
{
    if (!m_open)
        return;
    QPainter p(this);
    QColor colour = backdropColour(mMaterial);
    // A factor below 100 lightens, so an inactive dark backdrop gets slightly brighter (52 to
    // about 58) while a light one gets slightly darker (230 to about 223).
    if (mState == Inactive || (mState == FollowsWindowActiveState && !isActiveWindow()))
        colour = colour.darker(mMaterial == DarkMaterial ? 90 : 103);
    if (m_backdropBlending == WithinWindow)
        colour.setAlpha(200);
    if (m_mask.isNull()) {
        p.fillRect(rect(), colour);
        return;
    }
    // The mask is applied in a separate image because DestinationIn on the widget would also erase
    // what lies beneath. It multiplies the colour's alpha by the mask's, with the mask stretched
    // to the view.
    QImage layer(size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(colour);
    QPainter lp(&layer);
    lp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    lp.drawImage(rect(), m_mask);
    lp.end();
    p.drawImage(0, 0, layer);
}

void NSVisualEffectView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Event_Open();
}

bool NSVisualEffectView::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed; the window still handles its own resize.
    if (m_fillsWindow && watched == window() && event->type() == QEvent::Resize)
        setGeometry(0, 0, window()->width(), window()->height());
    return QWidget::eventFilter(watched, event);
}
