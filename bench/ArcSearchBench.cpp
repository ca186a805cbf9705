// The arc shooter's aim as a longbow runs it (the fixed-angle force search and the fixed-force
// angle search at the shipped spacing, over near and far targets), beside one simulated flight,
// the search's unit of work.
#include <benchmark/benchmark.h>

#include "enemies/ArcSearch.h"

namespace {

arc_search::Question Aim(float targetX, arc_search::Search search) {
    arc_search::Question q;
    q.from = {0, 1};
    q.target = {targetX, 0};
    q.search = search;
    q.sampleTime = 0.1f * 0.02f;  // the shipped stepCheck at the physics layer's fixed step
    return q;
}

void BM_ArcSearchForce(benchmark::State& state) {
    const arc_search::Question q = Aim(static_cast<float>(state.range(0)), arc_search::Search::Force);
    for (auto _ : state) benchmark::DoNotOptimize(arc_search::Solve(q));
}
BENCHMARK(BM_ArcSearchForce)->Arg(4)->Arg(12)->Arg(-12);

void BM_ArcSearchAngle(benchmark::State& state) {
    const arc_search::Question q = Aim(static_cast<float>(state.range(0)), arc_search::Search::Angle);
    for (auto _ : state) benchmark::DoNotOptimize(arc_search::Solve(q));
}
BENCHMARK(BM_ArcSearchAngle)->Arg(4)->Arg(12)->Arg(-12);

// The raw reference: one flight of the 12-unit shot.
void BM_OneSimulatedFlight(benchmark::State& state) {
    const arc_search::Question q = Aim(12, arc_search::Search::Force);
    const engine::Vec2 v = arc_search::AngleToVector(45) * 11.0f;
    for (auto _ : state) benchmark::DoNotOptimize(arc_search::ClosestApproach(q.from, v, q.target, q.sampleTime, q.gravityY));
}
BENCHMARK(BM_OneSimulatedFlight);

}  // namespace
