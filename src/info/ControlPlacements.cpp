/*
 * Keeps a group of controls in position while their parent is resized. place records each
 * control's opening rectangle and locks, and apply works out every rectangle afresh from that
 * record and the parent's growth since opening, so repeated resizes do not add up. A splitter move
 * first rewrites the stored rectangles of the four columns and then applies them all.
 */
#include "info/ControlPlacements.h"

#include <QWidget>

using namespace SingleViewLayout;

void ControlPlacements::place(QWidget* control, const QRect& rect, int locks)
{
    m_placements.insert(control, {rect, locks});
    control->setGeometry(rect);
}

// A parent smaller than at opening gives negative differences. The hash holds plain pointers, so a
// placed control must still exist whenever this runs.
void ControlPlacements::apply(QSize parentSize) const
{
    const int dw = parentSize.width() - m_openingSize.width();
    const int dh = parentSize.height() - m_openingSize.height();
    for (auto it = m_placements.cbegin(); it != m_placements.cend(); ++it)
        it.key()->setGeometry(lockedRect(it.value().base, it.value().locks, dw, dh));
}

// The control must have been placed before, as the lookup would otherwise create an entry with a
// null rectangle and no locks.
void ControlPlacements::setColumn(QWidget* control, int left, int widthNow, int dw)
{
    Placement& p = m_placements[control];
    p.base.moveLeft(left);
    // Stored for the opening width, so later resizes keep applying the locks.
    const bool stretches = (p.locks & LockLeft) && (p.locks & LockRight);
    // With both side locks, a list 700 wide in a parent 200 wider than at opening is stored as
    // 500.
    p.base.setWidth(stretches ? widthNow - dw : widthNow);
}

void ControlPlacements::keepSplitterInside(QWidget* browser, QWidget* sidebar, QWidget* splitter, QWidget* list,
                                           QSize parentSize)
{
    // Only a splitter too far right moves; the one at its opening place stays where it is.
    const Splitter s = splitterAt(splitter->x(), parentSize.width());
    if (s.left < splitter->x())
        followSplitter(s, browser, sidebar, splitter, list, parentSize);
}

void ControlPlacements::followSplitter(const Splitter& s, QWidget* browser, QWidget* sidebar,
                                       QWidget* splitter, QWidget* list, QSize parentSize)
{
    const int dw = parentSize.width() - m_openingSize.width();
    setColumn(browser, 0, s.browserWidth, dw);
    setColumn(sidebar, 0, s.browserWidth, dw);
    setColumn(splitter, s.left, SplitterWidth, dw);
    setColumn(list, s.listLeft, s.listWidth, dw);
    apply(parentSize);
}
