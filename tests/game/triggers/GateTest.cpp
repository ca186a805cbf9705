// Gates: an open gate rises a second after the hero reaches it; a locked one refuses the hero
// without the key, waits for the hero to leave, and opens on a later visit with the key, spending
// it once, changing its picture and showing its floating text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contracts/IFloatingTextManager.h"
#include "contracts/IKeyUI.h"
#include "level/KeyItem.h"
#include "localisation/Localisation.h"
#include "triggers/TheGate.h"
#include "game/triggers/TriggerWorld.h"

namespace {

using namespace trigger_test;

// Stands in for the HUD's key indicator.
class KeyLamp : public engine::Behaviour, public IKeyUI {
public:
    std::string signals;
    void Get() override { signals += "get;"; }
    void Used() override { signals += "used;"; }
};
// Stands in for the floating texts.
class TextRecorder : public engine::Behaviour, public IFloatingTextManager {
public:
    std::vector<std::string> shown;
    void ShowText(const FloatingTextParameter& para, engine::Vec2) override { shown.push_back(para.message); }
};

class GateLevel : public TriggerWorld {
protected:
    // The gate at (0, 0) with its leaf at (0, 1.5), the hero far to the left.
    void Place(bool locked) {
        lamp = world.CreateObject("KeyUI")->AddComponent<KeyLamp>();
        texts = world.CreateObject("Texts")->AddComponent<TextRecorder>();
        engine::Object* o = world.CreateObject("Gate");
        o->SetActive(false);  // set up as a level places it, before it wakes
        leaf = world.CreateObject("Leaf", &o->GetTransform());
        leaf->GetTransform().SetPosition({0, 1.5f, 0});
        button = world.CreateObject("Bubble", &o->GetTransform());
        engine::Object* status = world.CreateObject("Status", &o->GetTransform());
        gate = o->AddComponent<TheGate>();
        gate->gate = &leaf->GetTransform();
        gate->checkingRadius = 1;
        gate->isLocked = locked;
        gate->buttonTrigger = button;
        gate->statusDoorSr = status->AddComponent<engine::SpriteRenderer>();
        gate->lockedSprite.path = "Art/Locked";
        gate->openImage.path = "Art/Open";
        gate->unlockMessage.message = "gate_unlocked";
        o->SetActive(true);
        Build({-8, 0});
    }
    std::string Status() const { return gate->statusDoorSr->sprite.path; }
    float LeafY() const { return leaf->GetTransform().Position().y; }

    TheGate* gate = nullptr;
    engine::Object* leaf = nullptr;
    engine::Object* button = nullptr;
    KeyLamp* lamp = nullptr;
    TextRecorder* texts = nullptr;
};

TEST_F(GateLevel, AnOpenGateRisesOneSecondAfterTheHeroArrivesAndStopsAtItsTop) {
    Place(false);
    EXPECT_EQ(Status(), "Art/Open");
    EXPECT_FALSE(button->ActiveSelf());
    MoveHero({0.5f, 0}, 1);
    Seconds(0.1f);  // the next check finds the hero
    Seconds(0.9f);
    EXPECT_FLOAT_EQ(LeafY(), 1.5f) << "the leaf waits a second";
    Seconds(0.3f);
    EXPECT_GT(LeafY(), 1.5f);
    Seconds(1.6f);  // 3 units at 2 units a second
    EXPECT_NEAR(LeafY(), 4.5f, 0.01f);
    const float top = LeafY();
    Seconds(1);
    EXPECT_EQ(LeafY(), top) << "the leaf stops once it is there";
    EXPECT_FALSE(button->ActiveSelf());
    EXPECT_TRUE(texts->shown.empty());
}

TEST_F(GateLevel, ALockedGateRefusesWithoutTheKeyAndSpendsTheKeyOnceOnALaterVisit) {
    Place(true);
    EXPECT_EQ(Status(), "Art/Locked");
    MoveHero({0.5f, 0}, 1);
    Seconds(3);
    EXPECT_FLOAT_EQ(LeafY(), 1.5f);
    EXPECT_TRUE(button->ActiveSelf()) << "the bubble stays while the refused hero stands there";
    EXPECT_FALSE(game->isHasKey());

    game->isHasKey(true);  // picked up meanwhile, but the gate waits for the hero to come back
    Seconds(1);
    EXPECT_FLOAT_EQ(LeafY(), 1.5f);
    MoveHero({-8, 0});
    Seconds(0.3f);
    EXPECT_FALSE(button->ActiveSelf());

    MoveHero({0.5f, 0});
    Seconds(0.2f);
    EXPECT_FALSE(game->isHasKey()) << "the key is spent";
    EXPECT_FALSE(gate->isLocked);
    EXPECT_EQ(Status(), "Art/Open");
    EXPECT_EQ(lamp->signals, "get;used;");
    EXPECT_EQ(texts->shown, (std::vector<std::string>{Localisation::GetString("gate_unlocked")}));
    Seconds(3);
    EXPECT_NEAR(LeafY(), 4.5f, 0.01f);
    EXPECT_EQ(lamp->signals, "get;used;");
}

TEST_F(GateLevel, ReactivatingAnOpenGateLeavesItOpen) {
    Place(false);
    MoveHero({0.5f, 0}, 1);
    Seconds(3);
    ASSERT_NEAR(LeafY(), 4.5f, 0.01f);
    gate->GetObject().SetActive(false);
    Frames(2);
    gate->GetObject().SetActive(true);
    Seconds(3);
    EXPECT_NEAR(LeafY(), 4.5f, 0.01f);
    EXPECT_FALSE(button->ActiveSelf());
}

// A key created right on the hero (a conversation's reward) is taken although the hero never
// walked into it: a trigger that starts out overlapping reports its entry.
TEST_F(GateLevel, AKeyCreatedOnTheHeroIsTakenAndOpensTheGate) {
    Place(true);
    MoveHero({-4, 0});
    engine::Object* key = world.CreateObject("Key");
    key->GetTransform().SetPosition({-4, 0.3f, 0});
    auto* area = key->AddComponent<engine::CircleCollider2D>();
    area->radius = 0.4f;
    area->isTrigger = true;
    key->AddComponent<KeyItem>();
    Frames(3);
    EXPECT_TRUE(game->isHasKey());
    EXPECT_EQ(world.Find("Key"), nullptr);
    MoveHero({0.5f, 0});
    Seconds(3);
    EXPECT_NEAR(LeafY(), 4.5f, 0.01f);
}

}  // namespace
