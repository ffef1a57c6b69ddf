/*
 * Computes positions from plain numbers and rectangles; the only state is the drag origin in
 * SplitterDrag. A drag needs press first, then sends every step through splitterAt, so dragging
 * obeys the same limits as any direct placement.
 */
#include "info/SingleViewLayout.h"

#include <QtGlobal>

namespace SingleViewLayout {

double zoomForSlider(int sliderValue)
{
    return static_cast<double>(sliderValue) / 100.0;
}

Splitter splitterAt(int left, int windowWidth)
{
    Splitter s;
    // The column never gets narrower than it opened, nor pushes the list out of the window.
    const int rightmost = qMax(MinimumBrowserWidth, windowWidth - MapPaneWidth - SplitterWidth - MinimumListWidth);
    // In a window 1000 wide the rightmost edge is 394: asking for 500 gives left 394, listLeft 400
    // and a list 300 wide.
    s.left = left <= MinimumBrowserWidth - 1 ? MinimumBrowserWidth : qMin(left, rightmost);
    s.browserWidth = s.left;
    s.listLeft = s.left + SplitterWidth;
    s.listWidth = qMax(0, windowWidth - (s.left + SplitterWidth) - MapPaneWidth);
    return s;
}

void SplitterDrag::press(int splitterLeft)
{
    hit = true;
    hitX = splitterLeft;
}

bool SplitterDrag::drag(int pointerX, int windowWidth, Splitter* out)
{
    if (!hit)
        return false;
    const Splitter s = splitterAt(hitX + pointerX, windowWidth);
    // The origin is the limited position, not the requested one, because the next pointer x is
    // measured from where the splitter really stands.
    hitX = s.left;
    if (out)
        *out = s;
    return true;
}

QPoint progressWheelPosition(const QRect& list, QSize wheel)
{
    const double left = list.left() + list.width() / 2.0 - wheel.width() / 2.0;
    const double top = list.height() / 2.0 - wheel.height() / 2.0;
    return {static_cast<int>(left), static_cast<int>(top)};
}

QRect lockedRect(const QRect& rect, int locks, int dw, int dh)
{
    QRect r = rect;
    const bool left = locks & LockLeft, right = locks & LockRight;
    const bool top = locks & LockTop, bottom = locks & LockBottom;
    // With dw 50, a control locked left and right gets 50 wider, one locked right only moves 50 to
    // the right; shrinking stops at width 0.
    if (left && right)
        r.setWidth(qMax(0, r.width() + dw));
    else if (right)
        r.moveLeft(r.left() + dw);
    if (top && bottom)
        r.setHeight(qMax(0, r.height() + dh));
    else if (bottom)
        r.moveTop(r.top() + dh);
    return r;
}

} // namespace SingleViewLayout
