// The cost of one idle pass when nothing is due: the price the program pays
// each time its event loop runs dry.
#include "shell/IdleScheduler.h"

#include <benchmark/benchmark.h>

namespace {

void BM_IdlePassNothingDue(benchmark::State& state)
{
    IdleScheduler scheduler;
    int runs = 0;
    // The program's table: eleven slots with their intervals.
    for (int32_t interval : {700, 100, 100, 500, 700, 0, 50, 50, 50, 0, 0})
        scheduler.AddTask(interval == 0 ? 3'600'000 : interval * 1000, [&runs](bool&) { ++runs; });
    bool done = true;
    scheduler.RunIdleTasks(done); // the first two passes run every slot
    scheduler.RunIdleTasks(done);
    for (auto _ : state) {
        done = true;
        scheduler.RunIdleTasks(done);
        benchmark::DoNotOptimize(done);
    }
    state.counters["ticks_run"] = runs - 22;
}
BENCHMARK(BM_IdlePassNothingDue);

} // namespace

BENCHMARK_MAIN();
