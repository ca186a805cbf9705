// The shipped panel template: it loads cleanly, starts with the right panels and answers Escape.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>

#include "engine/Resources.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/MenuScene.h"
#include "support/LogCapture.h"

#ifndef DARTFALL_ASSETS_DIR
#error "the tests need DARTFALL_ASSETS_DIR"
#endif

namespace {

class MenuManagerTemplate : public menu_test::MenuScene {
protected:
    MenuManagerTemplate() { engine::Resources::SetRoot(std::filesystem::path(DARTFALL_ASSETS_DIR) / "resources"); }
    ~MenuManagerTemplate() override { engine::Resources::SetRoot("assets/resources"); }

    void Build(engine::World& w) override {
        ++builds;
        w.CreateObject("Hero")->AddComponent<Player>();
        w.CreateObject("Sound")->AddComponent<SoundManager>();
        w.CreateObject("Map")->AddComponent<LevelMapType>();
        w.CreateObject("GameManager")->AddComponent<GameManager>();
        if (const engine::Object* menus = engine::LoadTemplate(w, "UI/Menus")) w.Instantiate(*menus);
    }
    void Press(engine::KeyCode key) {
        auto& input = world.GetSystem<engine::InputSystem>();
        for (bool down : {true, false}) {
            SDL_Event e{};
            e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.keysym.scancode = static_cast<SDL_Scancode>(key);
            input.QueueEvent(e);
            Frames(1);
        }
    }
    MenuManager& Menu() { return *MenuManager::Instance; }
};

TEST_F(MenuManagerTemplate, LoadsWithoutFaultsAndStartsOnTheStartScreen) {
    testing_support::LogCapture log;
    Load();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    ASSERT_TRUE(MenuManager::Instance);
    for (auto* panel : {&Menu().Startmenu, &Menu().GUI, &Menu().Gameover, &Menu().GameFinish, &Menu().GamePause,
                        &Menu().Controller, &Menu().SaveMe, &Menu().Loading})
        ASSERT_TRUE(*panel) << "a panel reference did not resolve";
    EXPECT_TRUE(Up(Menu().Startmenu));
    for (auto* panel : {&Menu().GUI, &Menu().Gameover, &Menu().GameFinish, &Menu().GamePause, &Menu().SaveMe,
                        &Menu().Loading})
        EXPECT_FALSE(Up(*panel)) << (*panel)->Name();
    EXPECT_TRUE(Up(Menu().Controller));
    Seconds(2.1f);
    EXPECT_TRUE(Up(Menu().GUI));
    EXPECT_EQ(Game().State, GameManager::GameState::Playing);
}

TEST_F(MenuManagerTemplate, OnScreenControlsAreLargeTouchTargets) {
    Load();
    Seconds(2.1f);  // the HUD with its pause button is up
    int controls = 0;
    for (engine::Button* button : world.FindObjectsOfType<engine::Button>()) {
        auto* rect = button->GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr) << button->GetObject().Name();
        const engine::Vec2 size = rect->Size();
        EXPECT_GE(std::min(size.x, size.y), 100) << button->GetObject().Name() << " is too small to touch";
        ++controls;
    }
    EXPECT_GE(controls, 8);
}

TEST_F(MenuManagerTemplate, EveryButtonCallsAMethodItsTargetHas) {
    Load();
    int calls = 0;
    for (engine::Button* button : Menu().GetObject().GetComponentsInChildren<engine::Button>(true)) {
        for (const auto* events : {&button->onClick, &button->onPress, &button->onRelease}) {
            for (const engine::UiCall& call : *events) {
                ASSERT_TRUE(call.target) << button->GetObject().Name() << " calls nothing";
                bool found = false;
                for (const auto& component : call.target->Components())
                    found |= component->Class().FindMethod(call.method) != nullptr;
                EXPECT_TRUE(found) << button->GetObject().Name() << ": " << call.method;
                ++calls;
            }
        }
    }
    EXPECT_GE(calls, 24) << "the panels' buttons were not all seen";
}

TEST_F(MenuManagerTemplate, EscapePausesAndResumes) {
    Load();
    Seconds(2.1f);
    Press(engine::KeyCode::Escape);
    EXPECT_TRUE(Up(Menu().GamePause));
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    Press(engine::KeyCode::Escape);
    EXPECT_FALSE(Up(Menu().GamePause));
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_TRUE(Up(Menu().GUI));
}

}  // namespace
