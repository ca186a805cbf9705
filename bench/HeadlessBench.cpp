// A headless level run: a hero-like object on the ground and 200 active objects, drawn offscreen.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/Component.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "physics/Controller2D.h"

namespace {

// Used both as a layer number and, shifted, as the hero's collision mask.
constexpr int kGround = 8;
constexpr int kObjects = 200;

// Runs back and forth and jumps whenever it lands, through the character controller.
class BenchRunner : public engine::Behaviour {
public:
    engine::Vec3 velocity;

protected:
    void Update() override {
        auto* controller = GetObject().GetComponent<Controller2D>();
        const float dt = engine::Time::DeltaTime();
        // The collision flags here come from the previous frame's Move. A jump at 15 against a
        // gravity of 37.5 rises about 3 units and lasts about 0.8 s.
        if (controller->collisions.below) velocity.y = 15;
        // The speed swings between -3 and 3, so the hero drifts no more than about 6 units and
        // never runs off the floor.
        velocity.x = std::sin(engine::Time::GameTime()) * 3;
        velocity.y -= 37.5f * dt;
        controller->Move(velocity * dt);
        // Capping at zero removes upward speed after a bump overhead. Falling speed is kept, and
        // the next frame's jump overwrites it after a landing.
        if (controller->collisions.below || controller->collisions.above) velocity.y = std::min(velocity.y, 0.0f);
    }
};

// Swings along x, so its collider moves every frame.
class BenchPatrol : public engine::Behaviour {
public:
    // Each object gets its index as phase, so they don't all swing in step.
    float phase = 0;

protected:
    void Update() override {
        auto& t = GetObject().GetTransform();
        engine::Vec3 p = t.LocalPosition();
        // Summing the cosine over time keeps the object within about two units of its start.
        p.x += std::cos(engine::Time::GameTime() + phase) * engine::Time::DeltaTime();
        t.SetLocalPosition(p);
    }
};

void BuildLevel(engine::World& world) {
    world.Layers().SetName(kGround, "Ground");
    world.CreateObject("Camera")->AddComponent<engine::Camera>()->orthographicSize = 5;
    engine::Object* floor = world.CreateObject("Floor");
    floor->SetLayer(kGround);
    // The floor's top is at y = 0, and the hero, 2 high and centred at 1, starts standing on it.
    floor->GetTransform().SetPosition(engine::Vec2{0, -0.5f});
    auto* box = floor->AddComponent<engine::BoxCollider2D>();
    box->size = {200, 1};
    box->Refresh();

    engine::Object* hero = world.CreateObject("Hero");
    hero->GetTransform().SetPosition(engine::Vec2{0, 1});
    hero->AddComponent<engine::BoxCollider2D>()->size = {1, 2};
    // With only the ground in the mask, the 200 objects are no obstacles to the hero.
    hero->AddComponent<Controller2D>()->collisionMask = {1u << kGround};
    hero->AddComponent<engine::SpriteRenderer>();
    hero->AddComponent<BenchRunner>();

    for (int i = 0; i < kObjects; ++i) {
        engine::Object* o = world.CreateObject("Thing");
        // Five rows of forty: object 85 is at x = -15, y = 3.5.
        o->GetTransform().SetPosition(engine::Vec2{static_cast<float>(i % 40) - 20, 1.5f + static_cast<float>(i / 40)});
        o->AddComponent<engine::BoxCollider2D>()->isTrigger = true;
        o->AddComponent<engine::SpriteRenderer>();
        o->AddComponent<BenchPatrol>()->phase = static_cast<float>(i);
    }
}

// Frames per second of wall time, and that rate over the 60 fps real-time budget.
void BM_HeadlessLevelRun(benchmark::State& state) {
    engine::World world;
    engine::WindowOptions offscreen;
    offscreen.headless = true;
    // The window refers to the world, so it is declared after it and destroyed first.
    engine::Window window(world, offscreen);
    BuildLevel(world);
    for (auto _ : state) world.Step(engine::kHeadlessFrameTime);
    // kIsRate divides by the measured time. At 600 frames a second, xRealTime reads 10.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["xRealTime"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessLevelRun)->Unit(benchmark::kMicrosecond);

}  // namespace
