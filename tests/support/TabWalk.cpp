/*
 * Presses Tab or Shift+Tab through a window as a keyboard user would and reports where the focus
 * gets stuck, vanishes or misses a control. A walk records each stop until the focus is back at
 * its origin or the limit is reached; the checks then read that record and turn it into lines of
 * text. The two-way check runs a separate walk for each direction and labels what it finds.
 */
#include "support/TabWalk.h"

#include <QApplication>
#include <QTest>

namespace TabWalk {

namespace {

// Counts the controls Tab should stop on. One with a focus proxy is left out because the focus
// goes to its proxy, and child dialogs are left out because they are windows of their own.
int focusableCount(QWidget* window)
{
    int n = 0;
    const QList<QWidget*> children = window->findChildren<QWidget*>();
    for (const QWidget* w : children) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window) && w->isEnabled() && !w->focusProxy() &&
            w->window() == window)
            ++n;
    }
    return n;
}

// The application has no focus widget while its windows are inactive, so the window's own
// remembered focus widget stands in.
QWidget* focused(QWidget* window)
{
    QWidget* w = QApplication::focusWidget();
    return w && w->window() == window ? w : window->focusWidget();
}

} // namespace

QString nameOf(const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("(nothing)");
    const QString accessible = widget->accessibleName();
    const QString object = widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                          : widget->objectName();
    return accessible.isEmpty() ? object : QStringLiteral("\"%1\" (%2)").arg(accessible, object);
}

bool canBeSeen(const QWidget* widget)
{
    if (!widget || !widget->isVisible())
        return false;
    // What the window shows of the control: its rectangle clipped by every parent's.
    QRect shown = widget->rect();
    const QWidget* w = widget;
    // Each step moves the rectangle into the parent's coordinates before clipping. A control 100
    // wide at x 90 in a parent 120 wide keeps 30; one scrolled fully out ends empty.
    while (!w->isWindow()) {
        shown.translate(w->pos());
        w = w->parentWidget();
        shown &= w->rect();
    }
    return !shown.isEmpty();
}

Walk walk(QWidget* start, Direction direction, int limit)
{
    Walk result;
    QWidget* window = start->window();
    if (!window->isVisible())
        window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    (void)QTest::qWaitForWindowActive(window, 2000);
    start->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // The origin is whatever really took the focus, which may be a proxy of `start`, so the return
    // is judged against that.
    QWidget* origin = focused(window);
    if (!origin)
        return result;
    result.stops = focusableCount(window);
    // Room for about three rounds, so a trap cannot loop forever: 10 stops allow 33 presses.
    if (limit <= 0)
        limit = 3 * result.stops + 3;
    result.origin = origin;
    const Qt::KeyboardModifiers modifiers = direction == Direction::Forward ? Qt::NoModifier : Qt::ShiftModifier;
    // Qt reports Shift+Tab as Key_Backtab with Shift held, so both are sent.
    const Qt::Key key = direction == Direction::Forward ? Qt::Key_Tab : Qt::Key_Backtab;
    bool left = false;
    for (int i = 0; i < limit; ++i) {
        QWidget* target = focused(window);
        if (!target)
            break;
        QTest::keyClick(target, key, modifiers);
        QCoreApplication::processEvents();
        QWidget* now = focused(window);
        // A lost focus is recorded as null, and the next turn ends the walk.
        result.visited.append(now);
        // From A, with B and C following, the stops are B, C, A: `left` turns true at B and the
        // third press counts as the return. Stuck on A, it stays false and the limit ends the
        // walk.
        left = left || now != origin;
        // With one control to stop on, Tab rightly stays where it is.
        if (now == origin && (left || result.stops <= 1)) {
            result.cameBack = true;
            break;
        }
    }
    return result;
}

QWidget* firstStop(QWidget* window)
{
    if (!window->isVisible())
        window->show();
    // The focus chain is a ring, so meeting the window again means everything has been looked at.
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window) && w->isEnabled() && !w->focusProxy())
            return w;
    }
    return nullptr;
}

QStringList names(const Walk& walk)
{
    QStringList list;
    for (const QPointer<QWidget>& w : walk.visited)
        list << nameOf(w);
    return list;
}

QStringList problems(const Walk& walk, const QList<QWidget*>& mustReach)
{
    QStringList found;
    // The route with repeats folded, so a trap reads as where it holds the focus.
    QStringList route;
    QString last;
    int times = 0;
    for (const QString& name : names(walk)) {
        if (!route.isEmpty() && name == last) {
            // Three stops in a row on Save read "Save x3".
            route.last() = name + QStringLiteral(" x%1").arg(++times);
            continue;
        }
        last = name;
        times = 1;
        route << name;
    }
    if (!walk.cameBack)
        found << QStringLiteral("the focus never came back to where it started");
    // Starting from the origin lets the very first press be caught when it moves nothing.
    QWidget* previous = walk.origin;
    for (const QPointer<QWidget>& w : walk.visited) {
        if (!w) {
            found << QStringLiteral("a key left no control with the focus");
            continue;
        }
        if (w == previous && walk.stops > 1)
            found << QStringLiteral("Tab left the focus on ") + nameOf(w);
        if (!canBeSeen(w))
            found << QStringLiteral("the focus stopped on a control that cannot be seen: ") + nameOf(w);
        previous = w;
    }
    for (QWidget* wanted : mustReach) {
        bool reached = false;
        // Focus on a child counts too, so a compound control is reached through its inner field.
        for (const QPointer<QWidget>& w : walk.visited)
            reached = reached || (w && (w == wanted || wanted->isAncestorOf(w)));
        if (!reached)
            found << QStringLiteral("never reached ") + nameOf(wanted);
    }
    // A trap gives the same message at every press; it is told once, with the route added last.
    found.removeDuplicates();
    if (!found.isEmpty())
        found << QStringLiteral("route: ") + route.join(QStringLiteral(" > "));
    return found;
}

QStringList problemsBothWays(QWidget* start, const QList<QWidget*>& mustReach)
{
    if (!start) {
        // A window with nothing that takes Tab has nothing to trap the focus in.
        QStringList none;
        for (QWidget* wanted : mustReach)
            none << QStringLiteral("never reached ") + nameOf(wanted);
        return none;
    }
    QStringList all;
    // Each walk sets the focus on `start` again, so the backward one does not depend on where the
    // forward one ended.
    for (const QString& p : problems(walk(start, Direction::Forward), mustReach))
        all << QStringLiteral("forward: ") + p;
    for (const QString& p : problems(walk(start, Direction::Backward), mustReach))
        all << QStringLiteral("backward: ") + p;
    return all;
}

std::string lines(const QStringList& problems)
{
    return problems.join(QLatin1Char('\n')).toStdString();
}

} // namespace TabWalk
