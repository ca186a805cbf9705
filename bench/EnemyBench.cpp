// 100 shipped swordsmen in one frame: sensors, detection, patrol and controller moves, beside
// the raw reference of the same number of bare sensor casts and controller moves.
#include <benchmark/benchmark.h>

#include <vector>

#include "contracts/ICombatHero.h"
#include "enemies/CheckTargetHelper.h"
#include "enemies/SmartEnemyGrounded.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "gameflow/GameManager.h"
#include "physics/Controller2D.h"

namespace {

// Both benchmarks lay bodies out by i % 10 and i / 10 over Arena's ten floors, so a count above
// 100 would place some where there is no floor.
constexpr int kEnemies = 100;

/// The hero as enemies see it, standing where some of them see it.
class BenchHero : public engine::Behaviour, public ICombatHero {
public:
    bool IsPlaying() const override { return true; }
    float VerticalVelocity() const override { return 0; }
    float HorizontalVelocity() const override { return 0; }
    bool IsWallSliding() const override { return false; }
    bool PassesKillZones() const override { return false; }
    // Pushes are ignored, so a hit can't move the hero through this interface and the scene stays
    // alike from frame to frame.
    void SetForce(engine::Vec2, bool) override {}
    engine::Object& HeroObject() override { return GetObject(); }
};

/// Ten strips of floor with ten swordsmen each, the hero on the first strip.
struct Arena {
    engine::World world;
    Arena() {
        // The root has to be set before BM_HundredSwordsmen asks for its template by a path
        // relative to it.
        engine::Resources::SetRoot(std::string(DARTFALL_ASSETS_ROOT) + "/resources");
        // These layer numbers come back below as bit masks: 1u << 8 selects the hero's layer and
        // 1u << 9 the floors.
        world.Layers().SetName(8, "Player");
        world.Layers().SetName(9, "Ground");
        world.Layers().SetName(10, "Enemies");
        auto* game = world.CreateObject("GameManager")->AddComponent<GameManager>();
        game->playerLayer.bits = 1u << 8;
        game->groundLayer.bits = 1u << 9;
        game->State = GameManager::GameState::Playing;
        for (int row = 0; row < 10; ++row) {
            engine::Object* floor = world.CreateObject("Floor");
            floor->SetLayer(9);
            // A box one unit high centred half a unit down has its top at row * 4, the height at
            // which that row's swordsmen are placed. Its width of 120 around x = 50 reaches from
            // -10 to 110, past the bodies at 0 to 90.
            floor->GetTransform().SetPosition({50, row * 4.0f - 0.5f, 0});
            auto* box = floor->AddComponent<engine::BoxCollider2D>();
            box->size = {120, 1};
        }
        engine::Object* hero = world.CreateObject("Hero");
        hero->SetLayer(8);
        // Half the box's height of 1.4 is 0.7, so the hero's feet are at y = 0, between the
        // swordsmen at x = 0 and x = 10.
        hero->GetTransform().SetPosition({3, 0.7f, 0});
        hero->AddComponent<engine::BoxCollider2D>()->size = {0.7f, 1.4f};
        hero->AddComponent<BenchHero>();
    }
};

void BM_HundredSwordsmen(benchmark::State& state) {
    Arena arena;
    const engine::Object* swordsman = engine::LoadTemplate(arena.world, "Enemies/Swordsman");
    // Without the template there is nothing to instantiate, and the pointer is dereferenced below.
    if (!swordsman) {
        state.SkipWithError("Enemies/Swordsman did not load");
        return;
    }
    // Number 37 goes to x = 70, y = 12: eighth in the fourth row.
    for (int i = 0; i < kEnemies; ++i)
        arena.world.Instantiate(*swordsman, {static_cast<float>(i % 10) * 10, static_cast<float>(i / 10) * 4, 0},
                                engine::Quat::Identity());
    // Three untimed frames take the first-frame work of the new objects out of the figure.
    for (int i = 0; i < 3; ++i) arena.world.Step(engine::kHeadlessFrameTime);
    for (auto _ : state) arena.world.Step(engine::kHeadlessFrameTime);
    state.counters["enemies"] = kEnemies;
}
BENCHMARK(BM_HundredSwordsmen)->Unit(benchmark::kMicrosecond);

// The raw reference: what the enemies' frame costs at least, the sensor's five line casts and
// one controller move each, with no behaviour around them.
void BM_HundredRawSensorsAndMoves(benchmark::State& state) {
    Arena arena;
    std::vector<CheckTargetHelper*> sensors;
    std::vector<Controller2D*> controllers;
    for (int i = 0; i < kEnemies; ++i) {
        engine::Object* o = arena.world.CreateObject("Body");
        o->SetLayer(10);
        // The extra 0.5 is half the box's height, which puts its lower edge on the floor's top.
        o->GetTransform().SetPosition({static_cast<float>(i % 10) * 10, static_cast<float>(i / 10) * 4 + 0.5f, 0});
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->size = {0.8f, 1};
        box->isTrigger = true;
        o->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
        auto* c = o->AddComponent<Controller2D>();
        // Only the ground layer is in the mask, so the bodies, on layer 10, don't obstruct one
        // another.
        c->collisionMask.bits = 1u << 9;
        c->boxcollider = box;
        auto* s = o->AddComponent<CheckTargetHelper>();
        // The sensor looks for layer 8, where Arena has put its hero.
        s->targetLayer.bits = 1u << 8;
        s->width = 2;
        s->numberLineCheck = 4;
        sensors.push_back(s);
        controllers.push_back(c);
    }
    for (int i = 0; i < 3; ++i) arena.world.Step(engine::kHeadlessFrameTime);
    // The direction flips after each frame, so a body goes 0.03 right and then 0.03 left and stays
    // near its start however many iterations run. The small downward part presses it against the
    // floor.
    float dir = 1;
    for (auto _ : state) {
        for (int i = 0; i < kEnemies; ++i) {
            benchmark::DoNotOptimize(sensors[static_cast<size_t>(i)]->CheckTarget(1));
            controllers[static_cast<size_t>(i)]->Move({dir * 0.03f, -0.01f, 0});
        }
        dir = -dir;
        // The world's own step is inside the timing, so the figure holds more than the casts and
        // moves.
        arena.world.Step(engine::kHeadlessFrameTime);
    }
    state.counters["enemies"] = kEnemies;
}
BENCHMARK(BM_HundredRawSensorsAndMoves)->Unit(benchmark::kMicrosecond);

}  // namespace
