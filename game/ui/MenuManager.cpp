// The panel switching the game flow asks for, with its short timed sequences.
#include "ui/MenuManager.h"

#include "audio/SoundManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "gameflow/GameManager.h"
#include "gameflow/LevelMapType.h"
#include "gameflow/SceneLink.h"

engine::Ref<MenuManager> MenuManager::Instance;

namespace {
void Show(const engine::Ref<engine::Object>& panel, bool on) {
    if (engine::Object* o = panel.Get()) o->SetActive(on);
}
bool HudHidden() {
    GameManager* game = GameManager::Instance.Get();
    return game && game->hideGUI;
}
void PauseMusic(bool pause) {
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PauseMusic(pause);
}
}  // namespace

void MenuManager::Awake() { Instance = this; }

void MenuManager::Pause() {
    SoundManager::Click();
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
    SceneLink::Call(GetWorld(), "ControllerInput", "StopMove");
}

void MenuManager::RestartGame() {
    engine::Time::SetTimeScale(1);
    SoundManager::Click();
    Show(Loading, true);
    // The loading panel's progress bar comes with the menus.
    GetWorld().Scenes().LoadAsync(GetWorld().Scenes().ActiveName());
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
        // The fade to black before the story scene comes with the menus.
        co_await engine::Wait(2);
        GetWorld().Scenes().LoadAsync(LevelMapType::Current(&LevelMapType::sceneName));
        co_return;
    }
    Show(GameFinish, true);
    SoundManager::MusicVolume(1);
    if (SoundManager* sound = SoundManager::Instance.Get()) SoundManager::PlayMusic(sound->musicFinishPanel, false);
    if (GameManager* game = GameManager::Instance.Get()) game->UnlockLevel();
}

ENGINE_CLASS(MenuManager, engine::Behaviour) {
    FIELD(GUI);
    FIELD(Gameover);
    FIELD(GameFinish);
    FIELD(GamePause);
    FIELD(SaveMe);
    FIELD(Loading);
    METHOD(Pause);
    METHOD(RestartGame);
    METHOD(OpenSaveMe);
    METHOD(Gamefinish);
    METHOD(GameOver);
}
