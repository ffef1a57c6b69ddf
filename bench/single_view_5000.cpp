// The single-view information window handed 5,000 small JPEGs: how long until the first file's
// rows are on show, how smooth a scroll through the whole browser stays, and how much memory the
// process needs at its peak (the thumbnail cache is bounded, so scrolling through every file must
// not grow it without limit).
#include "app/App.h"
#include "info/InfoRowModel.h"
#include "info/WindowInfoSingleView.h"
#include "platform/ThumbnailBrowser.h"
#include "platform/EventLoopYield.h"
#include "platform/ThumbnailLoader.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The names are padded to five digits, which is enough for up to 100,000 files.
constexpr int FileCount = 5000;

// VmHWM is the highest resident size since the process started, so it never falls: a later
// benchmark's figure includes the peaks of the ones before it. The line gives kB, so "VmHWM:
// 204800 kB" returns 200. Where the file or the line doesn't exist the result is 0.
double peakResidentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // Read in one go, because files under /proc report a size of 0 and can't be judged by it.
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

// Makes the files on the first call and hands out the same list afterwards. The static folder
// keeps them until the program ends.
const QStringList& generatedFiles()
{
    static QTemporaryDir dir;
    static QStringList files;
    if (!files.isEmpty())
        return files;
    for (int i = 0; i < FileCount; ++i) {
        QImage image(160, 120, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(i % 360, 180, 200));
        QPainter p(&image);
        // The hues repeat after 360 files; the number drawn on top keeps the pictures different
        // from one another.
        p.drawText(image.rect(), Qt::AlignCenter, QString::number(i));
        // The painter must let go of the image before it is saved.
        p.end();
        const QString path = dir.filePath(QStringLiteral("img%1.jpg").arg(i, 5, 10, QLatin1Char('0')));
        image.save(path, "JPEG", 80);
        files << path;
    }
    return files;
}

// Returns the open window and writes the milliseconds from before its creation until
// InitialiseEditWindow has returned. The caller has to close it with closeWindow.
WindowInfoSingleView* openWithAllFiles(double* firstRowsMs)
{
    QElapsedTimer clock;
    clock.start();
    WindowInfoSingleView* w = WindowInfoSingleView::instance();
    // This call lies inside the timed part. It costs next to nothing only because both benchmarks
    // have called generatedFiles() before their loops.
    for (const QString& file : generatedFiles())
        w->addFile(file);
    w->show();
    w->InitialiseEditWindow(w->BrowserFiles().first());
    *firstRowsMs = clock.nsecsElapsed() / 1e6;
    return w;
}

// Waits until the window is really deleted, which the QPointer shows by turning null, or for at
// most 500 turns of the event loop. Without the wait, the next iteration could call instance()
// while the old window still exists.
void closeWindow(WindowInfoSingleView* w)
{
    QPointer<WindowInfoSingleView> gone(w);
    w->close();
    for (int i = 0; gone && i < 500; ++i)
        EventLoopYield::yieldFor(10);
}

void BM_TimeToFirstRows(benchmark::State& state)
{
    generatedFiles();
    double firstRows = 0, rows = 0;
    for (auto _ : state) {
        WindowInfoSingleView* w = openWithAllFiles(&firstRows);
        rows = w->listModel()->rowCount();
        // Manual time is given in seconds, hence the division. Closing the window stays out of the
        // result because only this value counts.
        state.SetIterationTime(firstRows / 1000.0);
        closeWindow(w);
    }
    // The counters hold the last iteration's values, not an average of the three.
    state.counters["first_rows_ms"] = firstRows;
    state.counters["rows_shown"] = rows;
    state.counters["peak_rss_MiB"] = peakResidentMiB();
}
BENCHMARK(BM_TimeToFirstRows)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_ScrollThroughAllThumbnails(benchmark::State& state)
{
    generatedFiles();
    double firstRows = 0, slowestStep = 0, cacheMiB = 0, decoded = 0, onGui = 0;
    for (auto _ : state) {
        WindowInfoSingleView* w = openWithAllFiles(&firstRows);
        ThumbnailBrowser* browser = w->IKImageBrowserViewControlMBS1();
        QScrollBar* bar = browser->verticalScrollBar();
        QElapsedTimer step;
        // Opening the window is not part of any step; the search for the slowest one starts here.
        slowestStep = 0;
        // A page at a time, serving the event loop as a user's scrolling would.
        for (int value = 0; value <= bar->maximum(); value += bar->pageStep()) {
            step.start();
            bar->setValue(value);
            QCoreApplication::processEvents();
            slowestStep = std::max(slowestStep, step.nsecsElapsed() / 1e6);
            EventLoopYield::yieldFor(2);
        }
        // Pictures still being decoded would be missing from both the cache size and the counts.
        // All three are read before closeWindow, while the loader can still be reached.
        browser->loader()->waitForIdle();
        cacheMiB = browser->loader()->cache().usedBytes() / (1024.0 * 1024.0);
        decoded = browser->loader()->decodedCount();
        onGui = browser->loader()->decodedOnGuiThread();
        closeWindow(w);
    }
    state.counters["slowest_scroll_step_ms"] = slowestStep;
    state.counters["thumbnail_cache_MiB"] = cacheMiB;
    state.counters["decoded"] = decoded;
    state.counters["decoded_on_gui_thread"] = onGui;
    // If the first benchmark ran in the same process, its peak is included here.
    state.counters["peak_rss_MiB"] = peakResidentMiB();
}
BENCHMARK(BM_ScrollThroughAllThumbnails)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    // Has to precede the App, which loads the platform plugin. A platform set by the user wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
