// The platform's thumbnails at the browser's 256 pixels, one file of each kind made the way
// cameras, phones and editors make them: a raw with a full-size embedded preview, a 12-megapixel
// HEIC with its small thumbnail, an A4 PDF page of text, a full-HD H.264 video. Each reports its
// median against what a browser can afford; then the single-view window over 500 raw files,
// scrolled page by page, reports its slowest step on the GUI thread (the decodes are workers').
#include "app/App.h"
#include "info/WindowInfoSingleView.h"
#include "platform/EventLoopYield.h"
#include "platform/PlatformThumbnailer.h"
#include "platform/ThumbnailBrowser.h"
#include "platform/ThumbnailLoader.h"
#include "support/DngMaker.h"
#include "support/HeifMaker.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLinearGradient>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int Side = 256;
// Number of files in the scrolled folder. They share a few encoded images, so the count can change
// without much more encoding.
constexpr int RawFiles = 500;

// Created on first use and deleted with its contents at program exit. The generated files live in
// it, so their remembered paths stay valid from one benchmark to the next.
QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// Something like a photograph for the encoders: gradients and edges, not one flat colour that
// compresses to nothing.
QImage photo(QSize size, int seed)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, size.width(), size.height());
    // The modulo keeps the hue inside the 0 to 359 that fromHsv accepts. Seed 1 gives hues 37 and
    // 157; seed 10 gives 10 and 130.
    sky.setColorAt(0, QColor::fromHsv(seed * 37 % 360, 160, 230));
    sky.setColorAt(1, QColor::fromHsv((seed * 37 + 120) % 360, 200, 90));
    painter.fillRect(image.rect(), sky);
    for (int i = 0; i < 40; ++i) {
        painter.setBrush(QColor::fromHsv((seed + i * 23) % 360, 200, 180));
        // The large multipliers scatter the centres without a random generator, so a seed gives
        // the same picture on each run. For i = 1 the centre is at 19 % of the width and 29 % of
        // the height. The last two arguments are radii, not diameters.
        painter.drawEllipse(QPoint(size.width() * ((i * 7919) % 100) / 100, size.height() * ((i * 104729) % 100) / 100),
                            size.width() / 12, size.height() / 10);
    }
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), size.height() / 12));
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Quorvel %1").arg(seed));
    return image;
}

// The static initialiser builds the file on the first call and later calls return the stored path.
// The other three file makers work the same way. Callers pass the result as an argument to
// measure, so the making is finished before its loop starts.
QString rawFile()
{
    static const QString path = [] {
        const QString file = folder().filePath(QStringLiteral("camera.dng"));
        DngMaker::write(file, photo({6000, 4000}, 1), 6, 92);
        return file;
    }();
    return path;
}

QString heicFile()
{
    static const QString path = [] {
        const QString file = folder().filePath(QStringLiteral("phone.heic"));
        HeifMaker::write(file, photo({4032, 3024}, 2), 320);
        return file;
    }();
    return path;
}

QString pdfFile()
{
    static const QString path = [] {
        const QString file = folder().filePath(QStringLiteral("letter.pdf"));
        QPdfWriter writer(file);
        // Set before the painter begins, because a page size set later would not apply to the page
        // already started.
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        const QRect page = painter.viewport();
        painter.setFont(QFont(QStringLiteral("DejaVu Serif"), 11));
        QString text;
        for (int i = 0; i < 60; ++i)
            text += QStringLiteral("Line %1 of a letter with enough words to fill the width of the page. ").arg(i);
        // The margins are in the writer's own units. At its default of 1200 per inch, 400 is a
        // third of an inch.
        painter.drawText(page.adjusted(400, 400, -400, -400), Qt::TextWordWrap, text);
        painter.drawImage(QRect(page.width() / 2, page.height() * 2 / 3, page.width() / 3, page.height() / 5),
                          photo({800, 600}, 3));
        // Locals are destroyed in reverse order: the painter ends first, then the writer goes. The
        // PDF is therefore complete before any caller sees the path.
        return file;
    }();
    return path;
}

QString videoFile()
{
    static const QString path = [] {
        const QString file = folder().filePath(QStringLiteral("holiday.mp4"));
        // ffmpeg makes the picture itself from its test source, 10 seconds at 30 frames a second,
        // so no sample video is needed. execute() blocks until the encoder has exited.
        QProcess::execute(QStandardPaths::findExecutable(QStringLiteral("ffmpeg")),
                          {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                           QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                           QStringLiteral("testsrc2=size=1920x1080:rate=30:duration=10"), QStringLiteral("-c:v"),
                           QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("veryfast"),
                           QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-y"), file});
        return file;
    }();
    return path;
}

// Times each call by itself and reports the median, so one slow call, such as a cold first one,
// doesn't move the result the way it would move a mean. The budget is in milliseconds and goes out
// as a counter; missing it doesn't fail the benchmark.
void measure(benchmark::State& state, const QString& file, double budgetMs)
{
    std::vector<double> times;
    bool pictures = true;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const QImage picture = PlatformThumbnailer::standard().pictureOf(file, Side);
        times.push_back(clock.nsecsElapsed() / 1e6);
        // One bad picture is enough to keep this false for the rest of the run. The longer edge
        // must be exactly Side: 256 x 192 passes, 320 x 240 does not. The check comes after the
        // clock was read, so it costs the result nothing.
        pictures = pictures && !picture.isNull() && std::max(picture.width(), picture.height()) == Side;
        benchmark::DoNotOptimize(picture.constBits());
    }
    std::sort(times.begin(), times.end());
    // The middle element is the exact median only for an odd number of times. The registrations
    // below ask for 21 or 11 iterations, giving index 10 or 5.
    const double median = times.empty() ? 0 : times[times.size() / 2];
    state.counters["median_ms"] = median;
    state.counters["budget_ms"] = budgetMs;
    state.counters["within_budget"] = median < budgetMs ? 1 : 0;
    if (!pictures)
        state.SkipWithError("no picture of the size asked for");
}

void BM_RawPreview(benchmark::State& state) { measure(state, rawFile(), 30); }
void BM_HeicThumbnail(benchmark::State& state) { measure(state, heicFile(), 150); }
void BM_PdfFirstPage(benchmark::State& state) { measure(state, pdfFile(), 150); }
void BM_VideoFrame(benchmark::State& state) { measure(state, videoFile(), 300); }
// The iteration count is fixed so that the framework doesn't choose its own and the median rests
// on a known number of calls.
BENCHMARK(BM_RawPreview)->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK(BM_HeicThumbnail)->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK(BM_PdfFirstPage)->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK(BM_VideoFrame)->Unit(benchmark::kMillisecond)->Iterations(11);

// Fills the list on the first call and returns it from then on, so the files are written once per
// process.
QStringList rawFolder()
{
    static QStringList files;
    if (!files.isEmpty())
        return files;
    const QString dir = folder().filePath(QStringLiteral("raws"));
    QDir().mkpath(dir);
    // Camera previews differ from shot to shot; a handful of them spread over the files is
    // enough to keep the JPEG decoder honest.
    QList<QByteArray> previews;
    for (int i = 0; i < 8; ++i)
        previews << DngMaker::bytes(photo({1620, 1080}, 10 + i), i % 2 ? 6 : 1, 85);
    // The eight encoded images are reused in turn: file 8 has the same bytes as file 0. Each QFile
    // closes at the end of its turn, so the files are complete when the list is returned.
    for (int i = 0; i < RawFiles; ++i) {
        // Zero padding to four digits makes the names sort in number order, from IMG_0000 to
        // IMG_0499.
        const QString file = QDir(dir).filePath(QStringLiteral("IMG_%1.dng").arg(i, 4, 10, QLatin1Char('0')));
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(previews.at(i % previews.size()));
        files << file;
    }
    return files;
}

void BM_ScrollFiveHundredRaws(benchmark::State& state)
{
    // Fetched before the loop, which keeps the writing of the files out of the measured time.
    const QStringList files = rawFolder();
    double slowestStep = 0, decoded = 0, onGui = 0, failed = 0;
    for (auto _ : state) {
        WindowInfoSingleView* w = WindowInfoSingleView::instance();
        for (const QString& file : files)
            w->addFile(file);
        w->show();
        w->InitialiseEditWindow(w->BrowserFiles().first());
        ThumbnailBrowser* browser = w->IKImageBrowserViewControlMBS1();
        QScrollBar* bar = browser->verticalScrollBar();
        QElapsedTimer step;
        slowestStep = 0;
        // The maximum and the page step are read again on each pass, so a layout that changes
        // while scrolling is followed. With a maximum of 1000 and a page of 300 the stops are 0,
        // 300, 600 and 900, and the last one already shows the end.
        for (int value = 0; value <= bar->maximum(); value += bar->pageStep()) {
            step.start();
            bar->setValue(value);
            QCoreApplication::processEvents();
            // A step is the move plus the events handled right after it. The yield below lies
            // outside the step and gives the workers' results time to arrive between pages.
            slowestStep = std::max(slowestStep, step.nsecsElapsed() / 1e6);
            EventLoopYield::yieldFor(2);
        }
        // The counts below are read only once the loader is idle; earlier they would miss pictures
        // still being decoded.
        browser->loader()->waitForIdle();
        decoded = browser->loader()->decodedCount();
        onGui = browser->loader()->decodedOnGuiThread();
        failed = 0;
        for (const QString& file : files)
            failed += browser->loader()->hasFailed(file) ? 1 : 0;
        // The pointer turns null when the window is deleted. The loop serves the event loop until
        // that happens, for at most 500 turns, and the loader is not touched after close().
        QPointer<WindowInfoSingleView> gone(w);
        w->close();
        for (int i = 0; gone && i < 500; ++i)
            EventLoopYield::yieldFor(10);
    }
    state.counters["slowest_scroll_step_ms"] = slowestStep;
    state.counters["budget_ms"] = 16;
    state.counters["decoded"] = decoded;
    state.counters["decoded_on_gui_thread"] = onGui;
    state.counters["no_picture"] = failed;
}
BENCHMARK(BM_ScrollFiveHundredRaws)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while the application object is built, so this has to come
    // first. A platform already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
