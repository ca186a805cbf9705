/*
 * Times one thing per iteration: loading the "Playing" scene and stepping it for one frame.
 * Clearing the art, building a world, passing through "MainMenu" and destroying that world all
 * happen with the timer paused.
 */
#include "LevelLoad.h"

#include <filesystem>
#include <memory>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/Project.h"
#include "engine/render/Sprite.h"
#include "gameflow/GlobalValue.h"

void TimeLevelLoads(benchmark::State& state, int level) {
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
        // Set after the menu's frame and just before the timed load, so no menu step runs between
        // the two.
        GlobalValue::levelPlaying = level;
        state.ResumeTiming();

        world->Scenes().LoadNow("Playing");
        world->Step(engine::kHeadlessFrameTime);

        state.PauseTiming();
        // Destroyed while paused, or teardown would count as loading.
        world.reset();
        state.ResumeTiming();
    }
    engine::Log::SetSink({});
}
