// Benchmarks of the frame: update dispatch, listener broadcast, routines, timed calls, instancing.
#include <benchmark/benchmark.h>

#include "engine/World.h"

namespace {

constexpr float kFrame = 1 / 60.0f;

class Ticker : public engine::Behaviour {
public:
    int ticks = 0;
    void Tick() { ++ticks; }
    engine::Routine EveryFrame() {
        for (;;) {
            co_await engine::NextFrame();
            ++ticks;
        }
    }

protected:
    void Update() override { ++ticks; }
    void LateUpdate() override { ++ticks; }
};

ENGINE_CLASS(Ticker, engine::Behaviour) {
    FIELD(ticks);
    METHOD(Tick);
}

class IFlowListener {
public:
    virtual ~IFlowListener() = default;
    virtual void IPlay() = 0;
};
class Listening : public engine::Behaviour, public IFlowListener {
public:
    void IPlay() override {}
};
class Deaf : public engine::Behaviour {};

// One frame's Update and LateUpdate dispatch to 10,000 behaviours.
void BM_UpdateDispatch10k(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 10000; ++i) world.CreateObject()->AddComponent<Ticker>();
    world.Step(kFrame);
    for (auto _ : state) world.Step(kFrame);
}
BENCHMARK(BM_UpdateDispatch10k)->Unit(benchmark::kMicrosecond);

// The listener broadcast: find every behaviour implementing the interface among 5,000.
void BM_ListenerBroadcast5k(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 5000; ++i) {
        engine::Object* o = world.CreateObject();
        if (i % 4 == 0)
            o->AddComponent<Listening>();
        else
            o->AddComponent<Deaf>();
    }
    for (auto _ : state) {
        for (IFlowListener* l : world.FindBehavioursImplementing<IFlowListener>()) l->IPlay();
    }
}
BENCHMARK(BM_ListenerBroadcast5k)->Unit(benchmark::kMicrosecond);

// Resuming 10,000 routines that wait one frame (a frame with nothing else to do).
void BM_RoutinesNextFrame10k(benchmark::State& state) {
    engine::World world;
    engine::Object* o = world.CreateObject();
    auto* t = o->AddComponent<Ticker>();
    t->SetEnabled(false);  // keep Update out of the figure
    for (int i = 0; i < 10000; ++i) t->StartRoutine(t->EveryFrame());
    world.Step(kFrame);
    for (auto _ : state) world.Step(kFrame);
}
BENCHMARK(BM_RoutinesNextFrame10k)->Unit(benchmark::kMicrosecond);

// Running 10,000 due timed calls (repeating every frame).
void BM_DueInvocations10k(benchmark::State& state) {
    engine::World world;
    auto* t = world.CreateObject()->AddComponent<Ticker>();
    t->SetEnabled(false);
    for (int i = 0; i < 10000; ++i) t->InvokeRepeating("Tick", 0, 0);
    world.Step(kFrame);
    for (auto _ : state) world.Step(kFrame);
}
BENCHMARK(BM_DueInvocations10k)->Unit(benchmark::kMicrosecond);

// Creating an instance of a 30-object template with 60 components (and destroying it again,
// outside the timing, so the world does not grow).
void BM_InstantiateTemplate30(benchmark::State& state) {
    engine::World world;
    engine::Object* templ = world.CreateTemplate("enemy");
    std::vector<engine::Object*> parts{templ};
    for (int i = 1; i < 30; ++i) parts.push_back(world.CreateObject("part", &parts[static_cast<size_t>(i / 3)]->GetTransform()));
    for (engine::Object* p : parts) {
        p->AddComponent<Ticker>();
        p->AddComponent<Ticker>();
    }
    for (auto _ : state) {
        engine::Object* copy = world.Instantiate(*templ);
        state.PauseTiming();
        world.Destroy(copy);
        world.Step(kFrame);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateTemplate30)->Unit(benchmark::kMicrosecond);

}  // namespace
