/*
 * Hands one piece of work to AfterFirstPaint::run for windows that meet different fates, and
 * checks that it runs once: after a paint where one is expected, otherwise about when the deadline
 * comes. Each row schedules the work first, then shows, hides or destroys the window, and only
 * then lets the event loop turn. The work writes to a shared record, which the checks read once it
 * has run.
 */
#include "platform/AfterFirstPaint.h"

#include <QElapsedTimer>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class CountingWindow : public QWidget
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

struct Ran
{
    int times = 0;
    // Starting at -1 keeps "did not run" apart from "ran with no paint seen", which is 0.
    int paintsSeen = -1; // the window's paints when the work ran
    qint64 afterMs = -1;
};

// The work waits for the picture, runs once, and is never lost, whatever becomes of the window.
TEST(AfterFirstPaint, RunsOnceRightAfterTheFirstPictureOrByTheDeadline)
{
    struct Case
    {
        const char* name;
        std::function<void(std::unique_ptr<CountingWindow>&)> before; // done before the event loop
        bool painted;                                                   // expects the run to follow a paint
        int latestMs;
    };
    const Case cases[] = {
        {"shown", [](auto& w) { w->show(); }, true, 1000},
        {"shown and repainted at once", [](auto& w) { w->show(); w->update(); }, true, 1000},
        {"never shown", [](auto&) {}, false, 300},
        {"hidden before its first paint", [](auto& w) { w->show(); w->hide(); }, false, 300},
        {"closed and gone before its first paint", [](auto& w) { w->show(); w.reset(); }, false, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = std::make_unique<CountingWindow>();
        window->resize(120, 80);
        auto run = std::make_shared<Ran>();
        QElapsedTimer clock;
        clock.start();
        CountingWindow* watched = window.get();
        // The window is captured as a reference to the unique_ptr, so after reset() the work finds
        // null and records 0 paints instead of reading a destroyed widget.
        AfterFirstPaint::run(
            watched,
            [run, &window, &clock] {
                ++run->times;
                run->paintsSeen = window ? window->paints : 0;
                run->afterMs = clock.elapsed();
            },
            c.latestMs);
        c.before(window);
        EXPECT_EQ(run->times, 0) << "never before the event loop";
        ASSERT_TRUE(QTest::qWaitFor([&] { return run->times > 0; }, c.latestMs + 3000));
        if (c.painted) {
            EXPECT_GE(run->paintsSeen, 1) << "after the picture, not before it";
            EXPECT_LT(run->afterMs, c.latestMs) << "without waiting for the deadline";
        } else {
            // Allows 50 ms of earliness: with latestMs at 300, a run from 250 ms on passes.
            EXPECT_GE(run->afterMs, c.latestMs - 50);
        }
        // Later pictures and the deadline passing run nothing more.
        if (window) {
            window->show();
            window->update();
        }
        // A painted row ran well before its deadline, so it waits 1200 ms to get past the 1000 ms
        // mark, where a second run would show. The other rows have already reached theirs.
        QTest::qWait(c.painted ? c.latestMs + 200 : 100);
        EXPECT_EQ(run->times, 1);
    }
}

} // namespace
