// Loading a level as the world map does: the gameplay scene with its level map, to the first frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/Time.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/Project.h"
#include "engine/render/Sprite.h"
#include "gameflow/GlobalValue.h"

namespace {

// A fresh world each time, with nothing cached: the art, the templates and the map are read anew.
void BM_LoadLevelToFirstFrame(benchmark::State& state) {
    engine::Log::SetSink([](const engine::LogEntry&) {});  // the scenes log their start-up
    engine::Prefs::SetStore(nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        engine::Art::Clear();
        auto world = std::make_unique<engine::World>();
        engine::LoadProject(*world, std::filesystem::path(DARTFALL_ASSETS_ROOT) / "scenes.json");
        world->GetSystem<engine::AudioSystem>().SetOutput(engine::AudioOutput::Offline);
        world->Scenes().LoadNow("MainMenu");
        world->Step(engine::kHeadlessFrameTime);
        GlobalValue::levelPlaying = static_cast<int>(state.range(0));
        state.ResumeTiming();

        world->Scenes().LoadNow("Playing");
        world->Step(engine::kHeadlessFrameTime);

        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    engine::Log::SetSink({});
}
BENCHMARK(BM_LoadLevelToFirstFrame)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

}  // namespace
