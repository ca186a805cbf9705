// Loading a level as the world map does: the gameplay scene with its level map, to the first frame.
#include <benchmark/benchmark.h>

#include "LevelLoad.h"

namespace {

void BM_LoadLevelToFirstFrame(benchmark::State& state) { TimeLevelLoads(state, static_cast<int>(state.range(0))); }
BENCHMARK(BM_LoadLevelToFirstFrame)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

}  // namespace
