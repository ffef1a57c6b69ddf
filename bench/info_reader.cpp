// Reading a large file's listings against the time ExifTool takes to print them. The grouped
// listing comes from the real ExifTool run once on an XMP packet of 10,000 tags (the size of a
// raw file's maker notes); the MediaInfo listing is 500 lines in MediaInfo's layout. Measured:
// both parsers, the displayed copies and filling the list model. Prints ExifTool's own time
// and the ratio (target: at most 5 %).
#include "info/InfoRowModel.h"
#include "info/ListingParser.h"
#include "info/TagSearch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Filled once in main before the benchmarks run and only read by them, so ExifTool's process time
// stays out of the measured loops.
QString g_grouped;
QString g_mediaInfo;
// Wall time in milliseconds from starting the process to its exit, so it includes ExifTool's own
// start-up. It is the divisor of the final ratio.
double g_exifToolMs = 0;

// Writes one property per tag and returns the path, or an empty string when the file can't be
// opened. The file is closed as the function returns, so everything is on disk before ExifTool is
// started on it.
QString writeBigXmp(const QString& folder, int tags)
{
    const QString path = folder + QStringLiteral("/big.xmp");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write("<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n<x:xmpmeta xmlns:x='adobe:ns:meta/'>"
            "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
            "<rdf:Description rdf:about='' xmlns:qv='http://example.com/qv/1.0/'>\n");
    // One arg() call replaces every %1, so i = 7 gives <qv:Field7>Value number 7 with some
    // text</qv:Field7>.
    for (int i = 0; i < tags; ++i)
        f.write(QStringLiteral("<qv:Field%1>Value number %1 with some text</qv:Field%1>\n").arg(i).toUtf8());
    f.write("</rdf:Description></rdf:RDF></x:xmpmeta>\n<?xpacket end='w'?>\n");
    return path;
}

// A full section takes 42 lines: a heading, 40 fields and a blank line. For 500 lines, eleven full
// sections make 462, then a heading and 37 fields reach 500. The closing blank line is added
// without a check, so the text ends at 501 lines.
QString mediaInfoListing(int lines)
{
    QString text;
    const char* sections[] = {"General", "Video", "Audio #1", "Audio #2", "Text #1", "Menu"};
    int written = 0;
    for (int s = 0; written < lines; s = (s + 1) % 6) {
        text += QString::fromUtf8(sections[s]) + u'\n';
        ++written;
        // Padding the name to 41 characters puts the colon in the same column on each field line.
        for (int i = 0; i < 40 && written < lines; ++i, ++written)
            text += QStringLiteral("Field name %1").arg(i).leftJustified(41) + QStringLiteral(": 16:9 value %1\n").arg(i);
        text += u'\n';
        ++written;
    }
    return text;
}

void BM_ParseAndFill(benchmark::State& state)
{
    InfoRowModel model;
    for (auto _ : state) {
        // Each round starts with an empty list. The grouped listing has to be parsed first because
        // the group it returns is an argument of the second parser.
        NodeList rows;
        GpsTexts gps;
        const QString group = ListingParser::ParseGroupedListing(g_grouped, QStringLiteral("/p/big.xmp"), rows, gps);
        ListingParser::ParseMediaInfoListing(g_mediaInfo, QStringLiteral("/p/big.xmp"), rows, group);
        // The model outlives the loop, so from the second round on setRows also pays for replacing
        // the previous rows.
        model.setRows(TagSearch::doSearch(rows, QString()));
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["rows"] = model.rowCount();
}
BENCHMARK(BM_ParseAndFill)->Unit(benchmark::kMillisecond);

void BM_SearchTwoLetters(benchmark::State& state)
{
    NodeList rows;
    GpsTexts gps;
    // Parsed once outside the loop, which leaves only the search and the filling of the model in
    // the measured time.
    ListingParser::ParseGroupedListing(g_grouped, QStringLiteral("/p/big.xmp"), rows, gps);
    InfoRowModel model;
    for (auto _ : state) {
        model.setRows(TagSearch::doSearch(rows, QStringLiteral("d9")));
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_SearchTwoLetters)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString exiftool = QStandardPaths::findExecutable(QStringLiteral("exiftool"));
    if (exiftool.isEmpty()) {
        std::fprintf(stderr, "exiftool is not installed\n");
        return 1;
    }
    QTemporaryDir dir;
    const QString xmp = writeBigXmp(dir.path(), 10000);
    QElapsedTimer timer;
    timer.start();
    QProcess p;
    p.start(exiftool, {QStringLiteral("-g"), QStringLiteral("--"), xmp});
    // -1 waits without a limit instead of the default 30 seconds. QProcess collects the output
    // while it waits, so the read below gets all of it.
    p.waitForFinished(-1);
    g_exifToolMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    g_grouped = QString::fromUtf8(p.readAllStandardOutput());
    g_mediaInfo = mediaInfoListing(500);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    // One more timed round outside the framework for the ratio line.
    QElapsedTimer ours;
    ours.start();
    constexpr int rounds = 10;
    // Unlike the benchmark above, each round builds and destroys its own model, and that cost is
    // part of the time.
    for (int i = 0; i < rounds; ++i) {
        NodeList rows;
        GpsTexts gps;
        const QString group = ListingParser::ParseGroupedListing(g_grouped, QStringLiteral("/p/big.xmp"), rows, gps);
        ListingParser::ParseMediaInfoListing(g_mediaInfo, QStringLiteral("/p/big.xmp"), rows, group);
        InfoRowModel model;
        model.setRows(TagSearch::doSearch(rows, QString()));
    }
    // Nanoseconds become milliseconds, then the mean of one round. A total of 400 ms gives 40 ms,
    // which against 1000 ms for ExifTool prints a ratio of 4 %.
    const double oursMs = static_cast<double>(ours.nsecsElapsed()) / 1e6 / rounds;
    std::printf("grouped listing: %lld lines; MediaInfo listing: %lld lines\n",
                static_cast<long long>(g_grouped.count(u'\n')), static_cast<long long>(g_mediaInfo.count(u'\n')));
    std::printf("exiftool -g: %.1f ms; parse + fill: %.2f ms; ratio %.2f %% (target <= 5 %%)\n", g_exifToolMs,
                oursMs, 100.0 * oursMs / g_exifToolMs);
    benchmark::Shutdown();
    return 0;
}
