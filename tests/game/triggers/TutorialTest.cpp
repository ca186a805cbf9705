// The tutorial panel pauses the game until it is closed, a flag opens it once, and a pause
// toggle while the panel is up neither resumes the game behind it nor is undone by closing it.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Image.h"
#include "triggers/Tutorial.h"
#include "triggers/TutorialFlag.h"
#include "game/triggers/TriggerWorld.h"
#include "ui/MenuManager.h"

namespace {

using namespace trigger_test;

class TutorialLevel : public TriggerWorld {
protected:
    // Build comes last so that the menu, the panel and the flag are all there in the first frame.
    // The flag gets no gamepad picture, which the device test relies on, and the hero starts 10
    // units away from it.
    TutorialLevel() {
        engine::Object* canvas = world.CreateObject("Canvas");
        menu = canvas->AddComponent<MenuManager>();
        menu->GUI = world.CreateObject("GUI", &canvas->GetTransform());
        menu->GamePause = world.CreateObject("GamePause", &canvas->GetTransform());
        menu->GamePause->SetActive(false);
        engine::Object* panel = world.CreateObject("TutorialPanel", &canvas->GetTransform());
        tutorial = canvas->AddComponent<Tutorial>();
        tutorial->Panel = panel;
        tutorial->ImageTut = world.CreateObject("Picture", &panel->GetTransform())->AddComponent<engine::Image>();
        flag = Area("Flag", {0, 0}, {1, 2});
        auto* pictures = flag->AddComponent<TutorialFlag>();
        pictures->tutorialSprite.path = "Art/Tutorial/Keys";
        pictures->touchSprite.path = "Art/Tutorial/Touch";
        Build({-10, 0});
    }
    // The time scale is global and outlives the world; a test that ends paused would otherwise
    // stop the clock for the next one.
    ~TutorialLevel() override { engine::Time::SetTimeScale(1); }

    // Game time stands still at time scale 0 while frames go on, so comparing two readings shows
    // whether the game ran.
    double Clock() const { return engine::Time::GameTime(); }

    MenuManager* menu = nullptr;
    Tutorial* tutorial = nullptr;
    engine::Object* flag = nullptr;
};

TEST_F(TutorialLevel, AFlagOpensThePanelOnceAndTheGameWaitsForTheCloseControl) {
    EXPECT_EQ(Tutorial::Instance.Get(), tutorial);
    EXPECT_FALSE(tutorial->IsOpen());
    // Gives the hero a speed for the opening panel to clear. Being frozen, it still stays where
    // MoveHero puts it.
    hero->velocity.x = 4;
    MoveHero({0, 0});
    ASSERT_TRUE(tutorial->IsOpen());
    EXPECT_EQ(tutorial->ImageTut->sprite.path, "Art/Tutorial/Keys");
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_EQ(hero->velocity.x, 0);
    const double at = Clock();
    // Counted in frames because frames still pass while the game clock is stopped.
    Frames(120);
    EXPECT_EQ(Clock(), at) << "paused until closed";

    tutorial->Close();
    Frames(3);
    EXPECT_GT(Clock(), at);
    // Stepping off and on again makes a second touch of the same flag.
    MoveHero({-10, 0});
    MoveHero({0, 0});
    EXPECT_FALSE(tutorial->IsOpen()) << "each flag opens the panel once";
}

TEST_F(TutorialLevel, ShowsThePictureOfTheDeviceInUse) {
    auto* pictures = flag->GetComponent<TutorialFlag>();
    EXPECT_EQ(pictures->SpriteForDevice().path, "Art/Tutorial/Keys");
    // The finger event comes last on purpose: touch is then still the device in use when the hero
    // reaches the flag after the loop.
    for (Uint32 type : {SDL_CONTROLLERBUTTONDOWN, SDL_FINGERDOWN}) {
        SDL_Event e{};
        e.type = type;
        world.GetSystem<engine::InputSystem>().QueueEvent(e);
        // The queued event takes effect only when a frame processes it.
        Frames(1);
        const char* expected = type == SDL_FINGERDOWN ? "Art/Tutorial/Touch" : "Art/Tutorial/Keys";
        EXPECT_EQ(pictures->SpriteForDevice().path, expected) << "without a pad picture the keys' one serves";
    }
    MoveHero({0, 0});
    EXPECT_EQ(tutorial->ImageTut->sprite.path, "Art/Tutorial/Touch");
}

TEST_F(TutorialLevel, APauseToggleWhileThePanelIsUpKeepsTheGameStill) {
    MoveHero({0, 0});
    ASSERT_TRUE(tutorial->IsOpen());
    const double at = Clock();
    // A bare toggle could set the time scale back to 1, as the panel has already stopped the game;
    // the panel must hold it at 0.
    menu->Pause();  // Escape while the panel is up
    Frames(30);
    // The toggle may let one frame through before the panel holds the game again.
    EXPECT_LE(Clock(), at + engine::kHeadlessFrameTime + 1e-6) << "the game did not run behind the panel";
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    tutorial->Close();
    Frames(3);
    EXPECT_GT(Clock(), at);
}

TEST_F(TutorialLevel, ClosingUnderThePausePanelLeavesTheGamePaused) {
    // Opened directly and with an empty picture, since only the pausing matters here.
    tutorial->Open({});
    // Shown by hand and not through Pause(), so the time scale is still the one the tutorial set.
    // Close has to notice the visible pause panel and leave the scale at 0.
    menu->GamePause->SetActive(true);
    tutorial->Close();
    const double at = Clock();
    Frames(30);
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_EQ(Clock(), at);
}

TEST_F(TutorialLevel, AFlagWithoutAPanelIsReportedAndTheGameGoesOn) {
    // The tutorial sits on the canvas, so this switches off the menu and the panel along with it.
    // Instance is cleared by hand as well, so the flag has no panel to turn to.
    tutorial->GetObject().SetActive(false);
    Tutorial::Instance = nullptr;
    MoveHero({0, 0});
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Flag: a TutorialFlag needs a Tutorial panel in the scene"));
}

}  // namespace
