// Quorvel's writers and readers with ExifTool kept running, side by side in one run with:
//  - the same work sent by a script to one `exiftool -stay_open` process (target: ratio <= 1.5
//    for the batches, <= 1.3 for the listings), and
//  - the old shell loop that starts exiftool for every file (target: at least 20 times faster).
// 200 small JPEGs per batch, backups on and dates kept (the default settings). Also prints how
// long the information window takes to show one file's rows once its listing is ready (<= 50 ms).
// Run it through running_exiftool.sh.
#include "ShellBaseline.h"
#include "app/GlobalMethodes.h"
#include "app/Settings.h"
#include "batch/BatchWriters.h"
#include "batch/MainWindowOptions.h"
#include "batch/WriterBatch.h"
#include "batch/WriterHooks.h"
#include "info/ListingReader.h"
#include "info/InfoRowModel.h"
#include "info/WindowInfo.h"
#include "platform/ExifToolPool.h"
#include "platform/ToolLocator.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Runs one writer over all files inside a single WriterBatch and returns the wall time in seconds.
// The write callable gets the batch and one path at a time, in list order.
template <typename Write>
double writers(const QStringList& files, Write write)
{
    QElapsedTimer timer;
    timer.start();
    WriterBatch batch;
    for (int i = 0; i < files.size(); ++i) {
        // A global flag, set before each write and true only for the last file: with 200 files,
        // only at index 199.
        GlobalMethodes::ShowInFinderWhenFinished = i == files.size() - 1;
        write(batch, files.at(i));
    }
    return timer.elapsed() / 1000.0;
}

void report(benchmark::State& state, const char* what, double ours, double stayOpen, double shell, double ratioTarget)
{
    state.counters["ours_s"] = ours;
    state.counters["stay_open_s"] = stayOpen;
    state.counters["shell_s"] = shell;
    state.counters["ratio"] = ours / stayOpen;
    state.counters["faster_than_shell"] = shell / ours;
    std::printf("%s: ours %.2f s, one stay_open process %.2f s (ratio %.2f, target <= %.1f), "
                "exiftool per file %.2f s (%.0fx faster, target >= 20x)\n",
                what, ours, stayOpen, ours / stayOpen, ratioTarget, shell, shell / ours);
    // Redirected output is buffered, so without the flush a finished result could stay unseen
    // while the next long batch runs.
    std::fflush(stdout);
}

// One job described three times: as options for our writers and as arguments for the two
// baselines. The three must ask for the same change, or the times compare different work.
struct Batch
{
    const char* name;
    MainWindowOptions options;
    // Read by a shell, so values with spaces or quote characters need shell quoting here.
    QString shellArguments;     // for the per-file shell loop
    // ExifTool takes each line as one whole argument, so shell quotes here would become part of
    // the value.
    QString stayOpenLines;      // the same, one argument per line
};

// Times the three ways one after another. Writing changes the files, so each way gets its own
// freshly made set, and none starts from what another has already written.
void runBatch(benchmark::State& state, const Batch& batch,
              const std::function<void(WriterBatch&, const QString&)>& write)
{
    for (auto _ : state) {
        QTemporaryDir dir;
        // The options are captured by value: the source stays installed after this function
        // returns and must not refer to the caller's Batch.
        MainWindowOptions::setSource([o = batch.options] { return o; });
        const QStringList ours = ShellBaseline::makeFiles(dir.path() + QStringLiteral("/ours"), Qt::darkCyan, true);
        ShellBaseline::makeFiles(dir.path() + QStringLiteral("/stay"), Qt::darkCyan, true);
        ShellBaseline::makeFiles(dir.path() + QStringLiteral("/shell"), Qt::darkCyan, true);
        const double w = writers(ours, write);
        const double k = ShellBaseline::stayOpenLoop(dir.path() + QStringLiteral("/stay"), batch.stayOpenLines);
        const double s = ShellBaseline::shellLoop(dir.path() + QStringLiteral("/shell"), batch.shellArguments);
        report(state, batch.name, w, k, s, 1.5);
    }
}

// The picture the copy batch takes its tags from. main sets it before the benchmarks run, and its
// folder lives until main returns.
QString g_source;

void BM_RemoveBatch(benchmark::State& state)
{
    Batch b{"remove batch", {}, QStringLiteral("-all="), QStringLiteral("-all=")};
    b.options.page = 1;
    runBatch(state, b, [](WriterBatch& batch, const QString& f) { GlobalMethodes::RemoveAll(batch, f); });
}

void BM_CopyBatch(benchmark::State& state)
{
    // The path is quoted for the shell. In the line form it stands alone on its line, without
    // quotes.
    Batch b{"copy batch", {}, QStringLiteral("-TagsFromFile '%1' -exif:all").arg(g_source),
            QStringLiteral("-TagsFromFile\n%1\n-exif:all").arg(g_source)};
    b.options.page = 2;
    // Of these two switches only Exif is on, matching the -exif:all of the baselines.
    b.options.SwitchCopyFileMeta = false;
    b.options.SwitchCopyFileExif = true;
    runBatch(state, b,
             [](WriterBatch& batch, const QString& f) { GlobalMethodes::CopyAll(batch, g_source, f); });
}

void BM_ChangeBatch(benchmark::State& state)
{
    // The baselines name the hemisphere and give a positive number, while the options below carry
    // the sign: -33.5 corresponds to South with 33.5, and 151.25 to East. The two notations have
    // to be changed together.
    Batch b{"change batch", {},
            QStringLiteral("-AllDates='2020:05:06 07:08:09' -EXIF:GPSLongitudeRef=East -EXIF:GPSLongitude='151.25\"' "
                           "-EXIF:GPSLatitudeRef=South -EXIF:GPSLatitude='33.5\"'"),
            QStringLiteral("-AllDates=2020:05:06 07:08:09\n-EXIF:GPSLongitudeRef=East\n-EXIF:GPSLongitude=151.25\"\n"
                           "-EXIF:GPSLatitudeRef=South\n-EXIF:GPSLatitude=33.5\"")};
    b.options.page = 5;
    b.options.SwitchChangeDates = true;
    b.options.TextFieldChangeToDate = QStringLiteral("2020:05:06 07:08:09");
    b.options.SwitchChangeGPS = true;
    b.options.TextFieldLat = QStringLiteral("-33.5");
    b.options.TextFieldLon = QStringLiteral("151.25");
    runBatch(state, b, [](WriterBatch& batch, const QString& f) { GlobalMethodes::ChangeAll(batch, f); });
}

// The single-view window's listing of every file, as it reads them (grouped listing, no MediaInfo).
void BM_ListingsForTheSingleView(benchmark::State& state)
{
    for (auto _ : state) {
        QTemporaryDir dir;
        // One set of files serves all three ways, because listing leaves the files as they are.
        const QStringList files = ShellBaseline::makeFiles(dir.path() + QStringLiteral("/read"), Qt::darkRed, true);
        QElapsedTimer timer;
        timer.start();
        qsizetype rows = 0;
        double firstMs = 0;
        for (const QString& file : files) {
            rows += ListingReader::read(file, ToolRunner::Manner::Yielding, false).nodes.size();
            // Zero means not taken yet, so only the first file sets it. It is kept apart because
            // the first read can include starting ExifTool, if nothing earlier in the run has done
            // so.
            if (firstMs == 0)
                firstMs = timer.nsecsElapsed() / 1e6;
        }
        const double ours = timer.elapsed() / 1000.0;
        // The script sends one file's arguments followed by -execute, then reads lines until
        // {ready} before it sends the next, so the files are handled strictly one at a time.
        // Turning -stay_open off ends the process, and wait holds the script until it has gone, so
        // that end is timed too.
        const QString script = QStringLiteral(
            "coproc ET { exiftool -stay_open True -@ - 2>&1; }\n"
            "for f in \"$1\"/*.jpg; do\n"
            "  printf '%s\\n' -g \"$f\" -execute >&\"${ET[1]}\"\n"
            "  while IFS= read -r line <&\"${ET[0]}\"; do [ \"$line\" = '{ready}' ] && break; done\n"
            "done\n"
            "printf '%s\\n' -stay_open False >&\"${ET[1]}\"\nwait\n");
        timer.restart();
        // With bash -c, the first word after the script becomes $0 and the next one $1. "read" is
        // therefore only a name, and the folder is what the loop goes through.
        QProcess::execute(QStringLiteral("bash"), {QStringLiteral("-c"), script, QStringLiteral("read"),
                                                   dir.path() + QStringLiteral("/read")});
        const double stayOpen = timer.elapsed() / 1000.0;
        timer.restart();
        QProcess::execute(QStringLiteral("bash"),
                          {QStringLiteral("-c"), QStringLiteral("for f in \"$1\"/*.jpg; do exiftool -g -- \"$f\" >/dev/null; done"),
                           QStringLiteral("read"), dir.path() + QStringLiteral("/read")});
        const double shell = timer.elapsed() / 1000.0;
        benchmark::DoNotOptimize(rows);
        state.counters["first_file_ms"] = firstMs;
        // The average without the first file: 1000 ms in all with 204 ms for the first leaves 796
        // ms over 199 files, or 4 ms each.
        const double later = (ours * 1000.0 - firstMs) / (files.size() - 1);
        state.counters["later_files_ms"] = later;
        report(state, "200 listings", ours, stayOpen, shell, 1.3);
        std::printf("  first listing %.1f ms, each later one %.2f ms\n", firstMs, later);
    }
}

// One information window: its rows are on show this long after ExifTool's listing is ready.
void BM_InformationWindow(benchmark::State& state)
{
    for (auto _ : state) {
        QTemporaryDir dir;
        // The macro has to expand to a string literal, since it is joined with the file name at
        // compile time. Without that picture a generated one takes its place.
        const QString real = QStringLiteral(QUORVEL_REAL_FIXTURES "/Canon.jpg");
        const QString file = QFile::exists(real) ? real
                                                 : ShellBaseline::makeFiles(dir.path() + QStringLiteral("/one"), Qt::darkBlue, true).first();
        ListingReader::read(file, ToolRunner::Manner::Yielding, false); // ExifTool is running from here on
        QElapsedTimer timer;
        timer.start();
        // The second read is the one that counts. Its time is later subtracted from the window's,
        // so it must do the same reading: the same file and no MediaInfo, as in the settings made
        // in main.
        ListingReader::read(file, ToolRunner::Manner::Yielding, false);
        const double listingMs = timer.nsecsElapsed() / 1e6;
        // Built before the timer restarts, so constructing the window is not part of the figure.
        auto* window = new WindowInfo;
        timer.restart();
        window->InitialiseEditWindow(file);
        const double windowMs = timer.nsecsElapsed() / 1e6;
        // The model is reached through the window, so the count has to be taken before the window
        // is deleted.
        const qsizetype rows = window->rowModel()->rowCount();
        delete window;
        state.counters["listing_ms"] = listingMs;
        // Opening the window is taken to contain one listing like the one just timed. 40 ms to
        // open with a 12 ms listing leaves 28 ms for showing the rows.
        state.counters["rows_after_listing_ms"] = windowMs - listingMs;
        std::printf("information window for %s: %lld rows shown %.1f ms after its listing was ready "
                    "(target <= 50 ms; listing %.1f ms)\n",
                    qPrintable(QFileInfo(file).fileName()), static_cast<long long>(rows), windowMs - listingMs, listingMs);
        std::fflush(stdout);
    }
}

// One iteration each, as a single pass already handles whole sets of files in three ways.
// Benchmarks run in the order of registration, so the information window comes first.
BENCHMARK(BM_InformationWindow)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveBatch)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_CopyBatch)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ChangeBatch)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ListingsForTheSingleView)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ToolLocator::setMissingToolHandler([](Tool, const QString& message) { std::fprintf(stderr, "%s\n", qPrintable(message)); });
    // Set before any benchmark reads or writes, so that our side uses the kept-running ExifTool
    // that the comparison is about.
    ExifToolPool::setMode(ExifToolPool::Mode::Running);
    SettingsSnapshot settings; // defaults: own folder, backup, dates kept
    settings.SwitchShowInFinder = false;
    settings.showMediaInfoData = false;
    // The lambda holds its own copy, so changing the local settings after this line has no effect.
    Settings::setSource([settings] { return settings; });
    // Messages go to stderr and the folder question below is answered at once, so these hooks
    // don't hold up the run waiting for a user.
    WriterHooks::current().showMessage = [](const QString& m, const QString&) {
        std::fprintf(stderr, "message: %s\n", qPrintable(m));
    };
    WriterHooks::current().chooseFolder = [](const QString&) { return QString(); };
    QTemporaryDir sourceDir;
    g_source = QDir(sourceDir.path()).filePath(QStringLiteral("source.jpg"));
    QImage(16, 16, QImage::Format_RGB32).save(g_source);
    // Gives the source an EXIF tag, so that the copy batch has something to copy.
    // -overwrite_original keeps ExifTool from leaving a backup beside it.
    QProcess::execute(QStringLiteral("exiftool"),
                      {QStringLiteral("-q"), QStringLiteral("-overwrite_original"), QStringLiteral("-EXIF:Artist=Bench"), g_source});

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Stops the pool after the last benchmark and while the application object still exists.
    ExifToolPool::shutdown();
    return 0;
}
