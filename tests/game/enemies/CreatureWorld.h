// A small level for the creature tests: a stand-in hero tagged "Player" (found by the flow
// manager), the flow in play, the shipped resources for animators and effects, and the
// visitors a wake-up trigger may see (the hero, a stranger tagged "Player", a crate).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "contracts/IDropTable.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "gameflow/GameManager.h"
#include "support/SceneTest.h"
#include "support/StubPlayer.h"

namespace creature_test {

using engine::Vec2;
using engine::Vec3;

/// A drop table that counts its rolls.
class CountedDrops : public engine::Behaviour, public IDropTable {
public:
    int rolls = 0;
    void SpawnItem() override { ++rolls; }
};

enum class Visitor { Hero, TaggedStranger, Crate };

class CreatureWorld : public testing_support::SceneTest {
protected:
    CreatureWorld() {
        engine::Prefs::SetStore(nullptr);
        engine::Resources::SetRoot(std::string(DARTFALL_ASSETS_DIR) + "/resources");
        engine::Object* heroObject = world.CreateObject("Hero");
        heroObject->SetTag("Player");
        hero = heroObject->AddComponent<testing_support::StubPlayer>();
        heroBox = heroObject->AddComponent<engine::BoxCollider2D>();
        engine::Object* stranger = world.CreateObject("Stranger");
        stranger->SetTag("Player");
        strangerBox = stranger->AddComponent<engine::BoxCollider2D>();
        crateBox = world.CreateObject("Crate")->AddComponent<engine::BoxCollider2D>();
        game = world.CreateObject("GameManager")->AddComponent<GameManager>();
        game->State = GameManager::GameState::Playing;
        effect = world.CreateTemplate("Splash");
    }
    ~CreatureWorld() override {
        engine::Prefs::SetStore(nullptr);
        engine::Time::SetTimeScale(1);
        engine::Resources::SetRoot("assets/resources");
    }

    engine::Collider2D& Of(Visitor v) const {
        switch (v) {
            case Visitor::Hero: return *heroBox;
            case Visitor::TaggedStranger: return *strangerBox;
            case Visitor::Crate: break;
        }
        return *crateBox;
    }
    void PlaceHero(Vec2 at) { hero->GetTransform().SetPosition({at.x, at.y, 0}); }

    /// An inactive object at `at`; the test adds its parts and activates it.
    engine::Object* Body(const std::string& name, Vec2 at) {
        engine::Object* o = world.CreateObject(name);
        o->SetActive(false);
        o->GetTransform().SetPosition({at.x, at.y, 0});
        return o;
    }
    static engine::Animator* Animate(engine::Object* o, const char* controller) {
        auto* a = o->AddComponent<engine::Animator>();
        a->controller.path = controller;
        return a;
    }
    /// Live copies of the effect template.
    int Splashes() const {
        int n = 0;
        for (engine::Object* o : world.AllObjects())
            if (o->Name() == "Splash" && !o->IsTemplate() && !o->IsPendingDestroy()) ++n;
        return n;
    }

    testing_support::StubPlayer* hero = nullptr;
    engine::BoxCollider2D* heroBox = nullptr;
    engine::BoxCollider2D* strangerBox = nullptr;
    engine::BoxCollider2D* crateBox = nullptr;
    GameManager* game = nullptr;
    engine::Object* effect = nullptr;
};

}  // namespace creature_test
