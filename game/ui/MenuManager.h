// The gameplay scene's panels: start screen, HUD, pause, continue offer, game over, level finished, loading.
#pragma once

#include <string>

#include "contracts/IMenuManager.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/data/Asset.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class MenuManager : public IMenuManager {
public:
    static engine::Ref<MenuManager> Instance;
    /// Set when a level is left for the main menu, so the menu knows it is entered from a level.
    static bool& isBackFromLevel;

    engine::Ref<engine::Object> Startmenu;
    engine::Ref<engine::Object> GUI;
    engine::Ref<engine::Object> Gameover;
    engine::Ref<engine::Object> GameFinish;
    engine::Ref<engine::Object> GamePause;
    engine::Ref<engine::Object> Controller;
    engine::Ref<engine::Object> SaveMe;
    engine::Ref<engine::Object> Loading;
    engine::Ref<engine::Image> soundImage;
    engine::Ref<engine::Image> musicImage;
    engine::Asset<engine::Sprite> soundImageOn;
    engine::Asset<engine::Sprite> soundImageOff;
    engine::Asset<engine::Sprite> musicImageOn;
    engine::Asset<engine::Sprite> musicImageOff;
    engine::Ref<engine::Object> passLevelButton;
    /// The finish panel's next-level button, shown only when the next level has a map.
    engine::Ref<engine::Object> nextLevelButton;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> progressText;

    /// Toggles the pause panel and the game's time scale.
    void Pause() override;
    /// Reloads the active scene behind the loading panel.
    void RestartGame() override;
    /// Reloads the active scene for the next level number; nothing when that level has no map.
    void NextLevel();
    /// Back to the main menu; leaving an unfinished level costs a life unless lives are unlimited.
    void HomeScene();
    /// Opens the store page through the app settings.
    void OpenStoreLink();
    /// Flips the sound switch and its button image.
    void TurnSound();
    /// Flips the music switch and its button image.
    void TurnMusic();
    /// Shows or hides the on-screen controller.
    void TurnController(bool turnOn) override;
    /// Shows (unless the game hides it) or hides the HUD.
    void TurnGUI(bool turnOn);
    /// Shows the continue offer one second later, or hides it at once.
    void OpenSaveMe(bool open) override;
    /// Hides the HUD; the level-finished panel or the level's story scene follows.
    void Gamefinish() override;
    /// Hides the HUD; the game-over panel follows two seconds later.
    void GameOver() override;
    /// The pass-level shortcut: wins the level at once.
    void ForceFinishLevel();

    /// The loading label for a loader progress: whole percent of progress / 0.9, e.g. "50%".
    static std::string ProgressLabel(float loaderProgress);

    engine::Object* HudPanel() const override { return GUI.Get(); }
    engine::Object* PausePanel() const override { return GamePause.Get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine StartGame(float time);
    engine::Routine LoadAsynchronously(std::string name);
    engine::Routine OpenSaveMeCo();
    engine::Routine GameOverCo(float time);
    engine::Routine GamefinishCo(float time);
    void ReloadActiveScene();
    void ShowSoundImages();
};
