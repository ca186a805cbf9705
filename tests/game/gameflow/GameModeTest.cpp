// App settings: frame rate and resolution at start, the overlay's text, links and the reward.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "gameflow/GameMode.h"
#include "gameflow/GlobalValue.h"

namespace {

// Runs GameMode inside a real World and reads its effects back through engine::Device, GlobalValue
// and its own fields. The constructor gives Prefs a fresh store and routes opened links into
// `opened`, so link tests compare a list of addresses. Tests that change startup fields do so
// between Add() and the first Step, because that step applies them. The URL launcher captures the
// fixture, so the destructor resets Device before the fixture is gone.
class GameModeSettings : public testing::Test {
protected:
    GameModeSettings() {
        engine::Prefs::SetStore(nullptr);
        engine::Device::Reset();
        engine::Device::SetUrlLauncher([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    ~GameModeSettings() override { engine::Device::Reset(); }

    // The world owns the object and the component, so the reference is good for as long as the
    // test keeps both alive.
    GameMode& Add() { return *world.CreateObject("GameMode")->AddComponent<GameMode>(); }

    engine::World world;
    std::vector<std::string> opened;
};

TEST_F(GameModeSettings, StartSetsFrameRateAndFullScreenResolution) {
    GameMode& mode = Add();
    mode.setFPS = 30;
    mode.screenResolution = {1920, 1080};
    world.Step(1 / 60.0f);
    EXPECT_EQ(engine::Device::TargetFrameRate(), 30);
    auto request = engine::Device::TakeResolutionRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->width, 1920);
    EXPECT_EQ(request->height, 1080);
    EXPECT_TRUE(request->fullScreen);
    EXPECT_EQ(GameMode::Instance.Get(), &mode);
}

TEST_F(GameModeSettings, ResolutionIsLeftAloneWhenNotForced) {
    Add().setScreenResolution = false;
    world.Step(1 / 60.0f);
    EXPECT_FALSE(engine::Device::TakeResolutionRequest());
}

// The "Playing" scene builds nothing, so an unchanged Instance there means the object itself
// outlived the load. The second "MainMenu" load leaves two GameModes, and Instance moves to the
// newer one.
TEST_F(GameModeSettings, SurvivesSceneLoads) {
    world.Scenes().SetBuilder("MainMenu", [](engine::World& w) { w.CreateObject("GameMode")->AddComponent<GameMode>(); });
    world.Scenes().SetBuilder("Playing", [](engine::World&) {});
    world.Scenes().LoadNow("MainMenu");
    GameMode* first = GameMode::Instance.Get();
    world.Scenes().LoadNow("Playing");
    EXPECT_EQ(GameMode::Instance.Get(), first);
    world.Scenes().LoadNow("MainMenu");
    EXPECT_EQ(world.FindObjectsOfType<GameMode>().size(), 2u) << "every load that holds one adds another";
    EXPECT_NE(GameMode::Instance.Get(), first);
}

// The text is the time in milliseconds with one decimal, then the rounded rate: 0.0125 s gives
// 12.5 ms and 1 / 0.0125 = 80 fps. A frame time of zero must print 0 fps and not divide by it.
TEST(GameModeOverlay, FrameTimeText) {
    struct Case {
        float seconds;
        const char* text;
    };
    for (Case c : {Case{1 / 60.0f, "16.7 ms (60 fps)"}, Case{0.0125f, "12.5 ms (80 fps)"}, Case{0.1f, "100.0 ms (10 fps)"},
                   Case{0, "0.0 ms (0 fps)"}})
        EXPECT_EQ(GameMode::FrameTimeText(c.seconds), c.text) << c.seconds;
}

// Each visible step moves deltaTime a tenth of the way to the new frame time: 0 + 0.05 * 0.1 =
// 0.005, then 0.005 + (0.05 - 0.005) * 0.1 = 0.0095.
TEST_F(GameModeSettings, OverlaySmoothsTheFrameTime) {
    GameMode& mode = Add();
    world.Step(0.05f);
    EXPECT_NEAR(mode.deltaTime, 0.005f, 1e-6f);
    world.Step(0.05f);
    EXPECT_NEAR(mode.deltaTime, 0.0095f, 1e-6f);
    mode.showInfor = false;
    world.Step(0.05f);
    EXPECT_NEAR(mode.deltaTime, 0.0095f, 1e-6f) << "a hidden overlay measures nothing";
}

// Both store calls open the link, but the 200 coins are paid once: 10 + 200 = 210. The rate-button
// flag is set afterwards. OpenGooglePlayLink opens the same androidLink.
TEST_F(GameModeSettings, StorePageRewardsOnce) {
    GameMode& mode = Add();
    mode.androidLink = "https://example.com/store";
    mode.facebookLink = "https://example.com/page";
    GlobalValue::SavedCoins(10);
    mode.OpenStoreLink();
    mode.OpenStoreLink();
    EXPECT_EQ(GlobalValue::SavedCoins(), 210);
    EXPECT_TRUE(GlobalValue::isOpenRateButton());
    mode.OpenGooglePlayLink();
    mode.OpenFacebook();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/store", "https://example.com/store",
                                                "https://example.com/store", "https://example.com/page"}));
}

TEST_F(GameModeSettings, EmptyLinksOpenNothing) {
    GameMode& mode = Add();
    mode.OpenFacebook();
    mode.OpenGooglePlayLink();
    mode.OpenStoreLink();
    EXPECT_TRUE(opened.empty());
    // With no coins saved and no DefaultValue object, the balance reads as 99999, and the reward
    // is added to that.
    EXPECT_EQ(GlobalValue::SavedCoins(), 99999 + 200) << "the reward does not depend on the link";
}

}  // namespace
