// A 200-file copy batch and a 200-file change batch through the batch writers, each against a
// shell loop doing the same work per file (backup copy, the same exiftool command, the dates put
// back), in one run. Prints the two ratios; run it through writer_batches.sh.
#include "ShellBaseline.h"
#include "app/GlobalMethodes.h"
#include "app/Settings.h"
#include "batch/BatchWriters.h"
#include "batch/MainWindowOptions.h"
#include "batch/WriterBatch.h"
#include "batch/WriterHooks.h"
#include "platform/ToolLocator.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using ShellBaseline::kFiles;

// Times one batch: `write` is called once per file, in list order, with a single WriterBatch
// shared by the whole run, and the result is in seconds.
template <typename Write>
double writers(const QStringList& files, Write write)
{
    QElapsedTimer timer;
    timer.start();
    WriterBatch batch;
    for (int i = 0; i < files.size(); ++i) {
        // True only for the last file, so with 200 files it is set at i = 199 and false before
        // that.
        GlobalMethodes::ShowInFinderWhenFinished = i == files.size() - 1;
        write(batch, files.at(i));
    }
    // elapsed() counts whole milliseconds; dividing by 1000.0 keeps the fraction, so 2500 gives
    // 2.5.
    return timer.elapsed() / 1000.0;
}

// Both times are in seconds. A ratio below 1 means the writers were faster: 3 s against 4 s gives
// 0.750.
void report(benchmark::State& state, const char* what, double ours, double shell)
{
    state.counters["writers_s"] = ours;
    state.counters["shell_s"] = shell;
    state.counters["ratio"] = ours / shell;
    std::printf("%s: writers %.2f s, shell loop %.2f s, ratio %.3f\n", what, ours, shell, ours / shell);
}

void BM_CopyBatch(benchmark::State& state)
{
    for (auto _ : state) {
        // Holds the source and both file sets, and is deleted with them at the end of the pass.
        QTemporaryDir dir;
        const QString source = QDir(dir.path()).filePath(QStringLiteral("source.jpg"));
        QImage(16, 16, QImage::Format_RGB32).save(source);
        // Gives the source an EXIF tag to copy. execute() waits for exiftool to end, so this work
        // stays outside the timed part.
        QProcess::execute(QStringLiteral("exiftool"),
                          {QStringLiteral("-overwrite_original"), QStringLiteral("-EXIF:Artist=Bench"), source});
        MainWindowOptions options;
        // Only the EXIF switch is turned on here, to match the shell loop's -exif:all.
        options.SwitchCopyFileMeta = false;
        options.SwitchCopyFileExif = true;
        // The lambda holds its own copy, so the source stays usable after `options` goes out of
        // scope.
        MainWindowOptions::setSource([options] { return options; });
        // Each side gets its own folder, made with the same arguments, so neither works on files
        // the other has already changed.
        const QStringList ours = ShellBaseline::makeFiles(dir.path() + QStringLiteral("/ours"), Qt::darkCyan, false);
        ShellBaseline::makeFiles(dir.path() + QStringLiteral("/shell"), Qt::darkCyan, false);
        const double w = writers(
            ours, [&](WriterBatch& batch, const QString& f) { GlobalMethodes::CopyAll(batch, source, f); });
        const double s = ShellBaseline::shellLoop(dir.path() + QStringLiteral("/shell"),
                                   QStringLiteral("-TagsFromFile '%1' -exif:all").arg(source));
        report(state, "copy batch", w, s);
    }
}

void BM_ChangeBatch(benchmark::State& state)
{
    for (auto _ : state) {
        QTemporaryDir dir;
        MainWindowOptions options;
        options.SwitchChangeDates = true;
        options.TextFieldChangeToDate = QStringLiteral("2020:05:06 07:08:09");
        options.SwitchChangeGPS = true;
        // The sign carries the hemisphere: -33.5 matches South with 33.5 in the shell command
        // below, and the positive 151.25 matches East.
        options.TextFieldLat = QStringLiteral("-33.5");
        options.TextFieldLon = QStringLiteral("151.25");
        MainWindowOptions::setSource([options] { return options; });
        const QStringList ours = ShellBaseline::makeFiles(dir.path() + QStringLiteral("/ours"), Qt::darkCyan, false);
        ShellBaseline::makeFiles(dir.path() + QStringLiteral("/shell"), Qt::darkCyan, false);
        const double w =
            writers(ours, [](WriterBatch& batch, const QString& f) { GlobalMethodes::ChangeAll(batch, f); });
        const double s = ShellBaseline::shellLoop(dir.path() + QStringLiteral("/shell"),
                                   QStringLiteral("-AllDates='2020:05:06 07:08:09' -EXIF:GPSLongitudeRef=East "
                                                  "-EXIF:GPSLongitude='151.25\"' -EXIF:GPSLatitudeRef=South "
                                                  "-EXIF:GPSLatitude='33.5\"'"));
        report(state, "change batch", w, s);
    }
}

// One iteration, since a pass builds its own files and does its own timing. The library's time
// also covers that setup, so read the counters instead.
BENCHMARK(BM_CopyBatch)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ChangeBatch)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

// Written out in place of BENCHMARK_MAIN because the application object, settings and hooks must
// exist before the first batch runs.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ToolLocator::setMissingToolHandler([](Tool, const QString& message) { std::fprintf(stderr, "%s\n", qPrintable(message)); });
    SettingsSnapshot settings; // defaults: own folder, backup, dates kept
    settings.SwitchShowInFinder = false;
    Settings::setSource([settings] { return settings; });
    WriterHooks::current().showMessage = [](const QString& m, const QString&) {
        std::fprintf(stderr, "message: %s\n", qPrintable(m));
    };
    // Answers at once, so no batch waits for a person to pick a folder.
    WriterHooks::current().chooseFolder = [](const QString&) { return QString(); };
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
