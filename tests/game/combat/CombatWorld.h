// Small fixture levels for the combat tests, built in code: named layers, solid blocks, a
// recording stand-in for the hero, damageable targets and the flow manager.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "contracts/ICanTakeDamage.h"
#include "contracts/ICombatHero.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "gameflow/GameManager.h"
#include "support/CombatStandIns.h"

namespace combat_test {

using engine::Vec2;
using engine::Vec3;
using testing_support::Mask;

constexpr float kDt = 1 / 60.0f;
constexpr int kPlayer = 8, kGround = 9, kEnemies = 10, kPlatform = 11, kInteractive = 14;

/// One TakeDamage call as a receiver saw it.
struct Hit {
    int damage;
    Vec2 force;
    engine::Object* instigator;
    Vec3 point;
    float time;
    std::string by;  ///< The instigator's name (it may be gone by the time the test looks).
};

/// Records every hit it takes.
class Target : public engine::Behaviour, public ICanTakeDamage {
public:
    std::vector<Hit> hits;
    void TakeDamage(int damage, Vec2 force, engine::Object* instigator, Vec3 point) override {
        hits.push_back({damage, force, instigator, point, engine::Time::GameTime(), instigator ? instigator->Name() : ""});
    }
};

/// Stands in for the hero: records pushes and hits, exposes the flags the combat code reads.
class FakeHero : public engine::Behaviour, public ICombatHero, public ICanTakeDamage {
public:
    bool playing = true;
    float vy = 0;
    bool sliding = false;
    bool passes = false;
    std::vector<Vec2> forces;
    std::vector<Hit> hits;

    bool IsPlaying() const override { return playing; }
    float VerticalVelocity() const override { return vy; }
    float HorizontalVelocity() const override { return 0; }
    bool IsWallSliding() const override { return sliding; }
    bool PassesKillZones() const override { return passes; }
    void SetForce(Vec2 force, bool) override { forces.push_back(force); }
    engine::Object& HeroObject() override { return GetObject(); }
    void TakeDamage(int damage, Vec2 force, engine::Object* instigator, Vec3 point) override {
        hits.push_back({damage, force, instigator, point, engine::Time::GameTime(), instigator ? instigator->Name() : ""});
    }
};

class CombatWorld : public testing::Test {
protected:
    CombatWorld() {
        engine::Prefs::SetStore(nullptr);
        world.Layers().SetName(kPlayer, "Player");
        world.Layers().SetName(kGround, "Ground");
        world.Layers().SetName(kEnemies, "Enemies");
        world.Layers().SetName(kPlatform, "Platform");
        world.Layers().SetName(kInteractive, "Interactive");
        game = world.CreateObject("GameManager")->AddComponent<GameManager>();
        game->playerLayer = Mask({kPlayer});
        game->enemyLayer = Mask({kEnemies});
        game->groundLayer = Mask({kGround});
    }
    ~CombatWorld() override { engine::Prefs::SetStore(nullptr); }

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
    /// A damageable 1 x 1 target on `layer`, with a kinematic body so it meets static triggers.
    Target& Enemy(Vec2 at, int layer = kEnemies) {
        engine::Object* o = Block(at, {1, 1}, layer, true);
        o->SetName("Enemy");
        o->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
        return *o->AddComponent<Target>();
    }
    /// The stand-in hero: a 1 x 2 trigger box centred on `at` on the "Player" layer.
    FakeHero& Hero(Vec2 at) {
        engine::Object* o = Block(at, {1, 2}, kPlayer, true);
        o->SetName("Hero");
        o->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
        return *o->AddComponent<FakeHero>();
    }
    /// An inert template for effects, so tests can count the copies.
    engine::Object* EffectTemplate(const char* name = "Effect") { return world.CreateTemplate(name); }
    int CountNamed(const std::string& name) const {
        int n = 0;
        for (engine::Object* o : world.AllObjects())
            if (o->Name() == name && !o->IsPendingDestroy()) ++n;
        return n;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kDt))); }

    engine::World world;
    GameManager* game = nullptr;
};

}  // namespace combat_test
