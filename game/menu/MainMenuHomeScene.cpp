// The main menu's panels, sound switches, first-run stock, music and scene loading.
#include "menu/MainMenuHomeScene.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "gameflow/GameMode.h"
#include "gameflow/GameSettings.h"
#include "gameflow/GlobalValue.h"
#include "gameflow/LevelManager.h"
#include "localisation/Localisation.h"
#include "menu/SceneLoading.h"

// Controls the main menu's panels, sound switches and scene loading. Awake publishes Instance and
// settles the game-completed panel; StartCo then hides the other panels, plays the opening sound
// on a first visit, applies the saved switches and shows the start menu or, after a level was
// left, the world choice. Level buttons reach the controller through Instance to load their scene.
// The switches live in GlobalValue, and TurnSoundOn and TurnMusicOn keep icon, volume and saved
// value in step with them.
engine::Ref<MainMenuHomeScene> MainMenuHomeScene::Instance;
// An alias, not a copy: a write through either name changes the same flag.
bool& MainMenuHomeScene::isBack = GlobalValue::isBackFromLevel;

namespace {

void Show(const engine::Ref<engine::Object>& panel, bool shown) {
    if (engine::Object* object = panel.Get()) object->SetActive(shown);
}

}  // namespace

int MainMenuHomeScene::CompletedLevel() {
    // With 12 levels shipped this gives min(30, 13) = 13; from 29 shipped levels on it gives 30.
    return std::min(kCompletedLevel, LevelManager::ShippedLevelCount() + 1);
}

void MainMenuHomeScene::Awake() {
    Instance = this;
    soundManager = GetWorld().FindObjectOfType<SoundManager>();
    const bool completed = GlobalValue::LevelHighest() >= CompletedLevel();
    if (completed && engine::Prefs::GetInt("isFinishGameShown", 0) == 0) {
        Show(finishGame, true);
        // Saved as soon as the panel shows, so later visits keep it hidden although the level
        // condition still holds.
        engine::Prefs::SetInt("isFinishGameShown", 1);
    } else {
        Show(finishGame, false);
    }
}

void MainMenuHomeScene::Start() { StartRoutine(StartCo()); }

engine::Routine MainMenuHomeScene::StartCo() {
    GlobalValue::ApplyFirstRunDefaults();
    if (engine::Text* text = attemptTxt.Get())
        text->text = Localisation::GetString("attempts", &GetObject()) + ": " + std::to_string(GlobalValue::Attempt());
    engine::Log::Info("Attempt");
    // StartMenu is hidden here too and stays hidden until the opening sound below has had its
    // time.
    for (const auto* panel : {&StartMenu, &WorldsChoose, &LoadingScreen, &Shop, &AskResetPanel, &Settings, &exitPanel})
        Show(*panel, false);
    SoundManager* sound = soundManager.Get();
    if (sound) SoundManager::PlayMusic(sound->musicsMenu, true);

    if (GlobalValue::isFirstOpenMainMenu) {
        // Cleared before the wait, so the next menu load skips this block unless the flag is set
        // again.
        GlobalValue::isFirstOpenMainMenu = false;
        if (sound) sound->PauseMusic(true);
        float length = 0;
        if (sound && sound->beginSoundInMainMenu) {
            length = sound->beginSoundInMainMenu.Get()->Length();
            // The saved switch is read directly because LoadSoundSetting has not run yet. With the
            // sound off the clip is not played, but the wait still lasts its full length; without
            // a clip the length stays 0.
            if (engine::Prefs::GetInt(soundKey, 1) == 1) SoundManager::PlaySfx(sound->beginSoundInMainMenu);
        }
        co_await engine::Wait(length);
        // The pointer in sound dates from before the wait, so the reference is asked again in case
        // the manager has gone meanwhile.
        if (SoundManager* again = soundManager.Get()) again->PauseMusic(false);
        SoundManager::ResetMusic();
    }

    SoundManager::PlayGameMusic();
    Show(StartMenu, true);
    soundManager = GetWorld().FindObjectOfType<SoundManager>();
    SetSoundSprite();
    SetMusicSprite();
    if (!GlobalValue::isSound) SoundManager::SoundVolume(0);
    if (!GlobalValue::isMusic) SoundManager::MusicVolume(0);
    // Has the last word on switches, icons and volumes: the saved values replace what was set just
    // above, and a switch that was never saved counts as on.
    LoadSoundSetting();
    if (isBack) {
        // Cleared here so that a later menu load opens on the start menu unless the flag is set
        // again.
        isBack = false;
        OpenWorldChoose();
    }
}

void MainMenuHomeScene::SetSoundSprite() {
    if (engine::Image* image = soundImage.Get()) image->sprite = GlobalValue::isSound ? soundImageOn : soundImageOff;
}

void MainMenuHomeScene::SetMusicSprite() {
    if (engine::Image* image = musicImage.Get()) image->sprite = GlobalValue::isMusic ? musicImageOn : musicImageOff;
}

void MainMenuHomeScene::TurnSoundOn(bool state) {
    GlobalValue::isSound = state;
    SetSoundSprite();
    // Switching off sends volume 0 but leaves the volume setting itself alone, so switching on
    // again brings it back.
    SoundManager::SoundVolume(state ? GameSettings::SoundVolume() : 0.0f);
    engine::Prefs::SetInt(soundKey, state ? 1 : 0);
}

void MainMenuHomeScene::TurnMusicOn(bool state) {
    GlobalValue::isMusic = state;
    SetMusicSprite();
    const SoundManager* sound = soundManager.Get();
    // The manager's own music level is scaled by the volume setting: 0.5 and 0.8 give 0.4. Without
    // a manager there is no level to scale, and the volume is 0 even when the switch is on.
    SoundManager::MusicVolume(state && sound ? sound->musicsGameVolume * GameSettings::MusicVolume() : 0.0f);
    engine::Prefs::SetInt(musicKey, state ? 1 : 0);
}

void MainMenuHomeScene::TurnSound() { TurnSoundOn(!GlobalValue::isSound); }
void MainMenuHomeScene::TurnMusic() { TurnMusicOn(!GlobalValue::isMusic); }

void MainMenuHomeScene::LoadSoundSetting() {
    TurnSoundOn(engine::Prefs::GetInt(soundKey, 1) == 1);
    TurnMusicOn(engine::Prefs::GetInt(musicKey, 1) == 1);
}

void MainMenuHomeScene::TurnExitPanel(bool open) {
    SoundManager::Click();
    Show(exitPanel, open);
}

void MainMenuHomeScene::ExitGame() { engine::Device::RequestQuit(); }
void MainMenuHomeScene::Exit() { engine::Device::RequestQuit(); }

void MainMenuHomeScene::OpenFacebook() {
    if (GameMode* mode = GameMode::Instance.Get()) mode->OpenFacebook();
    SoundManager::Click();
}

void MainMenuHomeScene::OpenStoreLink() {
    SoundManager::Click();
    Show(finishGame, false);
}

void MainMenuHomeScene::OpenGooglePlayLink() {
    SoundManager::Click();
    if (GameMode* mode = GameMode::Instance.Get()) mode->OpenGooglePlayLink();
}

void MainMenuHomeScene::FinishGame(bool open) { Show(finishGame, open); }

void MainMenuHomeScene::AskReset(bool open) {
    SoundManager::Click();
    Show(AskResetPanel, open);
}

void MainMenuHomeScene::OpenSettings(bool open) {
    Show(Settings, open);
    // Closing brings the start menu back; opening leaves it as it is.
    if (!open) Show(StartMenu, true);
}

void MainMenuHomeScene::OpenShop(bool open) {
    Show(Shop, open);
    if (!open) Show(StartMenu, true);
}

// StartCo calls this as well after a level was left, so the click and the change of music happen
// on that path too.
void MainMenuHomeScene::OpenWorldChoose() {
    Show(StartMenu, false);
    Show(WorldsChoose, true);
    SoundManager::Click();
    if (const SoundManager* sound = soundManager.Get()) SoundManager::PlayMusic(sound->musicWorldChoose, true);
}

void MainMenuHomeScene::OpenStartMenu() {
    Show(StartMenu, true);
    Show(WorldsChoose, false);
    SoundManager::Click();
    if (const SoundManager* sound = soundManager.Get()) SoundManager::PlayMusic(sound->musicsMenu, true);
}

void MainMenuHomeScene::LoadScene(std::string name) {
    Show(WorldsChoose, false);
    Show(LoadingScreen, true);
    StartRoutine(menu::LoadSceneWithProgress(GetWorld(), std::move(name), slider, progressText));
}

ENGINE_CLASS(MainMenuHomeScene, engine::Behaviour) {
    FIELD(StartMenu);
    FIELD(WorldsChoose);
    FIELD(LoadingScreen);
    FIELD(Shop);
    FIELD(Settings);
    FIELD(finishGame);
    FIELD(exitPanel);
    FIELD(AskResetPanel);
    FIELD(attemptTxt);
    FIELD(soundImage);
    FIELD(musicImage);
    FIELD(soundImageOn);
    FIELD(soundImageOff);
    FIELD(musicImageOn);
    FIELD(musicImageOff);
    FIELD(slider);
    FIELD(progressText);
    METHOD(TurnSound);
    METHOD(TurnMusic);
    METHOD(TurnSoundOn);
    METHOD(TurnMusicOn);
    METHOD(LoadSoundSetting);
    METHOD(TurnExitPanel);
    METHOD(ExitGame);
    METHOD(Exit);
    METHOD(OpenFacebook);
    METHOD(OpenStoreLink);
    METHOD(OpenGooglePlayLink);
    METHOD(FinishGame);
    METHOD(AskReset);
    METHOD(OpenSettings);
    METHOD(OpenWorldChoose);
    METHOD(OpenStartMenu);
    METHOD(OpenShop);
    METHOD(LoadScene);
    VALUE(isBack, [](const MainMenuHomeScene&) { return MainMenuHomeScene::isBack; });
}
