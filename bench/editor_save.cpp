// Saving one edited row of a 10,000-row file: what the editor adds to ExifTool's own time.
// The row pass over all rows before the write and the refresh after it (rows brought in line,
// the cache entry replaced, the list searched again and reset) are timed apart from the one
// ExifTool run, which writes a real picture.
#include "app/App.h"
#include "app/Settings.h"
#include "batch/WriterHooks.h"
#include "editor/EditorReading.h"
#include "editor/EditorRowModel.h"
#include "editor/EditorRows.h"
#include "editor/EditorSave.h"
#include "editor/RowPass.h"
#include "info/ListingParser.h"
#include "rules/tag_catalogue/TagCatalogue.h"

#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Counts the two group headings as well: 2 headings, 2 EXIF lines and 9,996 generated lines make
// 10,000.
constexpr int Rows = 10000;

QString listing()
{
    QString text = QStringLiteral("---- EXIF ----\nArtist                          : Ann\n"
                                  "Date/Time Original              : 2024:01:02 03:04:05\n"
                                  "---- MakerNotes ----\n");
    for (int i = 0; i < Rows - 4; ++i)
        text += QStringLiteral("Custom Function %1                : Value number %2\n").arg(i).arg(i * 7);
    return text;
}

// Only the Artist value has a counterpart in the real picture; the maker-note rows exist in the
// parsed text alone. They give the row passes their load while ExifTool's write stays small.
void BM_SaveOneEditedRowOf10000(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("p.jpg"));
    QImage(64, 48, QImage::Format_RGB32).save(file, "JPEG");
    QProcess::execute(QStringLiteral("exiftool"), {QStringLiteral("-q"), QStringLiteral("-overwrite_original"),
                                                   QStringLiteral("-EXIF:Artist=Ann"), file});
    SettingsSnapshot settings;
    settings.SwitchOptionsAllwaysBackup = false;
    settings.SwitchShowInFinder = false;
    // The lambda holds its own copy of the settings. The source and the message hook are shared by
    // the process, so both are put back at the end.
    Settings::setSource([settings] { return settings; });
    WriterHooks::current().showMessage = [](const QString&, const QString&) {};

    TagCatalogue::shared();
    NodeList nodes;
    GpsTexts gps;
    ListingParser::ParseGroupedListing(listing(), file, nodes, gps);
    EditorRows rows;
    EditorReading::markRows(nodes, nodes.size(), 0, rows.policy());
    rows.setPath(file);
    rows.takeRows(nodes, gps);
    EditorRowModel model(&rows);

    double passMs = 0, refreshMs = 0, totalMs = 0;
    int n = 0;
    for (auto _ : state) {
        // Row 1 is the Artist row. The running number ("Bea 0", "Bea 1") makes its value differ
        // from the one saved the round before, so there is something to write each time.
        rows.Nodes.at(1)->Value = QStringLiteral("Bea %1").arg(n++);
        QElapsedTimer clock;
        clock.start();
        // Timed separately because write() repeats this pass together with the ExifTool run, where
        // its share could not be told apart.
        const RowPass pass = RowPass::of(rows.Nodes);
        passMs = clock.nsecsElapsed() / 1e6;
        clock.restart();
        const EditorSave::Result result = EditorSave::write(rows.Nodes, file); // the row pass again, and ExifTool
        totalMs = clock.nsecsElapsed() / 1e6;
        clock.restart();
        EditorSave::bringInLine(rows, result);
        EditorSave::settleCache(rows, result, file);
        rows.rebuildBySearch(QString());
        // Comes last, once the rows and the search result are settled. No list is attached to this
        // model, so the refresh time contains no painting.
        model.rebuilt();
        refreshMs = clock.nsecsElapsed() / 1e6;
        // One edited row must give exactly one argument. Without this check, a round that wrote
        // nothing would pass for a very fast save.
        if (!result.saved() || pass.arguments.size() != 1)
            state.SkipWithError("the save did not write");
        // Leaves out the write() time, which is reported only as a counter.
        state.SetIterationTime((passMs + refreshMs) / 1000.0);
    }
    state.counters["rows"] = rows.Nodes.size();
    state.counters["row_pass_ms"] = passMs;
    state.counters["refresh_after_write_ms"] = refreshMs;
    state.counters["added_to_exiftool_ms"] = passMs + refreshMs;
    state.counters["write_with_exiftool_ms"] = totalMs;
    Settings::setSource({});
    WriterHooks::reset();
}
BENCHMARK(BM_SaveOneEditedRowOf10000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    // Set whatever the environment says, and before App is built, because Qt chooses its platform
    // plugin at that moment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
