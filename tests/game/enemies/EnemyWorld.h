// Small fixture levels for the enemy tests, built in code: named layers, ground blocks, a
// stand-in hero that records its hits, the flow manager in play, and enemies assembled the way
// the shipped templates are (one body box, a collision controller, a sensor, attack modules).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "contracts/ICanTakeDamage.h"
#include "contracts/ICombatHero.h"
#include "contracts/IDropTable.h"
#include "contracts/IShaker.h"
#include "enemies/CheckTargetHelper.h"
#include "enemies/SmartEnemyGrounded.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "gameflow/GameManager.h"
#include "physics/Controller2D.h"
#include "support/CombatStandIns.h"

namespace enemy_test {

using engine::Vec2;
using engine::Vec3;
using testing_support::CountingDrops;
using testing_support::Mask;
using testing_support::StandInHero;

constexpr float kDt = 1 / 60.0f;
constexpr int kPlayer = 8, kGround = 9, kEnemies = 11, kWater = 15;

/// A shaker that records what it was asked.
class RecordingShaker : public engine::Behaviour, public IShaker {
public:
    int shakes = 0, stops = 0;
    bool looping = false;
    void DoShake(bool loop) override {
        ++shakes;
        looping = loop;
    }
    void StopShake() override { ++stops; }
};

class EnemyWorld : public testing::Test {
protected:
    EnemyWorld() {
        engine::Prefs::SetStore(nullptr);
        engine::Random::Seed(7);
        engine::Resources::SetRoot(std::string(DARTFALL_ASSETS_DIR) + "/resources");
        world.Layers().SetName(kPlayer, "Player");
        world.Layers().SetName(kGround, "Ground");
        world.Layers().SetName(kEnemies, "Enemies");
        world.Layers().SetName(kWater, "Water");
        game = world.CreateObject("GameManager")->AddComponent<GameManager>();
        game->playerLayer = Mask({kPlayer});
        game->enemyLayer = Mask({kEnemies});
        game->groundLayer = Mask({kGround});
    }
    ~EnemyWorld() override {
        engine::Prefs::SetStore(nullptr);
        engine::Time::SetTimeScale(1);
        engine::Resources::SetRoot("assets/resources");
    }

    /// Starts the flow in play (the enemies' movement runs only then).
    void Play() { game->State = GameManager::GameState::Playing; }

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

    StandInHero& Hero(Vec2 feet) {
        engine::Object* o = Block({feet.x, feet.y + 0.7f}, {0.7f, 1.4f}, kPlayer, true);
        o->SetName("Hero");
        o->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
        return *o->AddComponent<StandInHero>();
    }
    void MoveHero(StandInHero& hero, Vec2 feet) { hero.GetTransform().SetPosition({feet.x, feet.y + 0.7f, 0}); }

    /// A grounded enemy whose 0.8 x 1 body sits on `feet`, with a ray-fan sensor at its middle.
    /// An enemy's body as the templates build it, asleep until the enemy's own component is on:
    /// a 0.8 x 1 trigger box on "Enemies" with its feet at `feet`, a kinematic body, the
    /// collision controller and the sensor looking for the hero.
    engine::Object* EnemyBody(Vec2 feet, const std::string& name) {
        engine::Object* o = world.CreateObject(name);
        o->SetActive(false);
        o->SetLayer(kEnemies);
        o->GetTransform().SetPosition({feet.x, feet.y + 0.5f, 0});
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->size = {0.8f, 1};
        box->isTrigger = true;
        o->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
        auto* c = o->AddComponent<Controller2D>();
        c->collisionMask = Mask({kGround});
        c->boxcollider = box;
        o->AddComponent<CheckTargetHelper>()->targetLayer = Mask({kPlayer});
        return o;
    }

    /// `configure` runs before it wakes (fields, modules, facing).
    template <class Configure>
    SmartEnemyGrounded& Enemy(Vec2 feet, Configure configure, const std::string& name = "Enemy") {
        engine::Object* o = EnemyBody(feet, name);
        auto* enemy = o->AddComponent<SmartEnemyGrounded>();
        enemy->attackType = ATTACKTYPE::NONE;
        configure(*enemy);
        o->SetActive(true);
        return *enemy;
    }
    SmartEnemyGrounded& Enemy(Vec2 feet) {
        return Enemy(feet, [](SmartEnemyGrounded&) {});
    }

    int CountNamed(const std::string& name) const {
        int n = 0;
        for (engine::Object* o : world.AllObjects())
            if (o->Name() == name && !o->IsPendingDestroy() && o->ActiveInHierarchy()) ++n;
        return n;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kDt))); }

    engine::World world;
    GameManager* game = nullptr;
};

}  // namespace enemy_test
