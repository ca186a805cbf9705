// Benchmark of 50 moving platforms, each carrying a rider, for one frame, beside the raw
// passenger rays those platforms cast.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Time.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "level/PlatformControllerNEW.h"
#include "physics/Controller2D.h"

namespace {

using engine::Vec2;

constexpr int kActorLayer = 8;
constexpr int kPlatformLayer = 10;
constexpr int kPlatforms = 50;

// Platforms of 3 x 0.5 in a grid, travelling sideways and up and down, each with a unit box
// riding on it, and a floor of 400 tiles beneath them.
std::vector<PlatformControllerNEW*> BuildLevel(engine::World& world) {
    for (int i = 0; i < 400; ++i) {
        engine::Object* tile = world.CreateObject("Tile");
        tile->SetLayer(9);
        tile->GetTransform().SetPosition({i * 1.f, -1});
        tile->AddComponent<engine::BoxCollider2D>();
    }
    std::vector<PlatformControllerNEW*> platforms;
    for (int i = 0; i < kPlatforms; ++i) {
        const Vec2 at{static_cast<float>(i % 10) * 8.f, static_cast<float>(i / 10) * 6.f + 2};
        engine::Object* o = world.CreateObject("Platform");
        o->SetLayer(kPlatformLayer);
        o->GetTransform().SetPosition(at);
        o->AddComponent<engine::BoxCollider2D>()->size = {3, 0.5f};
        auto* p = o->AddComponent<PlatformControllerNEW>();
        p->passengerMask = {1u << kActorLayer};
        p->localWaypoints = i % 2 ? std::vector<engine::Vec3>{{0, 0, 0}, {4, 0, 0}}
                                  : std::vector<engine::Vec3>{{0, 0, 0}, {0, 3, 0}};
        p->waitTime = 0;
        platforms.push_back(p);
        engine::Object* rider = world.CreateObject("Rider");
        rider->SetLayer(kActorLayer);
        rider->GetTransform().SetPosition({at.x, at.y + 0.75f});
        rider->AddComponent<engine::BoxCollider2D>();
        rider->AddComponent<Controller2D>()->collisionMask = {(1u << 9) | (1u << kPlatformLayer)};
    }
    for (int i = 0; i < 5; ++i) world.Step(engine::kHeadlessFrameTime);
    return platforms;
}

// One whole frame of the world: the platforms find and move their riders, then move.
void BM_FiftyPlatformsCarryingRiders(benchmark::State& state) {
    engine::World world;
    BuildLevel(world);
    for (auto _ : state) world.Step(engine::kHeadlessFrameTime);
}
BENCHMARK(BM_FiftyPlatformsCarryingRiders)->Unit(benchmark::kMicrosecond);

// The raw reference: the passenger rays of each platform, two per column, cast straight through
// physics.
void BM_FiftyPlatformsRawPassengerRays(benchmark::State& state) {
    engine::World world;
    std::vector<PlatformControllerNEW*> platforms = BuildLevel(world);
    auto& physics = world.GetSystem<engine::Physics2D>();
    const engine::QueryFilter filter({1u << kActorLayer}, false);
    for (auto _ : state) {
        size_t hits = 0;
        for (PlatformControllerNEW* p : platforms) {
            p->UpdateRaycastOrigins();
            for (int i = 0; i < p->verticalRayCount; ++i) {
                const Vec2 at = p->raycastOrigins.topLeft + Vec2{p->verticalRaySpacing * static_cast<float>(i), 0};
                hits += physics.RaycastAll(at, {0, 1}, 0.05f, filter).size();
                hits += physics.RaycastAll(at, {0, 1}, 0.03f, filter).size();
            }
        }
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_FiftyPlatformsRawPassengerRays)->Unit(benchmark::kMicrosecond);

}  // namespace
