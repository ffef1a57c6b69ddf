// The editors' row handling on large files: from ExifTool's text to a filled, painted list
// (parse, catalogue marks, hand-over, list reset, one paint of the visible rows), for a
// synthetic 10,000-row maker-note listing and the maker-note-rich raw files of the workplace;
// the cost of one keystroke stored into a cell of that list; and the memory the rows and the
// list take over the idle process.
#include "app/App.h"
#include "editor/EditorListView.h"
#include "editor/EditorReading.h"
#include "editor/EditorRowModel.h"
#include "editor/EditorRows.h"
#include "editor/single_view/EditorSingleViewWindows.h"
#include "editor/single_view/WindowEditorSingleView.h"
#include "info/ListingParser.h"
#include "info/ListingReader.h"
#include "platform/EventLoopYield.h"
#include "platform/ToolRunner.h"
#include "rules/tag_catalogue/TagCatalogue.h"
#include "wiring/Wiring.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Sets how many lines syntheticListing() generates. The "rows" counter is read back from the
// displayed rows, so it shows what the parser really made of them.
constexpr int SyntheticRows = 10000;

// Looks for the status line that starts with `key`, whose colon is part of the key, and turns its
// kB figure into MiB: "VmRSS: 204800 kB" gives 200. An unreadable file or an absent key gives 0,
// so a zero means "not measured".
double residentMiB(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

// The loop adds 9,995 maker-note lines that all differ: i = 3 gives "Custom Function 3" with
// "Value number 21". The few EXIF lines come before them, so the cell edited by the keystroke
// benchmark sits near the top.
QString syntheticListing()
{
    QString text = QStringLiteral("---- ExifTool ----\nExifTool Version Number         : 12.57\n"
                                  "---- EXIF ----\nArtist                          : Ann\n"
                                  "Date/Time Original              : 2024:01:02 03:04:05\n"
                                  "Orientation                     : Horizontal (normal)\n"
                                  "---- MakerNotes ----\n");
    for (int i = 0; i < SyntheticRows - 5; ++i)
        text += QStringLiteral("Custom Function %1                : Value number %2\n").arg(i).arg(i * 7);
    return text;
}

// The folder named in the environment wins over the one compiled in. An empty result means the
// file does not exist, which BM_RealRawFile turns into a skipped run.
QString realFixture(const QString& name)
{
    QString folder = qEnvironmentVariable("QUORVEL_FIXTURES");
    if (folder.isEmpty())
        folder = QStringLiteral(QUORVEL_REAL_FIXTURES);
    const QString path = QDir(folder).filePath(name);
    return QFileInfo::exists(path) ? path : QString();
}

// Everything after the tool has printed: what the worker does with the text, then what the
// GUI thread does to show it.
struct Shown
{
    double workerMs = 0;
    double guiMs = 0;
    int rows = 0;
};

// Runs both halves one after the other on the calling thread, so their times can simply be added.
// `list` must already show `model`, and `model` must read from `rows`; otherwise the picture
// painted at the end would not be of the rows handed over.
Shown fillAndPaint(const QString& text, EditorRows& rows, EditorListView& list, EditorRowModel& model)
{
    QElapsedTimer clock;
    clock.start();
    NodeList nodes;
    GpsTexts gps;
    ListingParser::ParseGroupedListing(text, QStringLiteral("/bench/file"), nodes, gps);
    EditorReading::markRows(nodes, nodes.size(), 0, rows.policy());
    Shown shown;
    shown.workerMs = clock.nsecsElapsed() / 1e6;
    clock.restart();
    // The path is the same on every call, so the cache is emptied first: each round stores its
    // entry anew instead of meeting the one left by the round before.
    rows.clearCache();
    rows.setPath(QStringLiteral("/bench/file"));
    rows.takeRows(nodes, gps);
    rows.storeInCache(rows.path());
    // Told after the rows are in place and before the render, so that the list paints the new rows
    // and the reset counts in the GUI time.
    model.rebuilt();
    QImage canvas(list.size(), QImage::Format_ARGB32_Premultiplied);
    // render() paints into the image before it returns, with no paint event to wait for, so the
    // clock can be read straight after it.
    list.render(&canvas);
    shown.guiMs = clock.nsecsElapsed() / 1e6;
    shown.rows = static_cast<int>(rows.NodesDisplayed.size());
    return shown;
}

void runFill(benchmark::State& state, const QString& text)
{
    // Called ahead of the loop to keep any first-use cost of the catalogue out of the first round.
    TagCatalogue::shared();
    EditorRows rows;
    EditorListView list;
    // Declared after the rows it is given a pointer to, and therefore destroyed before them.
    EditorRowModel model(&rows);
    list.setModel(&model);
    list.resize(745, 662);
    list.show();
    Shown shown;
    double total = 0;
    for (auto _ : state) {
        shown = fillAndPaint(text, rows, list, model);
        total = shown.workerMs + shown.guiMs;
        // Google Benchmark expects seconds here and averages them over the rounds, while the
        // counters below hold the last round alone.
        state.SetIterationTime(total / 1000.0);
    }
    state.counters["rows"] = shown.rows;
    state.counters["worker_ms"] = shown.workerMs;
    state.counters["gui_thread_ms"] = shown.guiMs;
    state.counters["output_to_painted_ms"] = total;
}

void BM_Synthetic10000Rows(benchmark::State& state)
{
    runFill(state, syntheticListing());
}
BENCHMARK(BM_Synthetic10000Rows)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_RealRawFile(benchmark::State& state, const char* name)
{
    const QString path = realFixture(QString::fromLatin1(name));
    if (path.isEmpty()) {
        state.SkipWithError("fixture absent");
        return;
    }
    // ExifTool runs once, outside the loop: the rounds start from its finished text, and its own
    // run time is in none of the figures.
    const ProcessResult listing =
        ToolRunner::exifTool(ListingReader::groupedListingArguments(path), ToolRunner::Manner::Blocking);
    if (!listing.started) {
        state.SkipWithError("exiftool absent");
        return;
    }
    runFill(state, listing.outputText());
}
BENCHMARK_CAPTURE(BM_RealRawFile, CanonRaw, "CanonRaw.cr2")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK_CAPTURE(BM_RealRawFile, Nikon, "Nikon.nef")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// One keystroke in a cell of the 10,000-row list: stored into its row, and that one row
// painted again (no re-layout). The window system's flush of the repainted area comes on top;
// `with_offscreen_flush_ms` is a synchronous repaint through the offscreen backing store.
void BM_KeystrokeIn10000Rows(benchmark::State& state)
{
    EditorRows rows;
    EditorListView list;
    EditorRowModel model(&rows);
    list.setModel(&model);
    list.resize(745, 662);
    list.show();
    // The returned times are dropped; this call only fills the list so that the keystrokes meet
    // all its rows.
    fillAndPaint(syntheticListing(), rows, list, model);
    const QModelIndex cell = model.index(2); // EXIF Artist
    list.scrollTo(cell);
    // Lets the scrolling and any pending layout settle before the cell's rectangle is measured.
    QCoreApplication::processEvents();
    QStyleOptionViewItem option;
    option.initFrom(list.viewport());
    // Keeps the cell's size but moves it to the origin, because the image painted into is just one
    // row large.
    option.rect = QRect(QPoint(0, 0), list.visualRect(cell).size());
    option.font = list.font();
    QImage rowImage(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    QString typed;
    QElapsedTimer clock;
    double slowest = 0;
    for (auto _ : state) {
        // The text grows by a letter each round, from "x" to 200 letters, so every round stores a
        // value that differs from the one before.
        typed += QLatin1Char('x');
        clock.start();
        model.setData(cell, typed);
        QPainter painter(&rowImage);
        list.itemDelegate()->paint(&painter, option, cell);
        // Ended by hand so that the drawing is finished before the clock is read, not at the end
        // of the scope.
        painter.end();
        const double ms = clock.nsecsElapsed() / 1e6;
        slowest = std::max(slowest, ms);
        state.SetIterationTime(ms / 1000.0);
    }
    clock.start();
    // A single sample, taken after the loop. repaint() paints before it returns, where update()
    // would only queue the work and leave nothing to time.
    list.viewport()->repaint(list.visualRect(cell));
    state.counters["with_offscreen_flush_ms"] = clock.nsecsElapsed() / 1e6;
    state.counters["slowest_keystroke_ms"] = slowest;
}
BENCHMARK(BM_KeystrokeIn10000Rows)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(200);

// Going back and forth between two files the window has read: each switch is served from the
// row cache, and the rows are on show (list reset and painted) when the call returns.
void BM_SwitchBetweenCachedFiles(benchmark::State& state)
{
    QTemporaryDir dir;
    QStringList files;
    for (int i = 0; i < 2; ++i) {
        QImage image(640, 480, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(i * 120, 180, 200));
        files << dir.filePath(QStringLiteral("switch%1.jpg").arg(i));
        image.save(files.last(), "JPEG", 85);
    }
    for (const QString& file : files)
        GlobalMethodes::AddToEditorSingleView(file);
    WindowEditorSingleView* w = WindowEditorSingleView::existingInstance();
    GlobalMethodes::ShowEditorSingleView();
    auto waitIdle = [w] {
        // Stops after 1,000 waits of 10 ms, roughly ten seconds, without reporting anything; the
        // check for empty rows further down is what notices.
        for (int i = 0; i < 1000 && (w->isProcessing() || w->rows().Nodes.isEmpty()); ++i)
            EventLoopYield::yieldFor(10);
    };
    waitIdle();
    // Has the second file read before the timing starts, so that neither file needs a first read
    // inside the loop.
    w->IKImageBrowserViewControlMBS1_selectionDidChange(1);
    waitIdle();
    if (w->rows().Nodes.isEmpty()) {
        state.SkipWithError("exiftool absent");
        return;
    }
    // File 1 was selected last, so starting at 0 makes the first round a real switch; `1 - next`
    // then gives 0, 1, 0, 1.
    int next = 0;
    double slowest = 0;
    QImage canvas(w->cocoaListboxSingle()->size(), QImage::Format_ARGB32_Premultiplied);
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        w->IKImageBrowserViewControlMBS1_selectionDidChange(next);
        w->cocoaListboxSingle()->render(&canvas);
        const double ms = clock.nsecsElapsed() / 1e6;
        slowest = std::max(slowest, ms);
        state.SetIterationTime(ms / 1000.0);
        next = 1 - next;
    }
    state.counters["slowest_switch_ms"] = slowest;
    // Reported with fresh_reads so that the times can be checked against where the rows came from.
    state.counters["cached_loads"] = w->cachedLoads();
    state.counters["fresh_reads"] = w->freshReads();
    delete w;
}
BENCHMARK(BM_SwitchBetweenCachedFiles)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

void BM_MemoryFor10000Rows(benchmark::State& state)
{
    const QString text = syntheticListing();
    double idle = 0, grown = 0;
    for (auto _ : state) {
        // The listing text already exists at this point, so it counts as idle memory and not as
        // growth.
        idle = residentMiB("VmRSS:");
        auto* rows = new EditorRows;
        auto* list = new EditorListView;
        auto* model = new EditorRowModel(rows);
        list->setModel(model);
        list->resize(745, 662);
        list->show();
        fillAndPaint(text, *rows, *list, *model);
        grown = residentMiB("VmRSS:") - idle;
        // The list goes before the model it shows, and the model before the rows it points to. The
        // growth was read above, while all three were alive.
        delete list;
        delete model;
        delete rows;
    }
    state.counters["idle_rss_MiB"] = idle;
    state.counters["rows_and_list_MiB"] = grown;
    // The peak covers the whole process, including benchmarks that ran earlier in it.
    state.counters["peak_rss_MiB"] = residentMiB("VmHWM:");
}
// One round only: a second could reuse memory the allocator kept from the first, and the growth
// would come out too small.
BENCHMARK(BM_MemoryFor10000Rows)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    // Must be set before App is built, since Qt picks its platform plugin then. A platform chosen
    // by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    Wiring::install();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
