// Benchmarks of the frame: per-frame dispatch, routines, timed calls, searches and cloning.
#include <benchmark/benchmark.h>

#include "engine/World.h"

namespace {

class Ticker : public engine::Behaviour {
public:
    int ticks = 0;
protected:
    void Update() override { ++ticks; }
    void LateUpdate() override { ++ticks; }
};

void BM_UpdateDispatch10k(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 10000; ++i) world.CreateObject()->AddComponent<Ticker>();
    world.Step(1 / 60.0f);
    for (auto _ : state) world.Step(1 / 60.0f);
}
BENCHMARK(BM_UpdateDispatch10k)->Unit(benchmark::kMillisecond);

}  // namespace
