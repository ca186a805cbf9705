// Benchmark of the hero's whole frame: frame pass, movement pass through the controller, camera.
#include <benchmark/benchmark.h>

#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "gameflow/GameManager.h"
#include "player/CameraFollow.h"
#include "physics/Controller2D.h"
#include "player/Player.h"

namespace {

constexpr int kGround = 8;

void BuildFloor(engine::World& world) {
    world.Layers().SetName(kGround, "Ground");
    for (int i = 0; i < 2000; ++i) {
        engine::Object* tile = world.CreateObject("Tile");
        tile->SetLayer(kGround);
        tile->GetTransform().SetPosition({static_cast<float>(i) - 20, -0.5f, 0});
        tile->AddComponent<engine::BoxCollider2D>();
    }
}

// The same level without the hero: what the frame costs before the hero's share.
void BM_LevelFrameWithoutHero(benchmark::State& state) {
    engine::World world;
    BuildFloor(world);
    world.Step(1 / 60.0f);
    for (auto _ : state) world.Step(1 / 60.0f);
}
BENCHMARK(BM_LevelFrameWithoutHero)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// The hero runs right along a long floor of 2,000 one-unit tiles, followed by the camera; its
// share is this figure minus the one above.
void BM_HeroFrame(benchmark::State& state) {
    engine::World world;
    BuildFloor(world);
    engine::Object* camera = world.CreateObject("Camera");
    camera->AddComponent<engine::Camera>();
    auto* follow = camera->AddComponent<CameraFollow>();
    follow->_max = {100000, 1000};
    engine::Object* hero = world.CreateObject("Hero");
    hero->GetTransform().SetPosition({0, 1, 0});
    hero->AddComponent<engine::BoxCollider2D>()->size = {1, 2};
    hero->AddComponent<Controller2D>()->collisionMask = {1u << kGround};
    auto* player = hero->AddComponent<Player>();
    world.CreateObject("GameManager")->AddComponent<GameManager>()->groundLayer = {1u << kGround};
    world.Step(1 / 60.0f);
    GameManager::Instance->StartGame();
    player->MoveRight();
    for (auto _ : state) world.Step(1 / 60.0f);
    state.counters["x"] = hero->GetTransform().Position().x;
}
BENCHMARK(BM_HeroFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
