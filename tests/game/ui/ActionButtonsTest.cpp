// The on-screen action buttons: the dart refill, the dodge cooldown and its upgrade, the god items.
#include <gtest/gtest.h>

#include <string>

#include "contracts/IControllerInput.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameflow/GameManager.h"
#include "gameflow/GlobalValue.h"
#include "support/SceneTest.h"
#include "support/StubPlayer.h"
#include "ui/BtnDartUI.h"
#include "ui/CooldownBtn.h"
#include "ui/GodActiveUI.h"

namespace {

using testing_support::FramesIn;

/// Counts what the buttons ask of the controls.
class ControlsStandIn : public engine::Behaviour, public IControllerInput {
public:
    // Only the two requests under test are counted; the remaining overrides are empty because the
    // interface demands them.
    int darts = 0, dodges = 0;
    void StopMove() override {}
    void RangeAttack(bool) override { ++darts; }
    void Dogge() override { ++dodges; }
    void TurnJump(bool) override {}
    void TurnMelee(bool) override {}
    void TurnRange(bool) override {}
    void TurnDash(bool) override {}
};

/// A hero whose god mode runs until the test ends it.
class GodHero : public testing_support::StubPlayer {
public:
    // Set by InitGodmode and cleared by nothing here, so once started, god mode lasts for the rest
    // of the test.
    bool god = false;
    void InitGodmode() override { god = true; }
    bool IsGodMode() const override { return god; }
};

class ActionButtons : public testing_support::SceneTest {
protected:
    // Made before any button. No test hands it to one, so the buttons have to find the controls in
    // the world themselves.
    ActionButtons() { controls = world.CreateObject("Controls")->AddComponent<ControlsStandIn>(); }
    ControlsStandIn* controls = nullptr;
};

TEST_F(ActionButtons, AnEmptyPouchMakesOneDartAfterTheRefillTime) {
    // With an argument Bullets stores the count, without one it reads it. The pouch is emptied
    // before the button exists, so the refill begins with its first frame.
    GlobalValue::Bullets(0);
    engine::Object* button = world.CreateObject("DartButton");
    auto* dart = button->AddComponent<BtnDartUI>();
    dart->image = button->AddComponent<engine::Image>();
    dart->dartTxt = world.CreateObject("Count")->AddComponent<engine::Text>();
    Frames(1);
    EXPECT_EQ(dart->dartTxt->text, "0");
    float fill = dart->image->fillAmount;
    EXPECT_LT(fill, 0.05f);
    // Stops just short of the three-second refill. With the frame above, FramesIn(3) - 2 frames
    // have passed by the end of the loop, so the four frames after it carry the refill past its
    // end.
    for (int f = 0; f < FramesIn(3) - 3; ++f) {
        Frames(1);
        // Compared with the previous frame's value, so a bar that jumps back or restarts midway
        // fails too.
        EXPECT_GE(dart->image->fillAmount, fill);
        fill = dart->image->fillAmount;
    }
    EXPECT_EQ(GlobalValue::Bullets(), 0);
    EXPECT_GT(fill, 0.95f);
    Frames(4);
    EXPECT_EQ(GlobalValue::Bullets(), 1);
    EXPECT_EQ(dart->image->fillAmount, 1);
    // Longer than a whole refill, so a second dart would have shown up by now.
    Seconds(5);
    EXPECT_EQ(GlobalValue::Bullets(), 1) << "only an empty pouch refills";
    EXPECT_EQ(dart->dartTxt->text, "1");
    EXPECT_EQ(dart->dartTxt->color, engine::Color::White());
}

TEST_F(ActionButtons, AFullPouchShowsRedAndAPressThrowsADart) {
    // Filled to whatever limit the game reports, so the test holds if that limit changes.
    GlobalValue::Bullets(GlobalValue::getDartLimited());
    auto* dart = world.CreateObject("DartButton")->AddComponent<BtnDartUI>();
    dart->dartTxt = world.CreateObject("Count")->AddComponent<engine::Text>();
    // The text takes its colour when the button updates, so one frame has to pass first.
    Frames(1);
    EXPECT_EQ(dart->dartTxt->color, (engine::Color{1, 0, 0, 1}));
    dart->OnBtnPress();
    EXPECT_EQ(controls->darts, 1);
}

struct Cooldown {
    const char* name;
    float upgrade;
    float seconds;
};

class DodgeCooldown : public ActionButtons, public testing::WithParamInterface<Cooldown> {};

TEST_P(DodgeCooldown, ADodgeThenNoneUntilTheCooldownEnds) {
    // Stored before the button is created, as the cooldown is worked out by the end of its first
    // frame.
    GlobalValue::UpgradeItemPower("doggeRecharge", GetParam().upgrade);
    engine::Object* button = world.CreateObject("DodgeButton");
    auto* group = button->AddComponent<engine::CanvasGroup>();
    auto* image = button->AddComponent<engine::Image>();
    auto* dodge = button->AddComponent<CooldownBtn>();
    Frames(1);
    EXPECT_FLOAT_EQ(dodge->coolDown, GetParam().seconds);
    // Nobody assigned the image; the button picked up the one on its own object.
    EXPECT_EQ(dodge->image.Get(), image);
    dodge->OnBtnPress();
    EXPECT_EQ(controls->dodges, 1);
    Frames(1);
    EXPECT_FALSE(group->interactable);
    Seconds(GetParam().seconds / 2);
    // Half the cooldown fills half the image, and the tolerance absorbs the extra frame run after
    // the press.
    EXPECT_NEAR(image->fillAmount, 0.5f, 0.03f);
    dodge->OnBtnPress();
    EXPECT_EQ(controls->dodges, 1) << "pressed during the cooldown";
    // The extra 0.05 seconds carry the clock safely past the end, so rounding in the frame count
    // cannot leave the button one frame short.
    Seconds(GetParam().seconds / 2 + 0.05f);
    EXPECT_TRUE(dodge->allowWork);
    EXPECT_TRUE(dodge->canUse);
    EXPECT_EQ(image->fillAmount, 1);
    dodge->OnBtnPress();
    EXPECT_EQ(controls->dodges, 2);
}

INSTANTIATE_TEST_SUITE_P(Upgrades, DodgeCooldown,
                         testing::Values(Cooldown{"None", 0, 3}, Cooldown{"PowerOne", 1, 2},
                                         Cooldown{"PowerOneAndHalf", 1.5f, 1.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionButtons, ARespawnFindsTheDodgeReady) {
    auto* dodge = world.CreateObject("DodgeButton")->AddComponent<CooldownBtn>();
    auto* game = world.CreateObject("GameManager")->AddComponent<GameManager>();
    Frames(1);
    dodge->OnBtnPress();
    Frames(1);
    game->State = GameManager::GameState::Dead;
    // Switching the button off and on while the state is Dead stands for the controls being hidden
    // at a death and shown again at the respawn.
    dodge->GetObject().SetActive(false);
    dodge->GetObject().SetActive(true);
    Frames(1);
    // Only two frames have passed since the press, far less than the shortest cooldown above, so
    // the button can be ready only because it was switched on again.
    EXPECT_TRUE(dodge->allowWork);
}

TEST_F(ActionButtons, TheGodButtonSpendsOneStoredItemAndNoneWhileGodModeRuns) {
    auto* hero = world.CreateObject("Hero")->AddComponent<GodHero>();
    world.CreateObject("GameManager")->AddComponent<GameManager>();
    engine::Object* button = world.CreateObject("GodButton");
    // Kept on an object apart from the button: the component hides the button at zero items and
    // must itself stay active to show it again.
    auto* god = world.CreateObject("God")->AddComponent<GodActiveUI>();
    god->godBtn = button;
    god->godLeftTxt = world.CreateObject("Left")->AddComponent<engine::Text>();
    GlobalValue::storeGod(0);
    Frames(1);
    EXPECT_FALSE(button->ActiveSelf());
    // A press with nothing stored must neither start god mode nor take the count below zero.
    god->Active();
    EXPECT_FALSE(hero->god);
    EXPECT_EQ(GlobalValue::storeGod(), 0);

    GlobalValue::storeGod(2);
    // Both the button's visibility and the number follow the stored count at the next update, not
    // at the moment it changes.
    Frames(1);
    EXPECT_TRUE(button->ActiveSelf());
    EXPECT_EQ(god->godLeftTxt->text, "2");
    god->Active();
    EXPECT_TRUE(hero->god);
    EXPECT_EQ(GlobalValue::storeGod(), 1);
    // The hero is still in god mode from the first press, so this one must leave the last item in
    // store.
    god->Active();
    EXPECT_EQ(GlobalValue::storeGod(), 1) << "pressed during god mode";
    Frames(1);
    EXPECT_EQ(god->godLeftTxt->text, "1");
}

}  // namespace
