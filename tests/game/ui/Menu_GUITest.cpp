// The HUD: counter formats, the dart counter's colour, hidden parts and the scroll icons.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/Animator.h"
#include "engine/ui/Text.h"
#include "support/GameplayScene.h"
#include "gameflow/DefaultValue.h"
#include "support/LogCapture.h"
#include "ui/Menu_GUI.h"

namespace {

// Runs the HUD in a full gameplay scene and reads its labels and scroll icons back, mostly after a
// frame, since the counters are refreshed as frames pass. The controller built here is given to
// each scroll icon. It has two triggers and two states but no transitions, so no transition can
// use up a trigger, and a state changes only when it is played directly. Build wires these parts
// to the menu's GUI object and reads the two level flags, so a test sets them before Load.
std::shared_ptr<engine::AnimatorController> ScrollController() {
    return engine::AnimatorController::FromJson(
        engine::Json::parse(R"({"parameters": {"collect": "trigger", "isCollected": "trigger"},
                                "states": [{"name": "empty"}, {"name": "collected"}]})"),
        "scroll.json");
}

class Menu_GUITest : public testing_support::GameplayScene {
protected:
    void Build(engine::World& w) override {
        GameplayScene::Build(w);
        engine::Object* gui = menu->GUI.Get();
        hud = gui->AddComponent<Menu_GUI>();
        auto text = [&](const char* name) {
            return w.CreateObject(name, &gui->GetTransform())->AddComponent<engine::Text>();
        };
        hud->scoreText = text("Score");
        hud->bulletText = text("Darts");
        hud->coinText = text("Coins");
        hud->liveTxt = text("Lives");
        engine::Object* scrolls = w.CreateObject("Scrolls", &gui->GetTransform());
        hud->scrollGroup = scrolls;
        // Pointers to the Ref fields let one loop fill all three slots.
        engine::Ref<engine::Animator>* slots[] = {&hud->scroll1Anim, &hud->scroll2Anim, &hud->scroll3Anim};
        for (auto* slot : slots) {
            auto* anim = w.CreateObject("Scroll", &scrolls->GetTransform())->AddComponent<engine::Animator>();
            anim->SetController(ScrollController());
            *slot = anim;
        }
        if (bossLevel) map->levelType = LEVELTYPE::BossFight;
        if (unlimitedDarts) w.CreateObject("Defaults")->AddComponent<DefaultValue>()->defaultBulletMax = true;
    }
    // Ids run from 1 to 3; any other value gives the third icon.
    engine::Animator& Scroll(int id) {
        return *(id == 1 ? hud->scroll1Anim : id == 2 ? hud->scroll2Anim : hud->scroll3Anim);
    }
    Menu_GUI* hud = nullptr;
    bool bossLevel = false;
    bool unlimitedDarts = false;
};

TEST_F(Menu_GUITest, CountersShowTheirFormats) {
    Load();
    Game().Point = 42;
    GlobalValue::SavedCoins(7);
    GlobalValue::SaveLives(3);
    Frames(1);
    // Padded with zeros to seven digits: 42 gets five in front.
    EXPECT_EQ(hud->scoreText->text, "0000042");
    EXPECT_EQ(hud->coinText->text, "7");
    EXPECT_EQ(hud->liveTxt->text, "3");
    Game().Point = 12345678;
    Frames(1);
    EXPECT_EQ(hud->scoreText->text, "12345678") << "more than seven digits are kept";
}

TEST_F(Menu_GUITest, DartCounterTurnsRedWhenFull) {
    Load();
    const int limit = GlobalValue::getDartLimited();
    struct Case {
        int darts;
        engine::Color color;
    };
    // The full count comes first, so the second case also shows that the colour goes back to
    // white.
    for (Case c : {Case{limit, {1, 0, 0, 1}}, Case{limit - 1, engine::Color::White()}}) {
        GlobalValue::Bullets(c.darts);
        Frames(1);
        EXPECT_EQ(hud->bulletText->text, std::to_string(c.darts) + "/" + std::to_string(limit));
        EXPECT_EQ(hud->bulletText->color, c.color) << c.darts << " darts";
    }
    EXPECT_TRUE(hud->bulletText->Enabled());
    EXPECT_TRUE(hud->scrollGroup->ActiveSelf());
}

TEST_F(Menu_GUITest, UnlimitedDartsHideTheCounterAndBossLevelsTheScrolls) {
    unlimitedDarts = true;
    bossLevel = true;
    Load();
    // Two ways of hiding: the text component is disabled, while the scroll group's whole object is
    // deactivated.
    EXPECT_FALSE(hud->bulletText->Enabled());
    EXPECT_FALSE(hud->scrollGroup->ActiveSelf());
}

TEST_F(Menu_GUITest, ReopeningShowsTheScrollsCollectedOnThisLevel) {
    Load();
    GlobalValue::SetScrollLevelAte(1);
    GlobalValue::SetScrollLevelAte(3);
    // Closing and opening again makes the HUD read the collected scrolls anew. The capture starts
    // between the two, so it holds only what reopening logs.
    menu->GUI->SetActive(false);
    testing_support::LogCapture log;
    menu->GUI->SetActive(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Reset Anim"));
    // The reset is logged at once on opening; the refresh is looked for only after a frame.
    Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Scroll Refresh Anim"));
    EXPECT_EQ(Scroll(1).CurrentStateName(), "collected");
    EXPECT_EQ(Scroll(2).CurrentStateName(), "empty");
    EXPECT_EQ(Scroll(3).CurrentStateName(), "collected");
}

TEST_F(Menu_GUITest, ScrollCollectAnimPicksTheTriggerAndIgnoresOtherIds) {
    Load();
    // Ids 0 and 4 lie just outside the range, are tried with both flag values, and must leave
    // every trigger unset.
    hud->ScrollCollectAnim(0, false);
    hud->ScrollCollectAnim(4, true);
    for (int id = 1; id <= 3; ++id) {
        EXPECT_FALSE(Scroll(id).GetBool("collect"));
        EXPECT_FALSE(Scroll(id).GetBool("isCollected"));
    }
    // The flag picks the trigger: false sets collect, true sets isCollected, and neither call sets
    // both. No frame runs before the checks.
    hud->ScrollCollectAnim(2, false);
    hud->ScrollCollectAnim(3, true);
    EXPECT_TRUE(Scroll(2).GetBool("collect"));
    EXPECT_FALSE(Scroll(2).GetBool("isCollected"));
    EXPECT_TRUE(Scroll(3).GetBool("isCollected"));
    EXPECT_FALSE(Scroll(3).GetBool("collect"));
    EXPECT_FALSE(Scroll(1).GetBool("collect"));
}

}  // namespace
