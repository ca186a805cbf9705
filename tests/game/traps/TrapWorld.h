// Small levels built in code for the hazards: the project's layer numbers, solid blocks, a
// stand-in hero that records what hurts and kills it (optionally falling under gravity through
// its own collision controller), and the flow manager that knows it.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "contracts/ICanTakeDamage.h"
#include "contracts/IListener.h"
#include "contracts/IPlayer.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "gameflow/GameManager.h"
#include "physics/Controller2D.h"
#include "support/LogCapture.h"
#include "support/CombatStandIns.h"

namespace trap_world {

using engine::Vec2;
using engine::Vec3;
using testing_support::Mask;

constexpr float kDt = engine::kHeadlessFrameTime;
constexpr int kPlayer = 8, kGround = 9, kPlatform = 11, kInteractive = 14;

struct Hit {
    int damage;
    Vec2 force;
    std::string by;
    Vec3 point;
    float time;
};

/// The hero as the hazards see it. With `gravity` it falls through its controller each frame.
class StandInHero : public IPlayer, public ICanTakeDamage {
public:
    std::vector<Hit> hits;
    int kills = 0;
    bool gravity = false;
    float vy = 0;

    int CharacterID() const override { return 1; }
    int CurrentHealth() const override { return 100; }
    int MaxHealth() const override { return 100; }
    void Kill() override { ++kills; }
    void RespawnAt(Vec2) override {}
    void GameFinish() override {}
    void Frozen(bool) override {}
    void PausePlayer(bool) override {}
    void GiveHealth(int, engine::Object*) override {}
    void InitGodmode() override {}
    bool IsGodMode() const override { return false; }
    void SpeedBoost(float, float, bool) override {}
    void SetTripleDarts() override {}
    void SetVerticalVelocity(float v) override { vy = v; }
    void TakeDamage(int damage, Vec2 force, engine::Object* instigator, Vec3 point) override {
        hits.push_back({damage, force, instigator ? instigator->Name() : "", point, engine::Time::GameTime()});
    }

protected:
    void Update() override {
        Controller2D* controller = GetComponent<Controller2D>();
        if (!gravity || !controller) return;
        if (controller->collisions.below || controller->collisions.above) vy = 0;
        vy -= 30 * engine::Time::DeltaTime();
        controller->Move({0, vy * engine::Time::DeltaTime(), 0});
    }
};

class TrapWorld : public testing::Test {
protected:
    TrapWorld() {
        engine::Prefs::SetStore(nullptr);
        world.Layers().SetName(kPlayer, "Player");
        world.Layers().SetName(kGround, "Ground");
        world.Layers().SetName(kPlatform, "Platform");
        world.Layers().SetName(kInteractive, "Interactive");
    }
    ~TrapWorld() override { engine::Prefs::SetStore(nullptr); }

    engine::Object* Block(const std::string& name, Vec2 centre, Vec2 size, int layer = kGround, bool trigger = false) {
        engine::Object* o = world.CreateObject(name);
        o->SetLayer(layer);
        o->GetTransform().SetPosition({centre.x, centre.y, 0});
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->size = size;
        box->isTrigger = trigger;
        box->Refresh();
        return o;
    }

    /// The hero: a 0.7 x 1.4 box on "Player" with a kinematic body and a controller that
    /// collides with ground and platforms, then the flow manager that finds it.
    StandInHero& Hero(Vec2 at) {
        engine::Object* o = Block("Hero", at, {0.7f, 1.4f}, kPlayer);
        o->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
        auto* controller = o->AddComponent<Controller2D>();
        controller->collisionMask = Mask({kGround, kPlatform});
        hero = o->AddComponent<StandInHero>();
        game = world.CreateObject("GameManager")->AddComponent<GameManager>();
        game->playerLayer = Mask({kPlayer});
        game->groundLayer = Mask({kGround});
        return *hero;
    }

    /// Sends a flow event the way the flow manager broadcasts it.
    void Broadcast(void (IListener::*callback)()) {
        for (IListener* listener : world.FindBehavioursImplementing<IListener>()) (listener->*callback)();
    }

    static Vec3 At(const engine::Object& o) { return o.GetTransform().Position(); }
    static Vec3 At(const engine::Component& c) { return c.GetTransform().Position(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kDt))); }

    engine::World world;
    testing_support::LogCapture log;
    StandInHero* hero = nullptr;
    GameManager* game = nullptr;
};

}  // namespace trap_world
