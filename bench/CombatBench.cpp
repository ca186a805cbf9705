// Benchmarks of combat as the game runs it: the shipped dart template in flight and the hero's
// sword sweep over shipped barrels, each beside the raw physics queries it is built on.
#include <benchmark/benchmark.h>

#include <vector>

#include "combat/MeleeAttack.h"
#include "combat/SimpleProjectile.h"
#include "combat/SmartDamageObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/data/Project.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace {

constexpr int kDarts = 300;
constexpr int kBarrels = 50;
constexpr float kFrame = 1 / 60.0f;

// The project's layers and resources, a long floor and a row of barrels to fly over.
void BuildArena(engine::World& world) {
    engine::LoadProject(world, DARTFALL_ASSETS_ROOT "/scenes.json");
    engine::Resources::SetRoot(DARTFALL_ASSETS_ROOT "/resources");
    const int ground = world.Layers().NameToLayer("Ground");
    for (int i = 0; i < 200; ++i) {
        engine::Object* tile = world.CreateObject("Tile");
        tile->SetLayer(ground);
        tile->GetTransform().SetPosition({static_cast<float>(i) - 20, -0.5f, 0});
        tile->AddComponent<engine::BoxCollider2D>();
    }
}

engine::Object& Template(engine::World& world, const char* path) {
    return *const_cast<engine::Object*>(engine::LoadTemplate(world, path));
}

// 300 shipped darts (with their trails) flying over the floor, launched from a column of heights;
// they live as long as the run. The figure is this frame minus the empty arena's frame below.
void BM_DartsInFlight(benchmark::State& state) {
    engine::World world;
    BuildArena(world);
    engine::Object& dart = Template(world, "Combat/Dart");
    dart.GetComponent<SimpleProjectile>()->timeToLive = 1e9f;
    world.Pool().Preload(dart, kDarts);
    engine::Object* owner = world.CreateObject("Thrower");
    for (int i = 0; i < kDarts; ++i) {
        engine::Object* o = world.Pool().Take(dart, false);
        o->GetTransform().SetPosition({0, 0.5f + static_cast<float>(i % 60) * 0.1f, 0});
        o->GetComponent<SimpleProjectile>()->Initialize(owner, {1, 0}, {0, 0}, false, false, 30, 1);
        o->SetActive(true);
    }
    world.Step(kFrame);
    for (auto _ : state) world.Step(kFrame);
}
BENCHMARK(BM_DartsInFlight)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_ArenaFrameWithoutDarts(benchmark::State& state) {
    engine::World world;
    BuildArena(world);
    world.Step(kFrame);
    for (auto _ : state) world.Step(kFrame);
}
BENCHMARK(BM_ArenaFrameWithoutDarts)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// The raw reference: the 300 line casts alone, against the same floor and masks.
void BM_RawDartCasts(benchmark::State& state) {
    engine::World world;
    BuildArena(world);
    const engine::LayerMask mask = world.Layers().GetMask({"Enemies", "Ground", "Platform", "Interactive"});
    auto& physics = world.GetSystem<engine::Physics2D>();
    world.Step(kFrame);
    float x = 0;
    for (auto _ : state) {
        for (int i = 0; i < kDarts; ++i) {
            const float y = 0.5f + static_cast<float>(i % 60) * 0.1f;
            benchmark::DoNotOptimize(physics.LinecastAll({x, y}, {x + 0.2f, y}, engine::QueryFilter(mask)));
        }
        x += 0.02f;
    }
}
BENCHMARK(BM_RawDartCasts)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// 50 shipped barrels around the sword's circle; every one takes the hit (they never break).
struct SweepArena {
    engine::World world;
    MeleeAttack* sword = nullptr;
    SweepArena() {
        BuildArena(world);
        engine::Object& barrel = Template(world, "Combat/Barrel");
        barrel.GetComponent<SmartDamageObject>()->health = 1e9f;
        barrel.GetComponent<SmartDamageObject>()->HurtEffect = nullptr;
        for (int i = 0; i < kBarrels; ++i)
            world.Instantiate(barrel, engine::Vec3{static_cast<float>(i % 10) * 0.1f, static_cast<float>(i / 10) * 0.1f, 0},
                              engine::Quat{});
        engine::Object* hero = world.CreateObject("Hero");
        sword = hero->AddComponent<MeleeAttack>();
        sword->CollisionMask = world.Layers().GetMask({"Interactive"});
        sword->areaSize = 1;
        sword->damageToGive = 1;
        sword->multiDamage = true;
        sword->playEarthQuakeOnHit = false;
        world.Step(kFrame);
    }
};

void BM_SwordSweepOverFiftyBarrels(benchmark::State& state) {
    SweepArena arena;
    for (auto _ : state) arena.sword->Check4Hit();
}
BENCHMARK(BM_SwordSweepOverFiftyBarrels)->Unit(benchmark::kMicrosecond);

// The raw reference: the circle overlap alone.
void BM_RawSweepOverlap(benchmark::State& state) {
    SweepArena arena;
    auto& physics = arena.world.GetSystem<engine::Physics2D>();
    const engine::LayerMask mask = arena.sword->CollisionMask;
    for (auto _ : state) benchmark::DoNotOptimize(physics.OverlapCircleAll({0, 0}, 1, engine::QueryFilter(mask)));
}
BENCHMARK(BM_RawSweepOverlap)->Unit(benchmark::kMicrosecond);

}  // namespace
