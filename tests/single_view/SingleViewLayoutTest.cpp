#include "info/SingleViewLayout.h"
#include "info/WindowInfoLayout.h"

#include <gtest/gtest.h>

using namespace SingleViewLayout;

namespace {

TEST(SingleViewLayoutTest, SliderValueIsTheZoomInHundredths)
{
    const struct
    {
        int slider;
        double zoom;
    } cases[] = {{0, 0.0}, {50, 0.5}, {100, 1.0}, {37, 0.37}, {1, 0.01}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(zoomForSlider(c.slider), c.zoom) << c.slider;
}

// The column never narrower than it opened; the list never narrower than 300 while the window is
// wide enough, and never below nothing when it is not.
TEST(SingleViewLayoutTest, SplitterKeepsTheColumnAtLeast202AndTheListInView)
{
    const struct
    {
        int asked, windowWidth;
        int left, browserWidth, listLeft, listWidth;
    } cases[] = {
        {300, 1254, 300, 300, 306, 648},
        {202, 1254, 202, 202, 208, 746},
        {201, 1254, 202, 202, 208, 746}, // 201 or less snaps to 202
        {0, 1254, 202, 202, 208, 746},
        {-80, 1254, 202, 202, 208, 746},
        {648, 1254, 648, 648, 654, 300},
        {948, 1254, 648, 648, 654, 300},
        {2000, 1254, 648, 648, 654, 300}, // far right: the list keeps its least width
        {1300, 2000, 1300, 1300, 1306, 394}, // a wider window lets the splitter go further
        {400, 650, 202, 202, 208, 142},     // too narrow for both: the column keeps its own width
    };
    for (const auto& c : cases) {
        const Splitter s = splitterAt(c.asked, c.windowWidth);
        EXPECT_EQ(s.left, c.left) << c.asked;
        EXPECT_EQ(s.browserWidth, c.browserWidth) << c.asked;
        EXPECT_EQ(s.listLeft, c.listLeft) << c.asked;
        EXPECT_EQ(s.listWidth, c.listWidth) << c.asked;
    }
}

TEST(SingleViewLayoutTest, DragFollowsThePointerFromThePressAndSnapsAtTheLeftEdge)
{
    SplitterDrag drag;
    Splitter s;
    EXPECT_FALSE(drag.drag(40, 1254, &s)) << "no press, no drag";

    drag.press(201);
    ASSERT_TRUE(drag.drag(50, 1254, &s));
    EXPECT_EQ(s.left, 251);
    EXPECT_EQ(drag.hitX, 251);
    ASSERT_TRUE(drag.drag(10, 1254, &s)); // x is relative to the splitter's new place
    EXPECT_EQ(s.left, 261);
    ASSERT_TRUE(drag.drag(-300, 1254, &s));
    EXPECT_EQ(s.left, 202);
    EXPECT_EQ(drag.hitX, 202);
    EXPECT_EQ(s.listLeft, 208);
}

TEST(SingleViewLayoutTest, ProgressWheelCentresOnTheListAtHalfItsHeight)
{
    const QSize wheel(47, 45);
    const struct
    {
        QRect list;
        QPoint at;
    } cases[] = {
        {QRect(206, 42, 749, 677), QPoint(557, 316)},
        {QRect(206, 42, 849, 677), QPoint(607, 316)}, // window 100 wider
        {QRect(206, 42, 749, 777), QPoint(557, 366)}, // window 100 taller
        {QRect(206, 42, 750, 678), QPoint(557, 316)}, // halves truncate toward zero
    };
    for (const auto& c : cases)
        EXPECT_EQ(progressWheelPosition(c.list, wheel), c.at) << c.list.width() << "x" << c.list.height();
}

TEST(SingleViewLayoutTest, ThumbnailLongerSideIs256Centred)
{
    const QSize canvas(256, 256);
    const struct
    {
        QSize picture;
        QRectF drawn;
    } cases[] = {
        {{1000, 500}, {0, 64, 256, 128}},
        {{500, 1000}, {64, 0, 128, 256}},
        {{300, 300}, {0, 0, 256, 256}},
        {{64, 32}, {0, 64, 256, 128}}, // small pictures are enlarged
        {{4000, 3000}, {0, 32, 256, 192}},
        {{0, 0}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowInfoLayout::thumbnailRect(c.picture, canvas), c.drawn) << c.picture.width() << "x" << c.picture.height();
}

TEST(SingleViewLayoutTest, LocksStretchOrMoveWithTheWindow)
{
    const QRect r(959, 42, 296, 677);
    const struct
    {
        int locks;
        QRect after;
    } cases[] = {
        {LockTop | LockRight | LockBottom, {1059, 42, 296, 727}},
        {LockLeft | LockTop | LockRight | LockBottom, {959, 42, 396, 727}},
        {LockLeft | LockTop, {959, 42, 296, 677}},
        {LockLeft | LockBottom, {959, 92, 296, 677}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lockedRect(r, c.locks, 100, 50), c.after) << c.locks;
    EXPECT_EQ(lockedRect(r, LockLeft | LockRight, -1000, 0).width(), 0) << "never a negative width";
}

} // namespace
