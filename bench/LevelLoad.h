// Loading a level as the world map does, timed by a benchmark: the gameplay scene with its level
// map, to the first frame, in a fresh world with nothing cached (art, templates and the map are
// read anew each time).
#pragma once

#include <benchmark/benchmark.h>

void TimeLevelLoads(benchmark::State& state, int level);
