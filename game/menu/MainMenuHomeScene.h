// The main menu's controller: start menu, settings, shop, world choice with the level map, the
// loading screen, the quit and reset prompts and the game-completed panel.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/data/Asset.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class SoundManager;

class MainMenuHomeScene : public engine::Behaviour {
public:
    static engine::Ref<MainMenuHomeScene> Instance;
    /// Set when a level is left with its home button: the menu then opens on the world choice.
    static bool& isBack;

    static constexpr const char* soundKey = "SoundOn";
    static constexpr const char* musicKey = "MusicOn";
    /// The highest level that counts the game as completed when every level is shipped.
    static constexpr int kCompletedLevel = 30;

    engine::Ref<engine::Object> StartMenu;
    engine::Ref<engine::Object> WorldsChoose;
    engine::Ref<engine::Object> LoadingScreen;
    engine::Ref<engine::Object> Shop;
    engine::Ref<engine::Object> Settings;
    engine::Ref<engine::Object> finishGame;
    engine::Ref<engine::Object> exitPanel;
    engine::Ref<engine::Object> AskResetPanel;

    /// Found in the scene when the controller is created.
    engine::Ref<SoundManager> soundManager;
    engine::Ref<engine::Text> attemptTxt;
    engine::Ref<engine::Image> soundImage;
    engine::Ref<engine::Image> musicImage;
    engine::Asset<engine::Sprite> soundImageOn;
    engine::Asset<engine::Sprite> soundImageOff;
    engine::Asset<engine::Sprite> musicImageOn;
    engine::Asset<engine::Sprite> musicImageOff;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> progressText;

    void TurnSound();
    void TurnMusic();
    void TurnSoundOn(bool state);
    void TurnMusicOn(bool state);
    /// Applies the saved sound switches.
    void LoadSoundSetting();
    void TurnExitPanel(bool open);
    void ExitGame();
    void Exit();
    void OpenFacebook();
    void OpenStoreLink();
    void OpenGooglePlayLink();
    void FinishGame(bool open);
    void AskReset(bool open);
    void OpenSettings(bool open);
    void OpenWorldChoose();
    void OpenStartMenu();
    void OpenShop(bool open);
    /// Hides the world choice and loads `name` behind the loading screen.
    void LoadScene(std::string name);

    /// The highest level at which the game-completed panel shows: kCompletedLevel, or one past
    /// the last shipped level when fewer are shipped, so the panel greets whoever passes them all.
    static int CompletedLevel();

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine StartCo();
    void SetSoundSprite();
    void SetMusicSprite();
};
