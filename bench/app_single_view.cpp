// The whole app, started as `quorvel` starts, in Info mode with "Open files in one window": a
// batch of small JPEGs dropped on its main window, handed over to the single-view information
// window. Per round it times the hand-over (the drop) to the first rows of the first file painted
// in the window's list, and the GUI thread's processor time meanwhile. From that it takes off the
// waits the window and the batch are asked to make (the 5 ms after the progress sheet shows, the
// 250 ms before the window loads its first file) and the tools' own reading of that file (one
// grouped listing from the running ExifTool and one MediaInfo, timed by themselves right after),
// which leaves what the app itself adds. The window is closed after each round.
//
//   app_single_view [FILES [ROUNDS]]   default 2000 files, 5 rounds; prints each round and the medians
//
// Run it under a display through app_single_view.sh (a window manager when one is installed).
#include "BenchSupport.h"
#include "WholeApp.h"
#include "app/App.h"
#include "info/InfoListView.h"
#include "info/InfoRowModel.h"
#include "info/ListingReader.h"
#include "info/WindowInfoSingleView.h"
#include "main_window/Window1.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QPointer>
#include <QRadioButton>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// The waits the hand-over is meant to make: the progress sheet's 5 ms and the window's 250 ms.
constexpr double kAskedWaitsMs = 5 + 250;

QTemporaryDir* g_home = nullptr;
int g_files = 2000;
int g_rounds = 5;
int g_exitCode = 0;

// Notes when the single-view list first paints with rows in it.
class FirstRows : public QObject
{
public:
    QElapsedTimer* clock = nullptr;
    double atMs = -1;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (atMs >= 0 || event->type() != QEvent::Paint)
            return false;
        WindowInfoSingleView* w = WindowInfoSingleView::existingInstance();
        if (w && watched == w->cocoaListboxSingle()->viewport() && w->listModel()->rowCount() > 0)
            atMs = clock->nsecsElapsed() / 1e6;
        return false;
    }
};

void closeWindow()
{
    if (WindowInfoSingleView* w = WindowInfoSingleView::existingInstance())
        w->close();
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 700)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

double toolsMs(const QString& file)
{
    QElapsedTimer timer;
    timer.start();
    ListingReader::read(file, ToolRunner::Manner::Yielding);
    return timer.nsecsElapsed() / 1e6;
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
    window->MyNSToolbarItemMBS_Event_Action(QStringLiteral("Info"));
    window->RadioButtonInfoOpenOneWindow()->setChecked(true);
    const QStringList files = WholeApp::makePhotos(g_home->filePath(QStringLiteral("files")), g_files, 5);
    // ExifTool kept running and the file's pages read once, as on a desktop that has used the app.
    toolsMs(files.first());

    QList<double> firstRows, beyond, gui, tools;
    for (int round = 0; round < g_rounds; ++round) {
        QElapsedTimer clock;
        FirstRows watch;
        watch.clock = &clock;
        qApp->installEventFilter(&watch);
        const double cpuBefore = WholeApp::threadSeconds();
        clock.start();
        window->CanvasDropTargetFile_DropObject(files);
        while (watch.atMs < 0 && clock.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
        const double cpu = (WholeApp::threadSeconds() - cpuBefore) * 1000;
        qApp->removeEventFilter(&watch);
        closeWindow();
        const double read = toolsMs(files.first());
        firstRows << watch.atMs;
        gui << cpu;
        tools << read;
        beyond << watch.atMs - kAskedWaitsMs - read;
        std::printf("round %d: first rows %.0f ms after the hand-over of %d files; waits asked %.0f ms, the tools' "
                    "reading %.0f ms, the app beyond them %.0f ms; GUI thread busy %.0f ms\n",
                    round + 1, watch.atMs, g_files, kAskedWaitsMs, read, beyond.last(), cpu);
        std::fflush(stdout);
    }
    std::printf("median of %d rounds: first rows %.0f ms, the app beyond the asked waits and the tools %.0f ms "
                "(goal <= 250), GUI thread busy %.0f ms, tools %.0f ms\n",
                g_rounds, BenchSupport::median(firstRows), BenchSupport::median(beyond), BenchSupport::median(gui),
                BenchSupport::median(tools));
    App::requestQuit();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        g_files = QByteArray(argv[1]).toInt();
    if (argc > 2)
        g_rounds = QByteArray(argv[2]).toInt();
    if (g_files < 1 || g_rounds < 1) {
        std::fprintf(stderr, "usage: %s [FILES [ROUNDS]]\n", argv[0]);
        return 2;
    }
    QTemporaryDir home;
    g_home = &home;
    BenchSupport::usePrivateHome(home);

    // Without this benchmark's arguments; driven once it runs.
    const int code = WholeApp::run(1, argv, &drive);
    return g_exitCode ? g_exitCode : code;
}
