// The panel switching the game flow asks for, the pause and sound switches, and scene changes.
#include "ui/MenuManager.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "contracts/IControllerInput.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "gameflow/GameManager.h"
#include "gameflow/GameMode.h"
#include "gameflow/GlobalValue.h"
#include "gameflow/LevelManager.h"
#include "gameflow/LevelMapType.h"
#include "ui/BlackScreenUI.h"

// Switches the gameplay scene's panels and carries the player from the start screen through play
// to a result or another scene. Start hides the panels and runs a timed routine that hands over to
// GameManager; the game over and finish calls likewise start routines that hide the HUD, wait,
// then show their panel. Scene changes share LoadAsynchronously, which feeds the loading bar.
// Pausing is held in the engine's time scale, so code that leaves a level sets it back to 1.
engine::Ref<MenuManager> MenuManager::Instance;
// This is an alias, not a copy: writing it sets the flag in GlobalValue, which outlives the
// scene's menu object.
bool& MenuManager::isBackFromLevel = GlobalValue::isBackFromLevel;

namespace {
void Show(const engine::Ref<engine::Object>& panel, bool on) {
    if (engine::Object* o = panel.Get()) o->SetActive(on);
}
// GameManager's hideGUI overrides the requests to show the HUD here; without a manager the HUD may
// show.
bool HudHidden() {
    GameManager* game = GameManager::Instance.Get();
    return game && game->hideGUI;
}
void PauseMusic(bool pause) {
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PauseMusic(pause);
}
// Only the gameplay scene's level manager knows which levels have maps.
bool NextLevelExists() {
    // With no level manager the next level counts as existing, so the button and NextLevel stay
    // usable.
    return !LevelManager::Instance || LevelManager::LevelExists(GlobalValue::levelPlaying + 1);
}
void ShowSprite(const engine::Ref<engine::Image>& image, const engine::Asset<engine::Sprite>& sprite) {
    if (engine::Image* i = image.Get()) i->sprite = sprite;
}
}  // namespace

void MenuManager::Awake() { Instance = this; }

void MenuManager::Start() {
    // A scene without a start screen (a test bench) keeps its panels and starts play itself.
    if (Startmenu) {
        Show(Startmenu, true);
        // The HUD stays hidden until StartGame has run its course. Controller is not in the list
        // and keeps the state the scene gave it.
        for (auto* panel : {&GUI, &Gameover, &GameFinish, &GamePause, &SaveMe, &Loading}) Show(*panel, false);
        StartRoutine(StartGame(2));
    }
    ShowSoundImages();
    if (!GlobalValue::isSound) SoundManager::SoundVolume(0);
    if (!GlobalValue::isMusic) SoundManager::MusicVolume(0);
    // Sound off silences the whole scene, music included (the audio manager set it up to 1).
    if (!GlobalValue::isSound) GetWorld().GetSystem<engine::AudioSystem>().SetMasterVolume(0);
    GameMode* mode = GameMode::Instance.Get();
    // Without a GameMode the pass-level button is hidden.
    Show(passLevelButton, mode && mode->showPassLevelButton);
}

void MenuManager::ShowSoundImages() {
    ShowSprite(soundImage, GlobalValue::isSound ? soundImageOn : soundImageOff);
    ShowSprite(musicImage, GlobalValue::isMusic ? musicImageOn : musicImageOff);
}

// The last half second of the given time is kept for the start screen's exit animation. With 2,
// the trigger fires after 1.5 seconds and play starts at 2.
engine::Routine MenuManager::StartGame(float time) {
    co_await engine::Wait(time - 0.5f);
    if (engine::Object* screen = Startmenu.Get())
        if (auto* anim = screen->GetComponent<engine::Animator>()) anim->SetTrigger("play");
    co_await engine::Wait(0.5f);
    Show(Startmenu, false);
    Show(GUI, !HudHidden());
    if (GameManager* game = GameManager::Instance.Get()) game->StartGame();
}

void MenuManager::TurnSound() {
    // The switch is flipped before the images are refreshed, because ShowSoundImages reads the
    // stored setting.
    SoundManager::SetSoundOn(!GlobalValue::isSound);
    ShowSoundImages();
}

void MenuManager::TurnMusic() {
    SoundManager::SetMusicOn(!GlobalValue::isMusic);
    ShowSoundImages();
}

void MenuManager::Pause() {
    // The continue offer stops time itself: a pause toggle now would resume the game behind it.
    if (engine::Object* offer = SaveMe.Get(); offer && offer->ActiveInHierarchy()) return;
    SoundManager::Click();
    // The time scale itself tells whether the game is paused; there is no separate flag. Any other
    // code that sets it to 0 makes the next call here a resume.
    if (engine::Time::TimeScale() == 0) {
        Show(GamePause, false);
        Show(GUI, !HudHidden());
        engine::Time::SetTimeScale(1);
        PauseMusic(false);
    } else {
        Show(GamePause, true);
        Show(GUI, false);
        engine::Time::SetTimeScale(0);
        PauseMusic(true);
    }
    // No held direction survives the toggle.
    if (IControllerInput* input = GetWorld().FindObjectOfType<IControllerInput>()) input->StopMove();
}

void MenuManager::TurnController(bool turnOn) { Show(Controller, turnOn); }

// Hiding works at any time, while showing still yields to hideGUI.
void MenuManager::TurnGUI(bool turnOn) { Show(GUI, turnOn && !HudHidden()); }

void MenuManager::ReloadActiveScene() {
    Show(Loading, true);
    StartRoutine(LoadAsynchronously(GetWorld().Scenes().ActiveName()));
}

void MenuManager::RestartGame() {
    // A restart may come from the pause panel, where time stands still, so the scale is restored
    // before the load begins.
    engine::Time::SetTimeScale(1);
    SoundManager::Click();
    ReloadActiveScene();
}

void MenuManager::NextLevel() {
    // The check comes first, so a refused call leaves the level number, the time scale and the
    // loading panel untouched.
    if (!NextLevelExists()) {
        engine::Log::Warning("There is no level " + std::to_string(GlobalValue::levelPlaying + 1) + " to go on to",
                             &GetObject());
        return;
    }
    engine::Time::SetTimeScale(1);
    SoundManager::Click();
    // The same scene is loaded again, so the number must be raised before the reload for the next
    // level to be the one played.
    ++GlobalValue::levelPlaying;
    ReloadActiveScene();
}

void MenuManager::HomeScene() {
    GameManager* game = GameManager::Instance.Get();
    // A finished level is left free of charge. Without a GameManager the level counts as
    // unfinished, so the life rule below still applies.
    const bool finished = game && game->State == GameManager::GameState::Finish;
    // A scene without a level map has no lives to spend.
    if (!finished && LevelMapType::Instance && !LevelMapType::Current(&LevelMapType::playerNoLimitLife))
        GlobalValue::SaveLives(GlobalValue::SaveLives() - 1);
    SoundManager::Click();
    engine::Time::SetTimeScale(1);
    Show(Loading, true);
    // Set before the load starts, so the flag is already in place when the main menu comes up.
    isBackFromLevel = true;
    StartRoutine(LoadAsynchronously("MainMenu"));
}

void MenuManager::OpenStoreLink() {
    if (GameMode* mode = GameMode::Instance.Get()) mode->OpenStoreLink();
}

// The win goes through GameManager instead of opening the finish panel here; without a manager
// nothing happens.
void MenuManager::ForceFinishLevel() {
    if (GameManager* game = GameManager::Instance.Get()) game->GameFinish(0);
}

std::string MenuManager::ProgressLabel(float loaderProgress) {
    // A loader value of 0.9 already counts as complete, and anything above it is clamped to 100%.
    // The cast below drops the fraction: 0.3 / 0.9 is 0.333, shown as "33%".
    const float progress = std::clamp(loaderProgress / 0.9f, 0.0f, 1.0f);
    return std::to_string(static_cast<int>(progress * 100)) + "%";
}

// The name is taken by value so that the coroutine owns its copy while suspended, after the
// caller's string is gone.
engine::Routine MenuManager::LoadAsynchronously(std::string name) {
    // Holding the shared pointer keeps the load's state readable across the frames waited below.
    std::shared_ptr<const engine::AsyncLoad> load = GetWorld().Scenes().LoadAsync(name);
    while (!load->isDone) {
        if (engine::Slider* bar = slider.Get()) bar->value = std::clamp(load->progress / 0.9f, 0.0f, 1.0f);
        if (engine::Text* label = progressText.Get()) label->text = ProgressLabel(load->progress);
        co_await engine::NextFrame();
    }
}

void MenuManager::OpenSaveMe(bool open) {
    if (open)
        StartRoutine(OpenSaveMeCo());
    else
        Show(SaveMe, false);
}

engine::Routine MenuManager::OpenSaveMeCo() {
    co_await engine::Wait(1);
    Show(SaveMe, true);
}

void MenuManager::GameOver() { StartRoutine(GameOverCo(2)); }

// The HUD goes at once, as the routine's first step; the panel follows when the wait is over.
engine::Routine MenuManager::GameOverCo(float time) {
    Show(GUI, false);
    co_await engine::Wait(time);
    Show(Gameover, true);
}

void MenuManager::Gamefinish() { StartRoutine(GamefinishCo(2)); }

engine::Routine MenuManager::GamefinishCo(float time) {
    Show(GUI, false);
    co_await engine::Wait(time);
    co_await engine::Wait(0.2f);
    // A level whose map failed to load ends like an ordinary one.
    if (LevelMapType::Current(&LevelMapType::forceLoadScene)) {
        // The story scene replaces the panel, not the win: the level still counts as finished.
        if (GameManager* game = GameManager::Instance.Get()) game->UnlockLevel();
        // The black screen gets the same 2 seconds as the wait after it, so loading the story
        // scene starts once that time has passed.
        if (BlackScreenUI* black = BlackScreenUI::instance.Get()) black->Show(2);
        co_await engine::Wait(2);
        // Awaited in place, without the Loading panel, and the return after it keeps the finish
        // panel from opening.
        co_await LoadAsynchronously(LevelMapType::Current(&LevelMapType::sceneName));
        co_return;
    }
    // The button is set before its panel opens, so the panel never appears offering a level that
    // NextLevelExists rejects.
    Show(nextLevelButton, NextLevelExists());
    Show(GameFinish, true);
    SoundManager::MusicVolume(1);
    if (SoundManager* sound = SoundManager::Instance.Get()) SoundManager::PlayMusic(sound->musicFinishPanel, false);
    if (GameManager* game = GameManager::Instance.Get()) game->UnlockLevel();
}

ENGINE_CLASS(MenuManager, engine::Behaviour) {
    FIELD(Startmenu);
    FIELD(GUI);
    FIELD(Gameover);
    FIELD(GameFinish);
    FIELD(GamePause);
    FIELD(Controller);
    FIELD(SaveMe);
    FIELD(Loading);
    FIELD(soundImage);
    FIELD(musicImage);
    FIELD(soundImageOn);
    FIELD(soundImageOff);
    FIELD(musicImageOn);
    FIELD(musicImageOff);
    FIELD(passLevelButton);
    FIELD(nextLevelButton);
    FIELD(slider);
    FIELD(progressText);
    METHOD(Pause);
    METHOD(RestartGame);
    METHOD(NextLevel);
    METHOD(HomeScene);
    METHOD(OpenStoreLink);
    METHOD(TurnSound);
    METHOD(TurnMusic);
    METHOD(TurnController);
    METHOD(TurnGUI);
    METHOD(OpenSaveMe);
    METHOD(Gamefinish);
    METHOD(GameOver);
    METHOD(ForceFinishLevel);
}
