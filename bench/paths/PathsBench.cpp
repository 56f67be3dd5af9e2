// The file search on a directory of 10 000 files: the existence test that the
// destination list makes, and the full listing that the infection survey
// makes. scripts/bench-paths.sh runs these beside find on the same tree.
#include "paths/PathFunctions.h"
#include "paths/dos/DosFileSearch.h"
#include "paths/dos/DosView.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using Dos::DosFileSearch;
using Dos::DosView;
using Dos::DosAttribute::AnyFile;

namespace {

constexpr int kFileCount = 10000;

// The directory to search, as a DOS path: $KOX_BENCH_DIR when set, otherwise
// a temporary directory of 10 000 small files made once.
const QString& BenchDirectory()
{
    static std::unique_ptr<QTemporaryDir> made;
    static const QString directory = [] {
        QString native = qEnvironmentVariable("KOX_BENCH_DIR");
        if (native.isEmpty()) {
            made = std::make_unique<QTemporaryDir>();
            native = made->path();
            for (int i = 1; i <= kFileCount; ++i) {
                QFile file(QStringLiteral("%1/file%2.dat").arg(native).arg(i, 5, 10, QLatin1Char('0')));
                if (file.open(QIODevice::WriteOnly))
                    file.write("MZ");
            }
        }
        return DosView::DosPathOf(QDir(native).absolutePath());
    }();
    return directory;
}

void BM_MatchingFileExistsFirstFile(benchmark::State& state)
{
    const QString mask = BenchDirectory() + QStringLiteral("\\*.*");
    for (auto _ : state)
        benchmark::DoNotOptimize(MatchingFileExists(mask));
}
BENCHMARK(BM_MatchingFileExistsFirstFile);

// A mask that no name matches reads the whole directory.
void BM_MatchingFileExistsNoMatch(benchmark::State& state)
{
    const QString mask = BenchDirectory() + QStringLiteral("\\*.NONE");
    for (auto _ : state)
        benchmark::DoNotOptimize(MatchingFileExists(mask));
}
BENCHMARK(BM_MatchingFileExistsNoMatch)->Unit(benchmark::kMillisecond);

// An upper-cased name of a lower-case file: found by reading the directory.
void BM_MatchingFileExistsUpperCasedName(benchmark::State& state)
{
    const QString path = BenchDirectory() + QStringLiteral("\\FILE09999.DAT");
    for (auto _ : state)
        benchmark::DoNotOptimize(MatchingFileExists(path));
}
BENCHMARK(BM_MatchingFileExistsUpperCasedName)->Unit(benchmark::kMillisecond);

void BM_FullListing(benchmark::State& state, const char* pattern)
{
    const QString mask = BenchDirectory() + QStringLiteral("\\") + QString::fromLatin1(pattern);
    for (auto _ : state) {
        QList<Dos::DosDirEntry> entries;
        DosFileSearch search(mask, AnyFile);
        Dos::DosDirEntry entry;
        while (search.Next(entry))
            entries.append(entry);
        if (entries.empty())
            state.SkipWithError("nothing listed: is KOX_BENCH_DIR a folder of files?");
        benchmark::DoNotOptimize(entries.data());
    }
}
BENCHMARK_CAPTURE(BM_FullListing, all, "*.*")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullListing, dat, "*.DAT")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
