#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <string>

// Walks a window's keyboard focus with Tab (or Shift+Tab) the way a person does: each key goes
// to the widget that has the focus, so a control that keeps Tab for itself (a table moving
// between its cells, a text editor) is met as it is met in the app. The walk starts at a given
// control and ends when the focus comes back to it, or after a number of keys that a full
// round could not need.
namespace TabWalk {

enum class Direction { Forward, Backward };

struct Walk
{
    QPointer<QWidget> origin;         // focused before the first key
    QList<QPointer<QWidget>> visited; // focused after each key, in order
    bool cameBack = false;            // the focus left the origin and came back to it
    int stops = 0;                    // controls of the window that Tab may stop on
};

// Presses Tab (Shift+Tab backward) from `start`, which gets the focus first. The window is
// shown and made active when it is not. `limit` 0 allows three rounds of the window's
// focusable controls.
Walk walk(QWidget* start, Direction direction = Direction::Forward, int limit = 0);

// What stops a person on the walk: a trap (the focus never comes back to the start), a key
// that leaves the focus where it was, a stop on a control that cannot be seen, and every
// control of `mustReach` the walk never reached. Empty when the walk is sound. Controls are
// named by their accessible name and object name.
QStringList problems(const Walk& walk, const QList<QWidget*>& mustReach = {});

// Both directions from `start`, with the problems of each, prefixed "forward: "/"backward: ".
// A null `start` (a window where nothing takes Tab) has no problems but the controls it should
// have reached.
QStringList problemsBothWays(QWidget* start, const QList<QWidget*>& mustReach = {});

// The first control of the window's focus chain that Tab can stop on (visible, enabled, taking
// Tab focus); null when there is none. A walk of a window may start here.
QWidget* firstStop(QWidget* window);

// The names of the controls, in the order the walk visited them (for failure messages).
QStringList names(const Walk& walk);
QString nameOf(const QWidget* widget);

// True when the widget is shown and some part of it lies inside every parent, up to its window.
bool canBeSeen(const QWidget* widget);

// One problem a line, for a readable test failure: EXPECT_EQ(TabWalk::lines(problems), "").
std::string lines(const QStringList& problems);

} // namespace TabWalk
