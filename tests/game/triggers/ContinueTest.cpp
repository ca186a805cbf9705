// What a death and a continue do to gates, keys and guarded objects: the key is kept, an open
// gate stays open with its key spent once, and the shipped bridge plank that fell is back in its
// place, as many times as the hero comes back.
#include <gtest/gtest.h>

#include <string>

#include "contracts/IKeyUI.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "gameflow/GlobalValue.h"
#include "level/Bridge.h"
#include "player/Player.h"
#include "support/GameplayScene.h"
#include "support/Paths.h"
#include "triggers/RespawnObjGuard.h"
#include "triggers/TheGate.h"

namespace {

using engine::Vec3;
using State = GameManager::GameState;

constexpr int kPlayer = 8;

class KeyLamp : public engine::Behaviour, public IKeyUI {
public:
    std::string signals;
    void Get() override { signals += "get;"; }
    void Used() override { signals += "used;"; }
};

// The continue panel as the menus run it when a saved life is left: continue at once.
class ContinueAtOnce : public engine::Behaviour {
protected:
    void OnEnable() override { GameManager::Instance->Continue(); }
};

class ContinueLevel : public testing_support::GameplayScene {
protected:
    ~ContinueLevel() override { engine::Resources::SetRoot("assets/resources"); }
    ContinueLevel() {
        heroAt = {-10, 0, 0};
        withMap = false;
        GlobalValue::SavedCoins(500);
        GlobalValue::SaveLives(5);
    }

    void AddBeforeFlow(engine::World& w) override {
        w.Layers().SetName(kPlayer, "Player");
        menu->SaveMe->AddComponent<ContinueAtOnce>();
        w.CreateObject("KeyUI")->AddComponent<KeyLamp>();
        engine::Object* o = w.CreateObject("Gate");
        o->SetActive(false);  // set up as a level places it, before it wakes
        engine::Object* leaf = w.CreateObject("Leaf", &o->GetTransform());
        leaf->GetTransform().SetPosition({0, 1.5f, 0});
        auto* g = o->AddComponent<TheGate>();
        g->gate = &leaf->GetTransform();
        g->checkingRadius = 1;
        g->isLocked = true;
        o->SetActive(true);
        // The shipped plank that stays down until the hero comes back.
        engine::Resources::SetRoot(testing_support::AssetsDir() / "resources");
        const engine::Object* plankTemplate = engine::LoadTemplate(w, "Platforms/BridgePlank");
        ASSERT_NE(plankTemplate, nullptr);
        engine::Object* plank = w.Instantiate(*plankTemplate, Vec3{20, 0, 0}, engine::Quat::Identity());
        plank->SetName("Plank");
        ASSERT_NE(plank->GetComponent<RespawnObjGuard>(), nullptr);
    }

    void Start() {
        Load();
        engine::Object& hero = Game().Player()->GetObject();
        hero.SetLayer(kPlayer);
        hero.AddComponent<engine::BoxCollider2D>()->size = {0.7f, 1.4f};
        hero.AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
        Game().playerLayer = world.Layers().GetMask({"Player"});
        Game().StartGame();
        Hold();
    }
    // The hero stands where the test puts it.
    void Hold() { dynamic_cast<Player&>(*Game().Player()).Frozen(true); }
    void HeroTo(float x) {
        Game().Player()->GetTransform().SetPosition({x, 0, 0});
        Seconds(0.3f);
    }
    void DieAndContinue() {
        Game().GameOver(false);
        Seconds(1.1f);  // the offer opens a second after the death
        Seconds(1.6f);  // play resumes 1.5 s after the respawn
        ASSERT_EQ(Game().State, State::Playing);
        Hold();
    }

    TheGate& Gate() { return *world.Find("Gate")->GetComponent<TheGate>(); }
    float LeafY() { return world.Find("Leaf")->GetTransform().Position().y; }
    KeyLamp& Lamp() { return *world.FindObjectOfType<KeyLamp>(); }
    Bridge* Plank() {
        engine::Object* o = world.Find("Plank");
        return o ? o->GetComponent<Bridge>() : nullptr;
    }
};

struct GateCase {
    const char* name;
    bool keyBeforeDeath;
    bool visitBeforeDeath;
    bool keyAfterContinue;  // the flow's key flag right after the continue
    bool opensAtTheEnd;
    std::string lamp;
};

class GateAcrossAContinue : public ContinueLevel, public testing::WithParamInterface<GateCase> {};

TEST_P(GateAcrossAContinue, TheKeyAndTheGateKeepTheirState) {
    const GateCase& c = GetParam();
    Start();
    if (c.keyBeforeDeath) Game().isHasKey(true);
    if (c.visitBeforeDeath) {
        HeroTo(0.5f);
        Seconds(3);
        HeroTo(-10);
    }
    DieAndContinue();
    EXPECT_EQ(Game().isHasKey(), c.keyAfterContinue);
    HeroTo(0.5f);
    Seconds(3);
    EXPECT_EQ(LeafY() > 4.4f, c.opensAtTheEnd) << "leaf at " << LeafY();
    EXPECT_FALSE(Game().isHasKey());
    EXPECT_EQ(Lamp().signals, c.lamp) << "the key is spent once";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GateAcrossAContinue,
    testing::Values(GateCase{"KeyKeptThroughTheContinueOpensTheGate", true, false, true, true, "get;used;"},
                    GateCase{"GateOpenedBeforeTheDeathStaysOpen", true, true, false, true, "get;used;"},
                    GateCase{"NoKeyStillRefused", false, true, false, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContinueLevel, AGuardedPlankThatFellIsBackAfterEveryContinue) {
    Start();
    for (int life = 0; life < 3; ++life) {
        SCOPED_TRACE("life " + std::to_string(life));
        ASSERT_NE(Plank(), nullptr);
        Plank()->Work();
        Seconds(1.5f);  // shakes, drops and falls
        ASSERT_LT(Plank()->GetTransform().Position().y, -1.0f);
        DieAndContinue();
        Frames(1);
        ASSERT_NE(Plank(), nullptr) << "a plank is in the level again";
        EXPECT_EQ(Plank()->GetTransform().Position(), (Vec3{20, 0, 0}));
        EXPECT_FALSE(Plank()->isWorking);
        EXPECT_EQ(world.FindObjectsOfType<Bridge>().size(), 1u) << "one plank in play, its spare inactive";
    }
}

}  // namespace
