// Lookups as the reading threads make them (one per ExifTool tag row) and the one-time build
// of the index. Targets: median lookup under 1 microsecond, index built in under 50 ms.
#include "rules/tag_catalogue/TagCatalogue.h"

#include <benchmark/benchmark.h>

#include <QList>
#include <QRandomGenerator>
#include <utility>

namespace {

// Rows like a camera file gives: mostly known tags of the big lists, some unknown tags, some
// groups outside the catalogue, in every letter case the reader may hand over.
QList<std::pair<QString, QString>> sampleRows()
{
    const TagCatalogue& catalogue = TagCatalogue::shared();
    QList<std::pair<QString, QString>> rows;
    QRandomGenerator random(7);
    for (const QString& key : TagCatalogue::listKeys()) {
        const QList<TagCatalogueEntry>& entries = catalogue.entries(key);
        for (int i = 0; i < 200 && !entries.isEmpty(); ++i)
            rows.append({key.toUpper(), entries.at(random.bounded(int(entries.size()))).name});
    }
    for (int i = 0; i < 200; ++i) {
        rows.append({QStringLiteral("MAKERNOTES"), QStringLiteral("Unknown Tag %1").arg(i)});
        rows.append({QStringLiteral("MPF"), QStringLiteral("MP Image Start")});
        rows.append({QStringLiteral("EXIF"), QStringLiteral("gps latitude ref")});
    }
    std::shuffle(rows.begin(), rows.end(), *QRandomGenerator::global());
    return rows;
}

void BM_Lookup(benchmark::State& state)
{
    const TagCatalogue& catalogue = TagCatalogue::shared();
    const QList<std::pair<QString, QString>> rows = sampleRows();
    qsizetype next = 0;
    for (auto _ : state) {
        const auto& [group, tag] = rows.at(next);
        TagLookup answer = catalogue.lookup(group, tag);
        benchmark::DoNotOptimize(answer);
        if (++next == rows.size())
            next = 0;
    }
}
BENCHMARK(BM_Lookup)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kNanosecond);

void BM_BuildIndex(benchmark::State& state)
{
    const QStringList texts = TagCatalogue::builtInTexts();
    for (auto _ : state) {
        TagCatalogue catalogue(texts);
        benchmark::DoNotOptimize(catalogue);
    }
}
BENCHMARK(BM_BuildIndex)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

// The whole first use: reading the lists out of the program's resources and indexing them.
void BM_LoadAndBuild(benchmark::State& state)
{
    for (auto _ : state) {
        TagCatalogue catalogue(TagCatalogue::builtInTexts());
        benchmark::DoNotOptimize(catalogue);
    }
}
BENCHMARK(BM_LoadAndBuild)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
