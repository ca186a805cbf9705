// A gameplay scene built in code, again on every load of "Playing": the hero, the menu
// manager's panels, audio, the level's map and, last, the flow manager.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "audio/SoundManager.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/Vector.h"
#include "engine/World.h"
#include "gameflow/GameManager.h"
#include "gameflow/GlobalValue.h"
#include "gameflow/LevelMapType.h"
#include "player/Player.h"
#include "support/SceneTest.h"
#include "ui/MenuManager.h"

namespace testing_support {

class GameplayScene : public SceneTest {
protected:
    GameplayScene() {
        GlobalValue::levelPlaying = 1;
        world.Scenes().SetBuildList({"MainMenu", "Playing"});
        world.Scenes().SetBuilder("Playing", [this](engine::World& w) { Build(w); });
        world.Scenes().SetBuilder("MainMenu", [](engine::World& w) { w.CreateObject("MainMenuRoot"); });
    }

    virtual void Build(engine::World& w) {
        ++builds;
        if (beforeHero) beforeHero(w);
        engine::Object* hero = w.CreateObject("Hero");
        hero->AddComponent<Player>();
        hero->GetTransform().SetPosition(heroAt);
        engine::Object* menuObject = w.CreateObject("Menu");
        menu = menuObject->AddComponent<MenuManager>();
        auto panel = [&](const char* name, bool active) {
            engine::Object* o = w.CreateObject(name, &menuObject->GetTransform());
            o->SetActive(active);
            return o;
        };
        if (withStartScreen) menu->Startmenu = panel("Startmenu", true);
        menu->GUI = panel("GUI", true);
        menu->Gameover = panel("Gameover", false);
        menu->GameFinish = panel("GameFinish", false);
        menu->GamePause = panel("GamePause", false);
        menu->SaveMe = panel("SaveMe", false);
        menu->Loading = panel("Loading", false);
        w.CreateObject("Sound")->AddComponent<SoundManager>();
        if (withMap) map = w.CreateObject("Map")->AddComponent<LevelMapType>();
        AddBeforeFlow(w);
        w.CreateObject("GameManager")->AddComponent<GameManager>();
    }
    /// What a test adds to the scene before the flow manager wakes.
    virtual void AddBeforeFlow(engine::World&) {}

    using SceneTest::Load;
    /// Loads "Playing" and runs its first frame.
    void Load() { ASSERT_TRUE(Load("Playing")) << "the gameplay scene did not load"; }

    GameManager& Game() { return *GameManager::Instance; }
    MenuManager& Menu() { return *MenuManager::Instance; }
    static bool Up(const engine::Ref<engine::Object>& panel) { return panel && panel->ActiveSelf(); }

    MenuManager* menu = nullptr;
    LevelMapType* map = nullptr;
    engine::Vec3 heroAt{};
    bool withStartScreen = false;  ///< Adds the start screen, which starts play by itself.
    bool withMap = true;
    int builds = 0;
    /// Runs first in every build, before the hero exists.
    std::function<void(engine::World&)> beforeHero;
};

}  // namespace testing_support
