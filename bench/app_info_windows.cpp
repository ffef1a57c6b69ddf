// The whole app, started as `quorvel` starts, in Info mode with separate windows: batches of
// files with a GPS position dropped on its main window, one information window each (list,
// picture, map with its pin; offline, as the machine has no network).
//
//   pairs [ROUNDS]  ROUNDS pairs of: a script driving one running ExifTool (-g) and MediaInfo
//                   over 200 files (B), then the app opening the 200 windows (A); the order
//                   alternates from pair to pair, the app's windows are closed after each pair.
//                   Prints the ratio A/B of every pair, their median and spread.
//   flat [N]        N windows (default 1000) kept open, in blocks of 100: the time per window of
//                   each block and the memory the app holds per window.
// Run it under a display (xvfb-run) through app_info_windows.sh.
#include "BenchSupport.h"
#include "WholeApp.h"
#include "app/App.h"
#include "batch/BatchDialogs.h"
#include "info/WindowInfo.h"
#include "main_window/Window1.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kBatch = 200;
constexpr int kBlock = 100;

QTemporaryDir* g_home = nullptr;
QString g_mode;
int g_count = 0;
int g_exitCode = 0;

// A line of /proc/self/status in MiB: "VmRSS" (all), "RssAnon", "RssShmem" (the windows' shared
// back buffers on X11).
double statusMiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray name = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

double rssMiB()
{
    return statusMiB("VmRSS");
}

// Small JPEGs, each with its own position, so every window shows its map with a pin.
QStringList makeFiles(const QString& folder, int count)
{
    const QStringList files = WholeApp::makePhotos(folder, count, 4);
    for (int i = 0; i < count; i += 50) {
        // One exiftool per 50 files, each file its own place: a for-each over the files in one call.
        QStringList arguments{QStringLiteral("-q"), QStringLiteral("-overwrite_original")};
        for (int j = i; j < std::min(count, i + 50); ++j) {
            arguments << QStringLiteral("-GPSLatitude=%1").arg(10 + (j % 70)) << QStringLiteral("-GPSLatitudeRef=N")
                      << QStringLiteral("-GPSLongitude=%1").arg(5 + (j % 170)) << QStringLiteral("-GPSLongitudeRef=E")
                      << files.at(j) << QStringLiteral("-execute");
        }
        arguments.removeLast();
        QProcess tagging;
        tagging.start(QStringLiteral("exiftool"), arguments);
        tagging.waitForFinished(-1);
    }
    return files;
}

// What a careful script does for the same windows: the grouped listing from one running
// ExifTool, MediaInfo once per file.
double scriptSeconds(const QString& folder)
{
    const QString script = QStringLiteral(
        "coproc ET { exiftool -stay_open True -@ - 2>&1; }\n"
        "for f in \"$1\"/*.jpg; do\n"
        "  printf '%s\\n' -g \"$f\" -execute >&\"${ET[1]}\"\n"
        "  while IFS= read -r line <&\"${ET[0]}\"; do [ \"$line\" = '{ready}' ] && break; done\n"
        "  mediainfo \"$f\" >/dev/null\n"
        "done\n"
        "printf '%s\\n' -stay_open False >&\"${ET[1]}\"\n"
        "wait\n");
    QElapsedTimer timer;
    timer.start();
    QProcess::execute(QStringLiteral("bash"), {QStringLiteral("-c"), script, QStringLiteral("loop"), folder});
    return timer.elapsed() / 1000.0;
}

double appSeconds(Window1* window, const QStringList& files)
{
    QElapsedTimer timer;
    timer.start();
    window->CanvasDropTargetFile_DropObject(files);
    return timer.elapsed() / 1000.0;
}

void closeInformationWindows()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows)
        if (qobject_cast<WindowInfo*>(w) && w->isVisible())
            w->close();
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

void pairs(Window1* window)
{
    QList<double> ratios;
    for (int round = 0; round < g_count; ++round) {
        const QString folder = g_home->filePath(QStringLiteral("round%1").arg(round));
        const QStringList files = makeFiles(folder, kBatch);
        double app = 0;
        double script = 0;
        if (round % 2 == 0) {
            script = scriptSeconds(folder);
            app = appSeconds(window, files);
        } else {
            app = appSeconds(window, files);
            script = scriptSeconds(folder);
        }
        closeInformationWindows();
        ratios.append(app / script);
        std::printf("pair %d: app %.2f s, ExifTool+MediaInfo script %.2f s, ratio %.2f\n", round + 1, app, script,
                    app / script);
        std::fflush(stdout);
    }
    const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
    std::printf("%d information windows vs %d x (ExifTool + MediaInfo): ratio median %.2f (min %.2f, max %.2f, "
                "%zu pairs; goal <= 1.5)\n",
                kBatch, kBatch, BenchSupport::median(ratios), *low, *high, size_t(ratios.size()));
}

void flat(Window1* window)
{
    const QStringList files = makeFiles(g_home->filePath(QStringLiteral("flat")), g_count);
    const double rssBefore = rssMiB();
    const double sharedBefore = statusMiB("RssShmem");
    std::vector<double> perWindow;
    std::vector<double> cpuPerWindow;
    for (int start = 0; start < files.size(); start += kBlock) {
        const QStringList block = files.mid(start, kBlock);
        const double cpuBefore = WholeApp::threadSeconds();
        const double seconds = appSeconds(window, block);
        perWindow.push_back(seconds * 1000 / block.size());
        cpuPerWindow.push_back((WholeApp::threadSeconds() - cpuBefore) * 1000 / block.size());
        std::printf("windows %4d-%4d: %.1f ms per window (GUI thread %.1f ms), RSS %.0f MiB (shared %.0f MiB)\n",
                    start + 1, start + int(block.size()), perWindow.back(), cpuPerWindow.back(), rssMiB(),
                    statusMiB("RssShmem"));
        std::fflush(stdout);
    }
    const double rssAfter = rssMiB();
    const double shared = (statusMiB("RssShmem") - sharedBefore) / files.size();
    const double whole = (rssAfter - rssBefore) / files.size();
    std::printf("GUI thread per window, last block / first block: %.2f\n", cpuPerWindow.back() / cpuPerWindow.front());
    std::printf("cost per window, last block / first block: %.2f (goal: flat); memory per window %.2f MiB "
                "(goal < 2): %.2f MiB shared with the X server (the window's back buffer), %.2f MiB our own\n",
                perWindow.back() / perWindow.front(), whole, shared, whole - shared);
}

void drive()
{
    Window1* window = Window1::existingInstance();
    if (!window) {
        std::fprintf(stderr, "no main window\n");
        g_exitCode = 1;
        App::requestQuit();
        return;
    }
    BatchDialogs::current().askManyInfoWindows = [] { return true; };
    window->MyNSToolbarItemMBS_Event_Action(QStringLiteral("Info"));
    window->RadioButtonInfoOpenMultiWindow()->setChecked(true);
    if (g_mode == u"flat")
        flat(window);
    else
        pairs(window);
    App::requestQuit();
}

} // namespace

int main(int argc, char** argv)
{
    g_mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("pairs");
    g_count = argc > 2 ? QByteArray(argv[2]).toInt() : (g_mode == u"flat" ? 1000 : 5);
    if ((g_mode != u"pairs" && g_mode != u"flat") || g_count < 1) {
        std::fprintf(stderr, "usage: %s pairs [ROUNDS] | flat [WINDOWS]\n", argv[0]);
        return 2;
    }
    QTemporaryDir home;
    g_home = &home;
    BenchSupport::usePrivateHome(home);

    // Without this benchmark's arguments; driven once it runs.
    const int code = WholeApp::run(1, argv, &drive);
    return g_exitCode ? g_exitCode : code;
}
