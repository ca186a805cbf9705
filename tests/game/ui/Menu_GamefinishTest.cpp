// The level-finished panel: boss picture or the collected scrolls one second apart, then buttons.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"
#include "support/GameplayScene.h"
#include "localisation/Localisation.h"
#include "ui/Menu_Gamefinish.h"

namespace {

// Opens the level-finished panel in a gameplay scene and checks what it reveals and when. Build
// puts the panel on the menu's GameFinish object and reads bossLevel, which must therefore be set
// before Load. Two tests open the panel directly through OpenAndWatch, which steps frame by frame
// and notes when each scroll first shows; the last lets a finished level open it. Where scrolls
// matter, they are marked as collected after Load and before the panel opens.
class Menu_GamefinishTest : public testing_support::GameplayScene {
protected:
    void Build(engine::World& w) override {
        GameplayScene::Build(w);
        engine::Object* root = menu->GameFinish.Get();
        auto child = [&](const char* name) { return w.CreateObject(name, &root->GetTransform()); };
        panel = root->AddComponent<Menu_Gamefinish>();
        panel->Buttons = child("Buttons");
        panel->ScrollHolder = child("ScrollHolder");
        panel->BossHolder = child("BossHolder");
        panel->scroll1 = child("Scroll1");
        panel->scroll2 = child("Scroll2");
        panel->scroll3 = child("Scroll3");
        panel->attemptTxt = child("Attempts")->AddComponent<engine::Text>();
        if (bossLevel) map->levelType = LEVELTYPE::BossFight;
    }
    // Opens the panel and returns the seconds (in frames of 1/60) at which each scroll showed.
    std::vector<int> OpenAndWatch(int frames) {
        // -1 stands for a scroll that never showed; otherwise the entry is the number, counted
        // from 1, of the first frame in which it was active, so 30 means 0.5 s.
        std::vector<int> shownAt(3, -1);
        menu->GameFinish->SetActive(true);
        for (int f = 0; f < frames; ++f) {
            Frames(1);
            const engine::Ref<engine::Object>* scrolls[] = {&panel->scroll1, &panel->scroll2, &panel->scroll3};
            for (int i = 0; i < 3; ++i)
                if (shownAt[i] < 0 && (*scrolls[i])->ActiveSelf()) shownAt[i] = f + 1;
        }
        return shownAt;
    }
    Menu_Gamefinish* panel = nullptr;
    bool bossLevel = false;
};

TEST_F(Menu_GamefinishTest, NormalLevelRevealsCollectedScrollsOneSecondApart) {
    GlobalValue::Attempt(4);
    Load();
    GlobalValue::SetScrollLevelAte(1);
    GlobalValue::SetScrollLevelAte(3);
    // 150 frames are 2.5 s. Scroll 1 shows near frame 30 and scroll 3 a second later, near 90; had
    // the missing scroll 2 taken its turn, scroll 3 would come near 150.
    const std::vector<int> shownAt = OpenAndWatch(150);
    EXPECT_NEAR(shownAt[0], 30, 2) << "scroll 1 at 0.5 s";
    EXPECT_EQ(shownAt[1], -1) << "scroll 2 was not collected";
    EXPECT_NEAR(shownAt[2], 90, 2) << "scroll 3 at 1.5 s: the missing one costs no wait";
    EXPECT_TRUE(panel->ScrollHolder->ActiveSelf());
    EXPECT_FALSE(panel->BossHolder->ActiveSelf());
    EXPECT_TRUE(panel->Buttons->ActiveSelf());
    EXPECT_EQ(panel->attemptTxt->text, Localisation::GetString("attempts") + ": 4");
}

TEST_F(Menu_GamefinishTest, BossLevelShowsTheBossPictureAndNoScrolls) {
    bossLevel = true;
    Load();
    // Marked as collected on purpose: a boss level must keep it hidden even so, here for 3 s.
    GlobalValue::SetScrollLevelAte(1);
    const std::vector<int> shownAt = OpenAndWatch(180);
    EXPECT_EQ(shownAt, (std::vector<int>{-1, -1, -1}));
    EXPECT_TRUE(panel->BossHolder->ActiveSelf());
    EXPECT_FALSE(panel->ScrollHolder->ActiveSelf());
    EXPECT_TRUE(panel->Buttons->ActiveSelf());
}

TEST_F(Menu_GamefinishTest, FinishedLevelOpensThePanelAndGoingHomeCostsNoLife) {
    GlobalValue::SaveLives(2);
    Load();
    Game().StartGame();
    Game().GameFinish(0);
    // The panel is not opened by hand here, so the wait gives the game flow time to bring it up.
    Seconds(2.5f);
    EXPECT_TRUE(Up(menu->GameFinish));
    EXPECT_FALSE(Up(menu->GUI));
    menu->HomeScene();
    EXPECT_EQ(GlobalValue::SaveLives(), 2);
}

}  // namespace
