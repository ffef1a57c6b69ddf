// A 200-file remove batch through the whole batch driver (progress sheet, yields, the writer,
// the backup copy, dates) against a shell loop doing the same work per file: the backup copy and
// the same exiftool command, the dates put back. Measured in one run; prints the ratio (target:
// at most 1.15). Run it through batch_driver.sh.
#include "app/GlobalMethodes.h"
#include "app/Settings.h"
#include "batch/InitiateBatch.h"
#include "batch/MainWindowOptions.h"
#include "batch/WindowProgress.h"
#include "batch/WriterHooks.h"
#include "platform/ToolLocator.h"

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

constexpr int kFiles = 200;

QStringList makeFiles(const QString& folder)
{
    QDir().mkpath(folder);
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkYellow);
    QStringList files;
    for (int i = 0; i < kFiles; ++i) {
        const QString file = QDir(folder).filePath(QStringLiteral("photo %1.jpg").arg(i));
        image.save(file);
        QProcess::execute(QStringLiteral("exiftool"), {QStringLiteral("-q"), QStringLiteral("-overwrite_original"),
                                                       QStringLiteral("-EXIF:Artist=Bench"), file});
        files << file;
    }
    return files;
}

double shellLoop(const QString& folder)
{
    const QString script = QStringLiteral(
        "for f in \"$1\"/*.jpg; do b=\"$(dirname \"$f\")/Original_$(basename \"$f\")\"; "
        "cp -n --preserve=timestamps \"$f\" \"$b\"; exiftool -overwrite_original -all= -- \"$f\" "
        ">/dev/null 2>&1; touch -r \"$b\" \"$f\"; done");
    QElapsedTimer timer;
    timer.start();
    QProcess::execute(QStringLiteral("bash"), {QStringLiteral("-c"), script, QStringLiteral("loop"), folder});
    return timer.elapsed() / 1000.0;
}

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
        const QStringList ours = makeFiles(dir.path() + QStringLiteral("/ours"));
        makeFiles(dir.path() + QStringLiteral("/shell"));
        const double s = shellLoop(dir.path() + QStringLiteral("/shell"));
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
