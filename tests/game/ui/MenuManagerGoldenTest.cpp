// The shipped HUD and pause panel drawn by the software renderer at 1280 x 720.
#include <gtest/gtest.h>

#include <filesystem>

#include "audio/SoundManager.h"
#include "engine/Device.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/render/RenderScene.h"
#include "gameflow/GameManager.h"
#include "gameflow/GlobalValue.h"
#include "gameflow/LevelMapType.h"
#include "player/Player.h"
#include "ui/MenuManager.h"

#ifndef DARTFALL_ASSETS_DIR
#error "the tests need DARTFALL_ASSETS_DIR"
#endif

namespace {

class MenuManagerGolden : public render_test::RenderScene {
protected:
    MenuManagerGolden() {
        engine::Prefs::SetStore(nullptr);
        GlobalValue::levelPlaying = 3;
        engine::Device::SetResolution(1280, 720, false);
        Frame();  // the offscreen target takes the new size
        engine::Resources::SetRoot(std::filesystem::path(DARTFALL_ASSETS_DIR) / "resources");
        hero = world.CreateObject("Hero")->AddComponent<Player>();
        world.CreateObject("Sound")->AddComponent<SoundManager>();
        world.CreateObject("Map")->AddComponent<LevelMapType>();
        world.CreateObject("GameManager")->AddComponent<GameManager>();
        world.Instantiate(*engine::LoadTemplate(world, "UI/Menus"));
    }
    ~MenuManagerGolden() override { engine::Prefs::SetStore(nullptr); }

    // Plays past the start screen with a known score, purse and health; scroll 2 was found on an
    // earlier try, so the HUD opens with it shown.
    void ShowHud() {
        GlobalValue::SetScrollLevelAte(2);
        for (int i = 0; i < 130; ++i) Frame();
        GameManager::Instance->Point = 42;
        GlobalValue::SavedCoins(350);
        GlobalValue::SaveLives(3);
        GlobalValue::Bullets(GlobalValue::getDartLimited());
        hero->maxHealth = 4;
        hero->Health = 3;
        Frame();
        Frame();
    }
    Player* hero = nullptr;
};

TEST_F(MenuManagerGolden, Hud) {
    ShowHud();
    ExpectGolden("hud-playing");
}

TEST_F(MenuManagerGolden, PausePanel) {
    ShowHud();
    MenuManager::Instance->Pause();
    Frame();
    ExpectGolden("hud-pause");
}

}  // namespace
