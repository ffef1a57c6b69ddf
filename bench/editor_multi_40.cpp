// Forty files opened in separate editor windows, as the batch does after its question was
// answered "open": how long until every window lists its rows, the longest stretch the GUI
// thread went without serving its event loop meanwhile (a 5 ms heartbeat timer's widest gap),
// and the memory each window adds.
//
// BM_EditorBurst/40 and /200: that many windows opened at once (MediaInfo on, as by default)
// against a small script doing the same reads (exiftool -g and mediainfo per file) with as many
// running ExifTools as the app keeps for its readers, in interleaved pairs (A B, then B A). It
// prints every pair's ratio, the median and the spread, and the ExifTools the app started during
// the bursts: kept ones and one-shot ones (a one-shot one is a Perl start a burst paid).
#include "BenchSupport.h"
#include "app/App.h"
#include "app/GlobalMethodes.h"
#include "app/Settings.h"
#include "editor/per_file/EditorMultiWindows.h"
#include "editor/per_file/WindowEditorMulti.h"
#include "platform/EventLoopYield.h"
#include "platform/ExifToolPool.h"
#include "platform/ProcessLaunches.h"
#include "wiring/Wiring.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int Windows = 40;

double residentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

void BM_FortyWindows(benchmark::State& state)
{
    QTemporaryDir dir;
    QStringList files;
    for (int i = 0; i < Windows; ++i) {
        const QString path = dir.filePath(QStringLiteral("photo%1.jpg").arg(i));
        QImage image(640, 480, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(i * 9 % 360, 160, 200));
        image.save(path, "JPEG", 85);
        files << path;
    }
    QProcess::execute(QStringLiteral("exiftool"),
                      QStringList{QStringLiteral("-q"), QStringLiteral("-overwrite_original"),
                                  QStringLiteral("-EXIF:Artist=Ann"), QStringLiteral("-XMP:Title=T")} + files);
    SettingsSnapshot settings;
    settings.showMediaInfoData = false;
    Settings::setSource([settings] { return settings; });

    double listedMs = 0, longestStallMs = 0, perWindowMiB = 0, firstRunStallMs = -1;
    for (auto _ : state) {
        GlobalMethodes::resetModuleState();
        QCoreApplication::processEvents();
        const double before = residentMiB();
        QElapsedTimer clock;
        clock.start();
        // The GUI thread's heartbeat: a 5 ms timer whose gaps show every stall.
        QElapsedTimer beat;
        beat.start();
        double longest = 0;
        QTimer heartbeat;
        heartbeat.setInterval(5);
        QObject::connect(&heartbeat, &QTimer::timeout, [&] {
            longest = std::max(longest, beat.nsecsElapsed() / 1e6);
            beat.restart();
        });
        heartbeat.start();
        // As the batch driver does: events waiting are served between two files.
        double longestOpen = 0;
        for (const QString& file : files) {
            QElapsedTimer open;
            open.start();
            GlobalMethodes::OpenEditorWindow(file);
            longestOpen = std::max(longestOpen, open.nsecsElapsed() / 1e6);
            EventLoopYield::serve();
        }
        state.counters["longest_window_opening_ms"] = longestOpen;
        auto allListed = [] {
            for (const QPointer<WindowEditorMulti>& w : GlobalMethodes::InformationWindow)
                if (!w || !w->isVisible() || w->rows().Nodes.isEmpty())
                    return false;
            return true;
        };
        while (!allListed() && clock.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        listedMs = clock.nsecsElapsed() / 1e6;
        heartbeat.stop();
        longestStallMs = longest;
        // The process's first windows pay once for fonts, styles and the first paint.
        if (firstRunStallMs < 0)
            firstRunStallMs = longest;
        perWindowMiB = (residentMiB() - before) / Windows;
        state.SetIterationTime(listedMs / 1000.0);
        for (const QPointer<WindowEditorMulti>& w : GlobalMethodes::InformationWindow)
            delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["windows"] = Windows;
    state.counters["all_listed_ms"] = listedMs;
    state.counters["longest_gui_stall_ms"] = longestStallMs;
    state.counters["first_run_in_process_stall_ms"] = firstRunStallMs;
    state.counters["MiB_per_window"] = perWindowMiB;
    Settings::setSource({});
}
BENCHMARK(BM_FortyWindows)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

QStringList makePhotos(const QString& folder, int count)
{
    QDir().mkpath(folder);
    const QString first = QDir(folder).filePath(QStringLiteral("photo0.jpg"));
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(QColor(120, 160, 200));
    image.save(first, "JPEG", 85);
    QProcess::execute(QStringLiteral("exiftool"),
                      {QStringLiteral("-q"), QStringLiteral("-overwrite_original"), QStringLiteral("-EXIF:Artist=Ann"),
                       QStringLiteral("-XMP:Title=T"), first});
    QStringList files{first};
    for (int i = 1; i < count; ++i) {
        files << QDir(folder).filePath(QStringLiteral("photo%1.jpg").arg(i));
        QFile::copy(first, files.last());
    }
    return files;
}

// Seconds until every window lists its rows.
double openWindows(const QStringList& files)
{
    GlobalMethodes::resetModuleState();
    QElapsedTimer clock;
    clock.start();
    for (const QString& file : files) {
        GlobalMethodes::OpenEditorWindow(file);
        EventLoopYield::serve();
    }
    const auto allListed = [] {
        for (const QPointer<WindowEditorMulti>& w : GlobalMethodes::InformationWindow)
            if (!w || !w->isVisible() || w->rows().Nodes.isEmpty())
                return false;
        return true;
    };
    while (!allListed() && clock.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double seconds = clock.nsecsElapsed() / 1e9;
    for (const QPointer<WindowEditorMulti>& w : GlobalMethodes::InformationWindow)
        delete w.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return seconds;
}

// The same reads by a script: `workers` running ExifTools, each thread taking the next file,
// listing it and running MediaInfo on it. Timed once every ExifTool has answered.
double scriptReads(const QStringList& files, int workers)
{
    static const QString script = QStringLiteral(
        "import queue, subprocess, sys, threading, time\n"
        "workers = int(sys.argv[1])\n"
        "files = queue.Queue()\n"
        "for f in sys.argv[2:]:\n"
        "    files.put(f)\n"
        "ready = threading.Barrier(workers + 1)\n"
        "def run(et, lines):\n"
        "    et.stdin.write(('\\n'.join(lines) + '\\n-execute\\n').encode())\n"
        "    et.stdin.flush()\n"
        "    while et.stdout.readline() not in (b'{ready}\\n', b''):\n"
        "        pass\n"
        "def worker():\n"
        "    et = subprocess.Popen(['exiftool', '-stay_open', 'True', '-@', '-'], stdin=subprocess.PIPE,\n"
        "                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)\n"
        "    run(et, ['-ver'])\n"
        "    ready.wait()\n"
        "    while True:\n"
        "        try:\n"
        "            f = files.get_nowait()\n"
        "        except queue.Empty:\n"
        "            break\n"
        "        run(et, ['-g', f])\n"
        "        subprocess.run(['mediainfo', '--File_TestContinuousFileNames=0', f], stdout=subprocess.PIPE)\n"
        "    et.stdin.write(b'-stay_open\\nFalse\\n')\n"
        "    et.stdin.close()\n"
        "    et.wait()\n"
        "threads = [threading.Thread(target=worker) for _ in range(workers)]\n"
        "for t in threads:\n"
        "    t.start()\n"
        "ready.wait()\n"
        "start = time.perf_counter()\n"
        "for t in threads:\n"
        "    t.join()\n"
        "print(time.perf_counter() - start)\n");
    QProcess python;
    python.start(QStringLiteral("python3"),
                 QStringList{QStringLiteral("-c"), script, QString::number(workers)} + files);
    python.waitForFinished(-1);
    bool ok = false;
    const double seconds = python.readAllStandardOutput().trimmed().toDouble(&ok);
    if (!ok)
        std::fprintf(stderr, "script failed: %s\n", python.readAllStandardError().constData());
    return ok ? seconds : -1;
}


void BM_EditorBurst(benchmark::State& state)
{
    const int windows = int(state.range(0));
    constexpr int Pairs = 5;
    QTemporaryDir dir;
    const QStringList files = makePhotos(dir.filePath(QStringLiteral("photos")), windows);
    SettingsSnapshot settings; // MediaInfo on, as by default
    Settings::setSource([settings] { return settings; });
    openWindows(files.mid(0, 8)); // the kept ExifTools are running from here on
    ProcessLaunches::reset();
    for (auto _ : state) {
        QList<double> ratios, app, script;
        for (int pair = 0; pair < Pairs; ++pair) {
            double a = 0, b = 0;
            if (pair % 2 == 0) {
                a = openWindows(files);
                b = scriptReads(files, ExifToolPool::WorkerProcesses);
            } else {
                b = scriptReads(files, ExifToolPool::WorkerProcesses);
                a = openWindows(files);
            }
            app << a;
            script << b;
            ratios << a / b;
            std::printf("%d editors, pair %d: app %.3f s, script %.3f s, ratio %.3f\n", windows, pair + 1, a, b, a / b);
            std::fflush(stdout);
        }
        const int oneShot = ProcessLaunches::count(ProcessLaunches::Way::OneShot, QStringLiteral("exiftool"));
        const int kept = ProcessLaunches::count(ProcessLaunches::Way::Kept, QStringLiteral("exiftool"));
        std::printf("%d editors: ratio app / script (%d running ExifTools) median %.3f, min %.3f, max %.3f over %d "
                    "pairs; app median %.3f s; ExifTools started by the app in the bursts: %d kept, %d one-shot\n",
                    windows, ExifToolPool::WorkerProcesses, BenchSupport::median(ratios),
                    *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()),
                    Pairs, BenchSupport::median(app), kept, oneShot);
        std::fflush(stdout);
        state.SetIterationTime(BenchSupport::median(app));
        state.counters["ratio_median"] = BenchSupport::median(ratios);
        state.counters["one_shot_exiftools"] = oneShot;
        state.counters["kept_exiftools_started"] = kept;
    }
    Settings::setSource({});
}
BENCHMARK(BM_EditorBurst)->Arg(40)->Arg(200)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    Wiring::install();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
