// Forty files opened in separate editor windows, as the batch does after its question was
// answered "open": how long until every window lists its rows, the longest stretch the GUI
// thread went without serving its event loop meanwhile (a 5 ms heartbeat timer's widest gap),
// and the memory each window adds.
#include "app/App.h"
#include "app/GlobalMethodes.h"
#include "app/Settings.h"
#include "editor/per_file/EditorMultiWindows.h"
#include "editor/per_file/WindowEditorMulti.h"
#include "platform/EventLoopYield.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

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

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
