// Small boss arenas built in code: named layers, a floor, the flow manager in play, a stand-in
// hero that records its hits and pushes, and the three bosses assembled the way their templates
// are (body box, collision controller, sensor, the points the attacks use).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bosses/BOSS_1.h"
#include "bosses/BOSS_2.h"
#include "bosses/BOSS_3.h"
#include "bosses/Boss1AttackOrder.h"
#include "bosses/BossHealthbar.h"
#include "contracts/ICanTakeDamage.h"
#include "contracts/ICombatHero.h"
#include "contracts/IDropTable.h"
#include "enemies/CheckTargetHelper.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/CanvasGroup.h"
#include "gameflow/GameManager.h"
#include "physics/Controller2D.h"
#include "support/CombatStandIns.h"

namespace boss_test {

using engine::Vec2;
using engine::Vec3;
using testing_support::CountingDrops;
using testing_support::Mask;
using testing_support::StandInHero;

// Builds a fresh physics world for each test and fills it on request with blocks, a hero, bosses
// and effect templates. Time moves only when a test calls Frames, Seconds or RunUntil, which step
// the world by kDt. Objects are placed by world coordinates, and builders with fields to fill keep
// the object inactive until they are set, so components wake fully configured. The usual order is
// floor, hero, boss, Play on the boss, then stepping. The world owns what the builders return, so
// those pointers and references must not outlive the fixture.
constexpr float kDt = 1 / 60.0f;
constexpr int kPlayer = 8, kGround = 9, kEnemies = 11, kHiding = 20;

class BossWorld : public testing::Test {
protected:
    // Prefs, Random and Resources are process-wide, so they are set again for each test rather
    // than inherited from the last one. The fixed seed makes random delays and picks repeat from
    // run to run. Members are constructed before this body, so world is ready to use here.
    BossWorld() {
        engine::Prefs::SetStore(nullptr);
        engine::Random::Seed(11);
        engine::Resources::SetRoot(std::string(DARTFALL_ASSETS_DIR) + "/resources");
        world.Layers().SetName(kPlayer, "Player");
        world.Layers().SetName(kGround, "Ground");
        world.Layers().SetName(kEnemies, "Enemies");
        world.Layers().SetName(kHiding, "HidingZone");
        game = world.CreateObject("GameManager")->AddComponent<GameManager>();
        game->playerLayer = Mask({kPlayer});
        game->enemyLayer = Mask({kEnemies});
        game->groundLayer = Mask({kGround});
        game->State = GameManager::GameState::Playing;
    }
    // Undoes process-wide settings that would leak into the next test, such as a time scale
    // changed during a fight. The body runs before the members are destroyed, so the world still
    // exists at this point.
    ~BossWorld() override {
        engine::Prefs::SetStore(nullptr);
        engine::Time::SetTimeScale(1);
        engine::Resources::SetRoot("assets/resources");
    }

    // The transform sits at the centre of the box: centre {0, 1} with size {2, 2} covers x from -1
    // to 1 and y from 0 to 2. Refresh comes last so the collider takes up the layer, position and
    // size set above it.
    engine::Object* Block(Vec2 centre, Vec2 size, int layer = kGround, bool trigger = false) {
        engine::Object* o = world.CreateObject("Block");
        o->SetLayer(layer);
        o->GetTransform().SetPosition({centre.x, centre.y, 0});
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->size = size;
        box->isTrigger = trigger;
        box->Refresh();
        return o;
    }
    /// A floor whose top is at y = 0 from `left` to `right`.
    engine::Object* Floor(float left, float right) { return Block({(left + right) / 2, -0.5f}, {right - left, 1}); }

    // Takes the feet, but the transform is the body's centre, 0.7 higher, half of the 1.4 height.
    // Feet at y = -0.7 therefore put the centre at y = 0, which the aiming tests rely on.
    StandInHero& Hero(Vec2 feet) {
        engine::Object* o = Block({feet.x, feet.y + 0.7f}, {0.7f, 1.4f}, kPlayer, true);
        o->SetName("Hero");
        o->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
        return *o->AddComponent<StandInHero>();
    }
    // The 0.7 must match the offset in Hero, or moving the hero would also shift its feet.
    void MoveHero(StandInHero& hero, Vec2 feet) { hero.GetTransform().SetPosition({feet.x, feet.y + 0.7f, 0}); }

    engine::Object* Point(engine::Object* parent, Vec2 at, const std::string& name = "Point") {
        engine::Object* o = world.CreateObject(name);
        if (parent) o->GetTransform().SetParent(&parent->GetTransform(), false);
        // Set after parenting, so `at` is a world position whatever the parent's place or scale.
        // Positioned first, the point would keep those numbers as local ones and end up displaced
        // by the parent.
        o->GetTransform().SetPosition({at.x, at.y, 0});
        return o;
    }

    /// A named effect template: copies of it are counted by name.
    engine::Object* Effect(const std::string& name) {
        engine::Object* t = world.CreateTemplate(name);
        return t;
    }

    /// The first boss standing with its feet on `feet`, 1.2 x 2 body, a wide box sensor, its
    /// points, four fly points 3 up and three disappear points; `configure` runs before it wakes.
    template <class Configure>
    BOSS_1& FirstBoss(Vec2 feet, Configure configure) {
        engine::Object* o = world.CreateObject("FirstBoss");
        // Held inactive until the end, so no component wakes before its neighbours, points and
        // test settings exist.
        o->SetActive(false);
        o->SetLayer(kEnemies);
        o->GetTransform().SetPosition({feet.x, feet.y, 0});
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->size = {1.2f, 2};
        // Lifts the box by half its height, so the object's origin is at the feet and the body
        // spans y from 0 to 2 above it.
        box->offset = {0, 1};
        box->isTrigger = true;
        o->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
        auto* c = o->AddComponent<Controller2D>();
        c->collisionMask = Mask({kGround});
        c->boxcollider = box;
        auto* sensor = o->AddComponent<CheckTargetHelper>();
        sensor->checkTargetType = CheckTargetHelper::CheckTargetType::Box;
        sensor->targetLayer = Mask({kPlayer});
        sensor->size = {16, 6};
        auto* b = o->AddComponent<BOSS_1>();
        auto* order = o->AddComponent<Boss1AttackOrder>();
        b->centerPoint = &Point(o, {feet.x, feet.y + 1})->GetTransform();
        b->MeleePoint = &Point(o, {feet.x + 0.8f, feet.y + 1})->GetTransform();
        b->attackPoint = &Point(o, {feet.x + 0.6f, feet.y + 1.5f})->GetTransform();
        b->BA_startPoint = &Point(o, {feet.x + 0.6f, feet.y + 1})->GetTransform();
        engine::Object* fly = Point(o, {feet.x, feet.y}, "FlyPoints");
        // These hang under the group, not directly under the boss. For feet at {8, 0} they stand
        // at x = 4, 6, 10 and 12, y = 3.
        for (float dx : {-4.0f, -2.0f, 2.0f, 4.0f}) Point(fly, {feet.x + dx, feet.y + 3});
        b->flyPointGroup = &fly->GetTransform();
        engine::Object* vanish = Point(o, {feet.x, feet.y}, "DisappearPoints");
        for (float dx : {-5.0f, 0.5f, 5.0f}) Point(vanish, {feet.x + dx, feet.y});
        b->disappearPointGroup = &vanish->GetTransform();
        b->layerGround = Mask({kGround});
        // Runs after all the defaults above, so a test can override any of them, and before
        // activation, so the boss wakes with the final values.
        configure(*b, *order);
        o->SetActive(true);
        return *b;
    }

    /// The HUD boss bar: a canvas group and a fill transform.
    BossHealthbar& HudBar() {
        engine::Object* o = world.CreateObject("BossBar");
        o->SetActive(false);
        o->AddComponent<engine::CanvasGroup>();
        auto* bar = o->AddComponent<BossHealthbar>();
        bar->forceGroundSprite = &Point(o, {0, 0}, "Fill")->GetTransform();
        o->SetActive(true);
        return *bar;
    }

    // Skips templates, which carry the same name as their copies, and objects that are inactive or
    // waiting to be destroyed. An object that was merely switched off thus counts as gone.
    int CountNamed(const std::string& name) const {
        int n = 0;
        for (engine::Object* o : world.AllObjects())
            if (o->Name() == name && !o->IsTemplate() && !o->IsPendingDestroy() && o->ActiveInHierarchy()) ++n;
        return n;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }
    // Rounds to the nearest frame, because float division can land just under a whole number and
    // truncation would lose a step. 0.25 s gives 15 frames and 1.1 s gives 66.
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kDt))); }
    /// Steps until `done` holds or `limit` seconds passed; true when it held.
    template <class Done>
    bool RunUntil(Done done, float limit) {
        // Tests the condition before each step, so one that already holds costs no time, and once
        // more after the last step. The frame count is truncated here, so a limit of 0.2 s allows
        // at most 12 steps.
        for (int i = 0; i < static_cast<int>(limit / kDt); ++i) {
            if (done()) return true;
            world.Step(kDt);
        }
        return done();
    }

    engine::World world;
    GameManager* game = nullptr;
};

}  // namespace boss_test
