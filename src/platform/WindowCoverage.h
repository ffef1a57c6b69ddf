#pragma once

#include <QHash>
#include <QMap>
#include <QObject>

class QWidget;

// Which parts of our windows lie wholly under other windows of ours. X11 without a compositor
// (and Qt's other desktop platforms) never tells a window it is covered, so a covered window
// paints its animations and late arrivals into a back buffer nobody sees. The windows' order is
// kept here instead: a window shown or brought forward later lies above the earlier ones.
// Where the platform does not say where windows are (Wayland), nothing counts as covered.
// GUI thread only.
class WindowCoverage : public QObject
{
    Q_OBJECT
public:
    static WindowCoverage* instance();

    // True when every pixel of `widget` lies under windows of ours shown or raised after its own.
    bool covers(const QWidget* widget) const;

    // For tests: whether positions are trusted on this platform.
    bool knowsPositions() const { return m_knowsPositions; }

signals:
    // A window was shown, hidden, moved, resized or brought forward: what was covered may show.
    // Told once for all that happened in one pass of the event loop.
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowCoverage();
    void bringForward(QWidget* window);
    void forget(QObject* window);
    void tellChanged();

    // The visible windows, bottom to top; looked through from the top, where the covering
    // window usually is (the one shown last).
    QMap<quint64, QWidget*> m_stack;
    QHash<const QObject*, quint64> m_orderOf;
    quint64 m_next = 0;
    bool m_knowsPositions = true;
    bool m_telling = false;
};
