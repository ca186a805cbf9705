// A gameplay scene for the menu tests: hero, game flow, audio and the menu manager's panels.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "audio/SoundManager.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "gameflow/GameManager.h"
#include "gameflow/GlobalValue.h"
#include "gameflow/LevelMapType.h"
#include "player/Player.h"
#include "ui/MenuManager.h"

namespace menu_test {

// Supplies a small playing scene and the helpers to run it. The constructor resets shared static
// state and registers the scene builders; Load then switches to "Playing", which calls Build and
// runs one frame. Tests set withStartScreen and withMap before Load and use the `menu` and `map`
// pointers after it. The destructor turns the sound switches back on for later tests.
class MenuScene : public testing::Test {
protected:
    MenuScene() {
        engine::Prefs::SetStore(nullptr);
        GlobalValue::levelPlaying = 1;
        GlobalValue::isSound = GlobalValue::isMusic = true;
        MenuManager::isBackFromLevel = false;
        world.Scenes().SetBuildList({"MainMenu", "Playing"});
        // Build is called through the lambda at load time and not from the constructor, so a
        // derived fixture's override is the one that runs, again at each reload.
        world.Scenes().SetBuilder("Playing", [this](engine::World& w) { Build(w); });
        world.Scenes().SetBuilder("MainMenu", [](engine::World& w) { w.CreateObject("MainMenuRoot"); });
    }
    ~MenuScene() override {
        engine::Prefs::SetStore(nullptr);
        GlobalValue::isSound = GlobalValue::isMusic = true;
    }

    /// The scene; `withStartScreen` adds the start screen, which starts play by itself.
    virtual void Build(engine::World& w) {
        ++builds;
        w.CreateObject("Hero")->AddComponent<Player>();
        engine::Object* menuObject = w.CreateObject("Menu");
        menu = menuObject->AddComponent<MenuManager>();
        auto panel = [&](const char* name, bool active) {
            engine::Object* o = w.CreateObject(name, &menuObject->GetTransform());
            o->SetActive(active);
            return o;
        };
        // Without the flag Startmenu stays unset.
        if (withStartScreen) menu->Startmenu = panel("Startmenu", true);
        menu->GUI = panel("GUI", true);
        menu->Gameover = panel("Gameover", false);
        menu->GameFinish = panel("GameFinish", false);
        menu->GamePause = panel("GamePause", false);
        menu->SaveMe = panel("SaveMe", false);
        menu->Loading = panel("Loading", false);
        w.CreateObject("Sound")->AddComponent<SoundManager>();
        if (withMap) map = w.CreateObject("Map")->AddComponent<LevelMapType>();
        w.CreateObject("GameManager")->AddComponent<GameManager>();
    }

    void Load() {
        world.Scenes().LoadNow("Playing");
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1 / 60.0f);
    }
    // Adding half a frame rounds to the nearest count before the cast truncates: 86.9999 becomes
    // 87 frames, not 86.
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    // An unset reference counts as not up. Just the panel's own flag is read, not its parents'.
    static bool Up(const engine::Ref<engine::Object>& panel) { return panel && panel->ActiveSelf(); }
    GameManager& Game() { return *GameManager::Instance; }

    engine::World world;
    // Build replaces these pointers at each load, so copies kept from an earlier scene must not be
    // used.
    MenuManager* menu = nullptr;
    LevelMapType* map = nullptr;
    bool withStartScreen = false;
    bool withMap = true;
    int builds = 0;
};

}  // namespace menu_test
