// The automatic pause: Escape toggles it, the background opens it unless a panel is up.
#include <gtest/gtest.h>

#include "engine/Time.h"
#include "engine/World.h"
#include "engine/input/InputSystem.h"
#include "gameflow/AutoPause.h"
#include "ui/MenuManager.h"

namespace {

class AutoPauseMenu : public testing::Test {
protected:
    // MenuManager is added first because Panel() hangs its objects under menu. The menu object is
    // switched on only once GUI and GamePause are assigned. AutoPause comes last, with the game
    // over panel listed in uiObjects, which is what lets that panel hold back the automatic pause.
    AutoPauseMenu() {
        engine::Object* menuObject = world.CreateObject("Menu");
        menuObject->SetActive(false);
        menu = menuObject->AddComponent<MenuManager>();
        menu->GUI = world.CreateObject("GUI", &menuObject->GetTransform());
        menu->GamePause = Panel("GamePause");
        gameOverPanel = Panel("Gameover");
        menuObject->SetActive(true);
        pause = world.CreateObject("AutoPause")->AddComponent<AutoPause>();
        pause->uiObjects = {gameOverPanel};
        Frame();
    }

    engine::Object* Panel(const char* name) {
        engine::Object* panel = world.CreateObject(name, &menu->GetTransform());
        panel->SetActive(false);
        return panel;
    }
    void Frame() { world.Step(1 / 60.0f); }
    // Press and release each get a frame of their own. The key ends up released, so a second call
    // is a new press and not a held key.
    void PressEscape() {
        for (bool down : {true, false}) {
            SDL_Event e{};
            e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
            input.QueueEvent(e);
            Frame();
        }
    }
    // Both halves are needed: stopped time without the panel, or the panel over running time, does
    // not count as paused.
    bool Paused() const { return engine::Time::TimeScale() == 0 && menu->GamePause->ActiveSelf(); }

    // The world must stay declared before input, whose initialiser calls into it, as members are
    // initialised in the order of declaration.
    engine::World world;
    engine::InputSystem& input = world.GetSystem<engine::InputSystem>();
    MenuManager* menu = nullptr;
    engine::Object* gameOverPanel = nullptr;
    AutoPause* pause = nullptr;
};

TEST_F(AutoPauseMenu, EscapeTwicePausesAndResumes) {
    PressEscape();
    EXPECT_TRUE(Paused());
    EXPECT_FALSE(menu->GUI->ActiveSelf());
    PressEscape();
    EXPECT_FALSE(Paused());
    // Paused() is already false when just one of its halves has changed, so the time scale is
    // checked on its own.
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_TRUE(menu->GUI->ActiveSelf());
}

TEST_F(AutoPauseMenu, BackgroundPausesUnlessAPanelIsUp) {
    struct Case {
        const char* name;
        bool gameOverUp;
        bool pausedBefore;
        bool pausedAfter;
    };
    for (Case c : {Case{"NothingUp", false, false, true}, Case{"ListedPanelUp", true, false, false},
                   Case{"AlreadyPaused", false, true, true}}) {
        // NothingUp leaves the game paused, so the time scale and the panel are put back by hand
        // before each case.
        engine::Time::SetTimeScale(1);
        menu->GamePause->SetActive(false);
        if (c.pausedBefore) menu->Pause();
        gameOverPanel->SetActive(c.gameOverUp);
        world.NotifyApplicationPause(true);
        EXPECT_EQ(Paused(), c.pausedAfter) << c.name;
        world.NotifyApplicationPause(false);
        EXPECT_EQ(Paused(), c.pausedAfter) << c.name << ": coming back changes nothing";
    }
}

}  // namespace
