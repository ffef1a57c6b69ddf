#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Geometry rules of the single-view information window, free of widgets so they can be
// checked as tables.
namespace SingleViewLayout {

inline constexpr int SplitterWidth = 6;
inline constexpr int MinimumBrowserWidth = 202; // the browser column's width when the window opens
inline constexpr int MapPaneWidth = 300;
// The list keeps at least this width beside a dragged splitter while the window is wide enough.
inline constexpr int MinimumListWidth = 300;

// The zoom slider runs 0..100; the browser takes 0..1.
double zoomForSlider(int sliderValue);

// Where the splitter and its neighbours go when its left edge is asked to be at `left`: never
// left of the column's opening width, and never so far right that the list gets narrower than
// MinimumListWidth or the browser reaches the right pane; a wider window lets it go further.
struct Splitter
{
    int left = 0;         // the splitter's left edge (also the new drag origin)
    int browserWidth = 0; // browser and sidebar
    int listLeft = 0;
    int listWidth = 0;    // never below 0, whatever the window's width
};
Splitter splitterAt(int left, int windowWidth);

// A press remembers the splitter's left edge; each drag step moves it by the pointer's x
// (relative to the splitter) and makes that the new origin.
struct SplitterDrag
{
    bool hit = false;
    int hitX = 0;
    void press(int splitterLeft);
    // Returns false (and changes nothing) when no press came first.
    bool drag(int pointerX, int windowWidth, Splitter* out);
};

// The progress wheel's top-left corner in window coordinates: horizontally centred on the
// list, vertically at half the list's height (the list's own top is not added).
QPoint progressWheelPosition(const QRect& list, QSize wheel);

// Which edges of its parent a control keeps its distance to when the parent is resized.
enum Lock { LockLeft = 1, LockTop = 2, LockRight = 4, LockBottom = 8 };
// The control's rectangle after the parent grew by dw, dh: locked to both opposite edges it
// stretches; locked to the far edge only it moves; otherwise it stays.
QRect lockedRect(const QRect& rect, int locks, int dw, int dh);

} // namespace SingleViewLayout
