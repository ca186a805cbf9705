// Small fixture levels for the pick-up tests, built in code: named layers, the flow manager with
// the progress defaults, a real hero standing still, and pick-ups placed on it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/RangeAttack.h"
#include "contracts/IScrollHud.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "gameflow/DefaultValue.h"
#include "gameflow/GameManager.h"
#include "gameflow/GlobalValue.h"
#include "level/Magnet.h"
#include "physics/Controller2D.h"
#include "player/Player.h"
#include "support/HeroAnimator.h"
#include "support/SceneTest.h"

namespace pickup_test {

using engine::Vec2;
using engine::Vec3;

constexpr int kPlayer = 8, kGround = 9, kEnemies = 10, kPlatform = 11;

/// Remembers which scroll icons the HUD was told to light, and how.
class ScrollHudRecorder : public engine::Behaviour, public IScrollHud {
public:
    std::vector<std::string> calls;
    void ScrollCollectAnim(int ID, bool noAnimation) override {
        calls.push_back(std::to_string(ID) + (noAnimation ? " owned" : " collected"));
    }
};

/// What a pick-up may change: the progress store and the hero's and the flow's state.
struct Stores {
    int coins = 0, darts = 0, lives = 0, storedGod = 0, scrolls = 0, health = 0, spread = 0;
    bool key = false, god = false, magnet = false;
    float speed = 1;
    bool operator==(const Stores&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Stores& s) {
    return os << "{coins " << s.coins << ", darts " << s.darts << ", lives " << s.lives << ", god items "
              << s.storedGod << ", scrolls " << s.scrolls << ", health " << s.health << ", spread " << s.spread
              << ", key " << s.key << ", god " << s.god << ", magnet " << s.magnet << ", speed " << s.speed << "}";
}

class PickUpWorld : public testing_support::SceneTest {
protected:
    PickUpWorld() {
        engine::Prefs::SetStore(nullptr);
        engine::Random::Seed(7);
        GlobalValue::levelPlaying = 1;
        world.Layers().SetName(kPlayer, "Player");
        world.Layers().SetName(kGround, "Ground");
        world.Layers().SetName(kEnemies, "Enemies");
        world.Layers().SetName(kPlatform, "Platform");
    }
    ~PickUpWorld() override {
        engine::Prefs::SetStore(nullptr);
        GlobalValue::levelPlaying = -1;
    }

    /// The hero at `at` with a second, smaller collider inside its body, the flow manager, the
    /// progress defaults, the HUD's scroll icons and a magnet on the hero; play has started.
    void Build(Vec2 at = {0, 0}) {
        world.CreateObject("Defaults")->AddComponent<DefaultValue>();
        hud = world.CreateObject("HUD")->AddComponent<ScrollHudRecorder>();
        engine::Object* o = world.CreateObject("Hero");
        o->SetLayer(kPlayer);
        o->GetTransform().SetPosition({at.x, at.y, 0});
        auto* body = o->AddComponent<engine::BoxCollider2D>();
        body->size = {0.7f, 1.4f};
        o->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
        o->AddComponent<engine::BoxCollider2D>()->size = {0.3f, 0.3f};
        o->AddComponent<Controller2D>()->boxcollider = body;
        o->AddComponent<engine::Animator>()->SetController(testing_support::HeroAnimatorController());
        darts = o->AddComponent<RangeAttack>();
        hero = o->AddComponent<Player>();
        hero->maxHealth = 100;
        engine::Object* field = world.CreateObject("Magnet", &o->GetTransform());
        field->SetLayer(engine::LayerTable::kIgnoreQueries);
        auto* area = field->AddComponent<engine::CircleCollider2D>();
        area->radius = 4;
        area->isTrigger = true;
        magnet = field->AddComponent<Magnet>();
        game = world.CreateObject("GameManager")->AddComponent<GameManager>();
        Frames(1);
        game->StartGame();
        hero->isPlaying = true;
        hero->Frozen(true);  // stands where the test put it
        hero->Health = 50;
    }

    Stores Now() const {
        Stores s;
        s.coins = GlobalValue::SavedCoins();
        s.darts = GlobalValue::Bullets();
        s.lives = GlobalValue::SaveLives();
        s.storedGod = GlobalValue::storeGod();
        s.scrolls = GlobalValue::Scroll();
        s.health = hero->Health;
        s.spread = darts->normalSpeadBullet;
        s.key = game->isHasKey();
        s.god = hero->GodMode;
        s.magnet = magnet->isWorking;
        s.speed = hero->mulSpeedc;
        return s;
    }

    /// An object with a trigger circle of `radius` at `at` (placed items hang as triggers).
    engine::Object* Placed(const char* name, Vec2 at, float radius = 0.4f) {
        engine::Object* o = world.CreateObject(name);
        o->GetTransform().SetPosition({at.x, at.y, 0});
        auto* c = o->AddComponent<engine::CircleCollider2D>();
        c->radius = radius;
        c->isTrigger = true;
        return o;
    }
    /// A solid box on `layer`, centred on `centre`.
    engine::Object* Solid(const char* name, Vec2 centre, Vec2 size, int layer) {
        engine::Object* o = world.CreateObject(name);
        o->SetLayer(layer);
        o->GetTransform().SetPosition({centre.x, centre.y, 0});
        o->AddComponent<engine::BoxCollider2D>()->size = size;
        return o;
    }
    int CountNamed(const std::string& name) const {
        int n = 0;
        for (engine::Object* o : world.AllObjects())
            if (o->Name() == name && !o->IsPendingDestroy()) ++n;
        return n;
    }

    Player* hero = nullptr;
    RangeAttack* darts = nullptr;
    Magnet* magnet = nullptr;
    GameManager* game = nullptr;
    ScrollHudRecorder* hud = nullptr;
};

}  // namespace pickup_test
