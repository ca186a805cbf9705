// Benchmarks of physics: sorted rays against raw Box2D, the trigger pass, many actors casting rays.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using engine::Vec2;

// 800 ground tiles plus 1,200 random tiles in a 400 x 60 area, all 1 x 1.
std::vector<Vec2> LevelTiles() {
    // The fixed seed gives the same tiles on every call, so the benchmarks that share this level
    // measure the same layout.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(0, 400), y(1, 60);
    std::vector<Vec2> tiles;
    // Centres run from 0.5 to 400 in half-unit steps, so neighbouring unit tiles overlap by half
    // and a ray into the floor can hit several.
    for (int i = 0; i < 800; ++i) tiles.push_back({i * 0.5f + 0.5f, 0});
    for (int i = 0; i < 1200; ++i) tiles.push_back({x(rng), y(rng)});
    return tiles;
}

void BuildLevel(engine::World& world, const std::vector<Vec2>& tiles) {
    for (Vec2 p : tiles) {
        engine::Object* o = world.CreateObject("Tile");
        o->GetTransform().SetPosition(p);
        o->AddComponent<engine::BoxCollider2D>();
    }
}

struct Ray {
    Vec2 origin, direction;
};

// Directions have unit length, so a distance given to the engine and the same multiple of the
// direction in Box2D describe equal rays.
std::vector<Ray> ShortRays(int n) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> x(0, 400), y(0, 60), angle(0, 6.2831853f);
    std::vector<Ray> rays;
    for (int i = 0; i < n; ++i) {
        float a = angle(rng);
        // The angle is drawn before x and y, and the braces keep x before y, so the seed gives one
        // fixed set of rays.
        rays.push_back({{x(rng), y(rng)}, {std::cos(a), std::sin(a)}});
    }
    return rays;
}

// Sorted engine all-hits rays and raw Box2D all-hits rays over the same tiles, timed in
// alternating batches so both see the same machine state; the ratio is the figure.
void BM_PhysicsRayAllVersusBox2D(benchmark::State& state) {
    std::vector<Vec2> tiles = LevelTiles();
    engine::World world;
    engine::Physics2D& physics = world.GetSystem<engine::Physics2D>();
    BuildLevel(world, tiles);
    // This benchmark never steps the world, so the sync is called by hand, before any ray and
    // outside the timed loop.
    physics.SyncTransforms();

    b2World raw(b2Vec2(0, -9.81f));
    for (Vec2 p : tiles) {
        // A default body definition is static, so neither gravity nor the density of 1 below
        // matters to these tiles.
        b2BodyDef def;
        def.position.Set(p.x, p.y);
        b2PolygonShape box;
        // SetAsBox takes half extents: 0.5 gives the same 1 x 1 box as the engine's tiles.
        box.SetAsBox(0.5f, 0.5f);
        raw.CreateBody(&def)->CreateFixture(&box, 1);
    }
    struct AllHits : b2RayCastCallback {
        int hits = 0;
        float ReportFixture(b2Fixture*, const b2Vec2&, const b2Vec2&, float) override {
            ++hits;
            // Returning 1 leaves the ray at full length, so Box2D goes on to report every fixture
            // it crosses, in no particular order. Returning the fraction would clip the ray to the
            // nearest hit, and 0 would end it at the first.
            return 1;
        }
    } callback;

    std::vector<Ray> rays = ShortRays(1000);
    using Clock = std::chrono::steady_clock;
    // Both sums run over all iterations. The benchmark's own time covers the two batches together,
    // so only the counters below tell them apart.
    double engineNs = 0, rawNs = 0;
    size_t engineHits = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (const Ray& r : rays) engineHits += physics.RaycastAll(r.origin, r.direction, 2).size();
        auto t1 = Clock::now();
        for (const Ray& r : rays) {
            b2Vec2 o(r.origin.x, r.origin.y);
            // Box2D takes an end point, not a direction and length: two units along the ray
            // matches the distance of 2 given to RaycastAll.
            raw.RayCast(&callback, o, o + 2 * b2Vec2(r.direction.x, r.direction.y));
        }
        auto t2 = Clock::now();
        engineNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        rawNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    // Total rays per side: 10 iterations over 1,000 rays would divide each sum by 10,000.
    double rays_ = static_cast<double>(state.iterations() * rays.size());
    state.counters["engine_ns_per_ray"] = engineNs / rays_;
    state.counters["box2d_ns_per_ray"] = rawNs / rays_;
    // Above 1 the engine's rays cost more than raw ones; 1.5 would mean half as much again.
    state.counters["ratio"] = engineNs / rawNs;
    // Using both hit counts keeps the compiler from dropping the work that produced them.
    benchmark::DoNotOptimize(engineHits);
    benchmark::DoNotOptimize(callback.hits);
}
BENCHMARK(BM_PhysicsRayAllVersusBox2D)->Unit(benchmark::kMillisecond);

// 500 static trigger zones and 100 kinematic actors moved by their transforms, one step each.
void BM_PhysicsTriggerPassStep(benchmark::State& state) {
    engine::World world;
    engine::Physics2D& physics = world.GetSystem<engine::Physics2D>();
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> x(0, 200), y(0, 20);
    for (int i = 0; i < 500; ++i) {
        engine::Object* o = world.CreateObject("Zone");
        o->GetTransform().SetPosition(Vec2{x(rng), y(rng)});
        o->AddComponent<engine::BoxCollider2D>()->isTrigger = true;
    }
    std::vector<engine::Transform*> actors;
    for (int i = 0; i < 100; ++i) {
        engine::Object* o = world.CreateObject("Actor");
        o->GetTransform().SetPosition(Vec2{x(rng), y(rng)});
        o->AddComponent<engine::BoxCollider2D>();
        o->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
        actors.push_back(&o->GetTransform());
    }
    float t = 0;
    for (auto _ : state) {
        t += 0.02f;
        // The index shifts the sine, so actors sway out of step sideways while they rise and fall
        // together. With t growing by 0.02, a step of 0.1 sums to a swing of about 0.1 / 0.02 = 5
        // units either way, and 0.05 to about 2.5, so actors stay near where they began.
        for (size_t i = 0; i < actors.size(); ++i)
            actors[i]->Translate({0.1f * std::sin(t + static_cast<float>(i)), 0.05f * std::cos(t)});
        // Physics is stepped directly instead of through the world, so the figure holds the moves
        // and the physics step but no other frame work.
        physics.FixedStep(world, 0.02f);
    }
}
BENCHMARK(BM_PhysicsTriggerPassStep)->Unit(benchmark::kMicrosecond);

// An actor moved by its own script that probes around itself with eight short rays.
class Prober : public engine::Behaviour {
public:
    // Not owned, and used unchecked in Update, so it must be set before the world's first step.
    engine::Physics2D* physics = nullptr;
    float phase = 0;
    size_t hits = 0;

protected:
    void Update() override {
        phase += 0.05f;
        GetTransform().Translate({0.02f * std::sin(phase), 0});
        // Read after the move, so the rays leave from this frame's position.
        Vec2 at = GetTransform().Position().XY();
        for (int k = 0; k < 8; ++k) {
            // An eighth of a turn per ray: k = 0 points right, k = 2 straight up, k = 4 left.
            float a = static_cast<float>(k) * 0.785398f;
            hits += physics->RaycastAll(at, {std::cos(a), std::sin(a)}, 1).size();
        }
    }
};

void BM_PhysicsActorsWithRaysFrame(benchmark::State& state) {
    std::vector<Vec2> tiles = LevelTiles();
    engine::World world;
    engine::Physics2D& physics = world.GetSystem<engine::Physics2D>();
    BuildLevel(world, tiles);
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> x(0, 400), y(1, 60);
    // 1,000 actors with eight rays each make 8,000 rays a frame.
    for (int i = 0; i < 1000; ++i) {
        engine::Object* o = world.CreateObject("Actor");
        o->GetTransform().SetPosition(Vec2{x(rng), y(rng)});
        o->AddComponent<engine::BoxCollider2D>()->size = {0.8f, 1.6f};
        o->AddComponent<Prober>()->physics = &physics;
    }
    // One step before timing keeps the first frame's start-up work out of the figure.
    world.Step(1 / 60.0f);
    for (auto _ : state) world.Step(1 / 60.0f);
}
BENCHMARK(BM_PhysicsActorsWithRaysFrame)->Unit(benchmark::kMillisecond);

}  // namespace
