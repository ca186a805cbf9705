// Small levels for the switch, gate, teleport and trigger tests, built in code: named layers,
// the flow manager with its masks, a real hero (standing still unless a test lets it move) and
// ground blocks.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/Prefs.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "gameflow/GameManager.h"
#include "gameflow/GlobalValue.h"
#include "physics/Controller2D.h"
#include "player/Player.h"
#include "support/HeroAnimator.h"
#include "support/SceneTest.h"

namespace trigger_test {

using engine::Vec2;
using engine::Vec3;

constexpr int kPlayer = 8, kGround = 9, kEnemies = 10, kPlatform = 11, kIgnoreAll = 12;

class TriggerWorld : public testing_support::SceneTest {
protected:
    TriggerWorld() {
        engine::Prefs::SetStore(nullptr);
        GlobalValue::levelPlaying = 1;
        world.Layers().SetName(kPlayer, "Player");
        world.Layers().SetName(kGround, "Ground");
        world.Layers().SetName(kEnemies, "Enemies");
        world.Layers().SetName(kPlatform, "Platform");
        world.Layers().SetName(kIgnoreAll, "IgnoreAll");
    }
    ~TriggerWorld() override {
        engine::Prefs::SetStore(nullptr);
        GlobalValue::levelPlaying = -1;
    }

    /// A solid block of ground centred at `at`.
    engine::Object* Ground(Vec2 at, Vec2 size, int layer = kGround, const std::string& name = "Ground") {
        engine::Object* o = world.CreateObject(name);
        o->SetLayer(layer);
        o->GetTransform().SetPosition({at.x, at.y, 0});
        o->AddComponent<engine::BoxCollider2D>()->size = size;
        return o;
    }

    /// A trigger box at `at`, on the default layer.
    engine::Object* Area(const std::string& name, Vec2 at, Vec2 size) {
        engine::Object* o = world.CreateObject(name);
        o->GetTransform().SetPosition({at.x, at.y, 0});
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->size = size;
        box->isTrigger = true;
        return o;
    }

    /// The hero at `at` (its box 0.7 x 1.4 around it), then the flow manager; play has started.
    /// A frozen hero stays where the test puts it.
    void Build(Vec2 at, bool frozen = true) {
        engine::Object* o = world.CreateObject("Hero");
        o->SetLayer(kPlayer);
        o->GetTransform().SetPosition({at.x, at.y, 0});
        auto* body = o->AddComponent<engine::BoxCollider2D>();
        body->size = {0.7f, 1.4f};
        o->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
        auto* controller = o->AddComponent<Controller2D>();
        controller->boxcollider = body;
        controller->collisionMask = world.Layers().GetMask({"Ground", "Platform"});
        o->AddComponent<engine::Animator>()->SetController(testing_support::HeroAnimatorController());
        hero = o->AddComponent<Player>();
        game = world.CreateObject("GameManager")->AddComponent<GameManager>();
        game->playerLayer = world.Layers().GetMask({"Player"});
        game->groundLayer = world.Layers().GetMask({"Ground", "Platform"});
        Frames(1);
        game->StartGame();
        hero->isPlaying = true;
        if (frozen) hero->Frozen(true);
    }

    /// Puts the hero at `at` and lets the physics see it.
    void MoveHero(Vec2 at, int frames = 2) {
        hero->GetTransform().SetPosition({at.x, at.y, 0});
        Frames(frames);
    }

    Vec2 HeroAt() const {
        const Vec3 p = hero->GetTransform().Position();
        return {p.x, p.y};
    }

    Player* hero = nullptr;
    GameManager* game = nullptr;
};

}  // namespace trigger_test
