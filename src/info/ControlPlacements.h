#pragma once

#include "info/SingleViewLayout.h"

#include <QHash>
#include <QRect>
#include <QSize>

class QWidget;

// Where the controls of a single-view window sit as laid out for its opening size, and which
// edges each keeps its distance to; applied again whenever the window (or its content) is
// resized, and moved along with the splitter.
class ControlPlacements
{
public:
    explicit ControlPlacements(QSize openingSize) : m_openingSize(openingSize) {}

    void place(QWidget* control, const QRect& rect, int locks);
    // Every control's rectangle for a parent of `parentSize`.
    void apply(QSize parentSize) const;
    // Browser, sidebar, splitter and list follow a splitter moved to `s`; the parent is
    // `parentSize` now.
    void followSplitter(const SingleViewLayout::Splitter& s, QWidget* browser, QWidget* sidebar,
                        QWidget* splitter, QWidget* list, QSize parentSize);
    // After the parent was resized: a splitter that a narrower parent would let push the list
    // out of view is pulled back (splitterAt), the others follow it.
    void keepSplitterInside(QWidget* browser, QWidget* sidebar, QWidget* splitter, QWidget* list, QSize parentSize);

private:
    struct Placement
    {
        QRect base; // as laid out for the opening size
        int locks = 0;
    };
    void setColumn(QWidget* control, int left, int widthNow, int dw);

    QSize m_openingSize;
    QHash<QWidget*, Placement> m_placements;
};
