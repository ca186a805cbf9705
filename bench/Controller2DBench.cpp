// Benchmark of one collision-controller move against the same rays cast straight through physics.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "physics/Controller2D.h"

namespace {

using engine::Vec2;

constexpr int kGroundLayer = 8;
constexpr int kActorLayer = 9;
constexpr int kActors = 16;

// 2,000 tiles of 1 x 1: a ground row of 800 overlapping tiles (top at 0.5) and 1,200 scattered
// above a clear lane for the actors.
void BuildLevel(engine::World& world) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(0, 400), y(4, 60);
    auto tile = [&](Vec2 at) {
        engine::Object* o = world.CreateObject("Tile");
        o->SetLayer(kGroundLayer);
        o->GetTransform().SetPosition(at);
        o->AddComponent<engine::BoxCollider2D>();
    };
    for (int i = 0; i < 800; ++i) tile({i * 0.5f + 0.5f, 0});
    for (int i = 0; i < 1200; ++i) tile({x(rng), y(rng)});
}

// The rays one Move casts while walking on flat ground: a descent probe, 4 sideways, 4 down.
size_t CastMoveRays(engine::Physics2D& physics, const Controller2D& c, const Controller2D::RaycastOrigins& o,
                    engine::Vec3 v, engine::QueryFilter filter) {
    float dirX = v.x < 0 ? -1.f : 1.f;
    size_t hits = physics.RaycastAll(dirX < 0 ? o.bottomRight : o.bottomLeft, {0, -1},
                                     engine::Physics2D::kUnlimited, filter).size();
    for (int i = 0; i < c.horizontalRayCount; ++i) {
        Vec2 at = (dirX < 0 ? o.bottomLeft : o.bottomRight) + Vec2{0, c.horizontalRaySpacing * static_cast<float>(i)};
        hits += physics.RaycastAll(at, {dirX, 0}, std::abs(v.x) + Controller2D::skinWidth, filter).size();
    }
    for (int i = 0; i < c.verticalRayCount; ++i) {
        Vec2 at = o.bottomLeft + Vec2{c.verticalRaySpacing * static_cast<float>(i) + v.x, 0};
        hits += physics.RaycastAll(at, {0, -1}, std::abs(v.y) + Controller2D::skinWidth, filter).size();
    }
    return hits;
}

// A frame of actors walking back and forth along the ground, each moved once, timed against
// the same rays cast from the same places (before the moves on even frames, after them on odd
// ones) so both see the same machine state; a physics step between frames, untimed, as in the game. "ratio" is the figure. Moving a
// collider costs the physics layer a sync at the next query; "ratio_moved" also pays that on the
// raw side, by placing a twin box (on a layer the rays skip) where each actor went.
void BM_Controller2DMoveVersusRawRays(benchmark::State& state) {
    engine::World world;
    engine::Physics2D& physics = world.GetSystem<engine::Physics2D>();
    BuildLevel(world);
    std::vector<Controller2D*> actors;
    std::vector<engine::Transform*> twins;
    for (int i = 0; i < kActors; ++i) {
        engine::Object* o = world.CreateObject("Actor");
        o->SetLayer(kActorLayer);
        o->GetTransform().SetPosition(Vec2{20 + 22.f * static_cast<float>(i), 1.3f});
        o->AddComponent<engine::BoxCollider2D>()->size = {0.8f, 1.6f};
        auto* controller = o->AddComponent<Controller2D>();
        controller->collisionMask = {1u << kGroundLayer};
        actors.push_back(controller);
        engine::Object* twin = world.CreateObject("Twin");
        twin->SetLayer(kActorLayer);
        twin->AddComponent<engine::BoxCollider2D>()->size = {0.8f, 1.6f};
        twins.push_back(&twin->GetTransform());
    }
    world.Step(1 / 60.0f);

    using Clock = std::chrono::steady_clock;
    std::vector<Controller2D::RaycastOrigins> origins(actors.size());
    engine::QueryFilter filter(actors[0]->collisionMask);
    double moveNs = 0, rawNs = 0, twinNs = 0;
    size_t hits = 0;
    int frame = 0;
    for (auto _ : state) {
        // Ten units one way, then back.
        engine::Vec3 velocity{(frame++ / 100) % 2 ? -0.1f : 0.1f, -0.1f, 0};
        // The side that goes first meets colder caches, so the two sides take turns.
        const bool rawFirst = frame % 2 == 0;
        auto castRaw = [&] {
            for (size_t i = 0; i < actors.size(); ++i) hits += CastMoveRays(physics, *actors[i], origins[i], velocity, filter);
        };
        auto t0 = Clock::now();
        if (rawFirst) castRaw();
        auto t1 = Clock::now();
        for (size_t i = 0; i < actors.size(); ++i) {
            actors[i]->Move(velocity);
            origins[i] = actors[i]->raycastOrigins;
        }
        auto t2 = Clock::now();
        if (!rawFirst) castRaw();
        auto t2b = Clock::now();
        for (size_t i = 0; i < actors.size(); ++i) {
            twins[i]->SetPosition(actors[i]->GetTransform().Position());
            hits += CastMoveRays(physics, *actors[i], origins[i], velocity, filter);
        }
        auto t3 = Clock::now();
        moveNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
        rawNs += std::chrono::duration<double, std::nano>((t1 - t0) + (t2b - t2)).count();
        twinNs += std::chrono::duration<double, std::nano>(t3 - t2b).count();
        physics.FixedStep(world, 0.02f);
    }
    double count = static_cast<double>(state.iterations()) * static_cast<double>(actors.size());
    state.counters["move_ns"] = moveNs / count;
    state.counters["raw_rays_ns"] = rawNs / count;
    state.counters["ratio"] = moveNs / rawNs;
    state.counters["ratio_moved"] = moveNs / twinNs;
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_Controller2DMoveVersusRawRays)->Unit(benchmark::kMicrosecond);

}  // namespace
