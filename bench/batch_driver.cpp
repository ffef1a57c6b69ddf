// A 200-file remove batch through the whole batch driver (progress sheet, yields, the writer,
// the backup copy, dates) against a shell loop doing the same work per file: the backup copy and
// the same exiftool command, the dates put back. Measured in one run; prints the ratio (target:
// at most 1.15). Run it through batch_driver.sh.
#include "ShellBaseline.h"
#include "app/GlobalMethodes.h"
#include "app/Settings.h"
#include "batch/InitiateBatch.h"
#include "batch/MainWindowOptions.h"
#include "batch/WindowProgress.h"
#include "batch/WriterHooks.h"
#include "platform/ToolLocator.h"
#include "wiring/Wiring.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using ShellBaseline::kFiles;

double driver(const QStringList& files)
{
    QElapsedTimer timer;
    timer.start();
    GlobalMethodes::InitiateBatch(files);
    const double seconds = timer.elapsed() / 1000.0;
    if (WindowProgress* sheet = WindowProgress::existingInstance())
        sheet->closeSheet();
    return seconds;
}

void BM_RemoveBatch(benchmark::State& state)
{
    for (auto _ : state) {
        QTemporaryDir dir;
        const QStringList ours = ShellBaseline::makeFiles(dir.path() + QStringLiteral("/ours"), Qt::darkYellow, true);
        ShellBaseline::makeFiles(dir.path() + QStringLiteral("/shell"), Qt::darkYellow, true);
        const double s = ShellBaseline::shellLoop(dir.path() + QStringLiteral("/shell"), QStringLiteral("-all="));
        const double w = driver(ours);
        state.counters["driver_s"] = w;
        state.counters["shell_s"] = s;
        state.counters["ratio"] = w / s;
        std::printf("remove batch of %d files: driver %.2f s, shell loop %.2f s, ratio %.3f (target <= 1.15)\n", kFiles, w,
                    s, w / s);
    }
}
BENCHMARK(BM_RemoveBatch)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Wiring::install();
    ToolLocator::setMissingToolHandler([](Tool, const QString& message) { std::fprintf(stderr, "%s\n", qPrintable(message)); });
    SettingsSnapshot settings; // defaults: own folder, backup, dates kept
    settings.SwitchShowInFinder = false;
    Settings::setSource([settings] { return settings; });
    WriterHooks::current().showMessage = [](const QString& m, const QString&) { std::fprintf(stderr, "message: %s\n", qPrintable(m)); };
    WriterHooks::current().chooseFolder = [](const QString&) { return QString(); };

    // The main window the sheet belongs to; the remove page with its defaults ("Remove All Metadata").
    QWidget mainWindow;
    mainWindow.resize(738, 500);
    mainWindow.show();
    MainWindowOptions options;
    options.page = 1;
    MainWindowOptions::setSource([options] { return options; });
    MainWindowOptions::WindowHooks hooks;
    hooks.sheetParent = [&mainWindow] { return &mainWindow; };
    MainWindowOptions::setWindowHooks(hooks);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
