// Frames of a long level section of 600 shipped coins and 60 torches with the hero at one end:
// kept asleep by range activation beside the same section left awake, the cost it saves.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/Project.h"
#include "engine/data/TemplateLibrary.h"
#include "gameflow/GameManager.h"
#include "player/Player.h"
#include "triggers/SetActiveObjInRange.h"

namespace {

const std::filesystem::path kAssets = DARTFALL_ASSETS_ROOT;

void BuildSection(engine::World& world, bool ranged) {
    // An in-memory store gives each section empty preferences and keeps the disk out of the
    // frames.
    engine::Prefs::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
    engine::LoadProject(world, kAssets / "scenes.json");
    engine::Resources::SetRoot(kAssets / "resources");
    world.GetSystem<engine::AudioSystem>().SetOutput(engine::AudioOutput::Offline);
    engine::Object* section = world.CreateObject("Section");
    // The section stays inactive while it is filled and goes live only once its children, and the
    // range component if wanted, are in place.
    section->SetActive(false);
    const engine::Object* coin = engine::LoadTemplate(world, "Items/Coin");
    const engine::Object* torch = engine::LoadTemplate(world, "LevelMap/Decor/Torch");
    // Coins stand half a unit apart, from x = 0 to 299.5; the torches below, five apart, reach 295
    // and so cover the same stretch.
    for (int i = 0; i < 600; ++i)
        world.Instantiate(*coin, {static_cast<float>(i) * 0.5f, 1.2f, 0}, engine::Quat::Identity(), &section->GetTransform());
    for (int i = 0; i < 60; ++i)
        world.Instantiate(*torch, {static_cast<float>(i) * 5, 0, 0}, engine::Quat::Identity(), &section->GetTransform());
    // The only difference between the two benchmarks, so the gap between their figures comes from
    // this component.
    if (ranged) section->AddComponent<SetActiveObjInRange>();
    section->SetActive(true);
    world.CreateObject("Hero")->AddComponent<Player>();
    GameManager* game = world.CreateObject("GameManager")->AddComponent<GameManager>();
    // One frame runs before StartGame, so the new objects have been through a step when the game
    // begins.
    world.Step(engine::kHeadlessFrameTime);
    game->StartGame();
    // Thirty more untimed frames let the start of play settle before the caller measures.
    for (int i = 0; i < 30; ++i) world.Step(engine::kHeadlessFrameTime);
}

void BM_FarSectionAsleepByRange(benchmark::State& state) {
    engine::World world;
    BuildSection(world, true);
    for (auto _ : state) world.Step(engine::kHeadlessFrameTime);
    // The resource root is global and outlives this world, so it is set back for benchmarks that
    // run later in the same process.
    engine::Resources::SetRoot("assets/resources");
}
BENCHMARK(BM_FarSectionAsleepByRange)->Unit(benchmark::kMicrosecond);

void BM_FarSectionAwake(benchmark::State& state) {
    engine::World world;
    BuildSection(world, false);
    for (auto _ : state) world.Step(engine::kHeadlessFrameTime);
    engine::Resources::SetRoot("assets/resources");
}
BENCHMARK(BM_FarSectionAwake)->Unit(benchmark::kMicrosecond);

}  // namespace
