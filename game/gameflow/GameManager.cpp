// The level's state machine and the broadcasts of its transitions to every listener.
#include "gameflow/GameManager.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenPoints.h"
#include "gameflow/DefaultValue.h"
#include "gameflow/GlobalValue.h"
#include "gameflow/SceneLink.h"
#include "localisation/Localisation.h"
#include "player/Player.h"
#include "ui/CharacterHolder.h"
#include "ui/FloatingText.h"
#include "ui/MenuManager.h"

engine::Ref<GameManager> GameManager::Instance;

namespace {
engine::Object* HudPanel() {
    MenuManager* menu = MenuManager::Instance.Get();
    return menu ? menu->GUI.Get() : nullptr;
}
}  // namespace

::Player* GameManager::Player() const { return player_.Get(); }

void GameManager::Awake() {
    Instance = this;
    State = GameState::Menu;
    player_ = GetWorld().FindObjectOfType<::Player>();
    SwapInPickedCharacter();
}

// The hero picked in the menu replaces the scene's placeholder at the same place.
void GameManager::SwapInPickedCharacter() {
    CharacterHolder* holder = CharacterHolder::Instance.Get();
    const engine::Object* picked = holder ? holder->CharacterPicked.Get() : nullptr;
    ::Player* placeholder = player_.Get();
    if (!picked || !placeholder) return;
    engine::Transform& at = placeholder->GetTransform();
    GetWorld().Instantiate(*picked, at.Position(), at.Rotation());
    GetWorld().Destroy(&placeholder->GetObject());
    player_ = GetWorld().FindObjectOfType<::Player>();
}

void GameManager::Start() {
    menuManager = GetWorld().FindObjectOfType<MenuManager>();
    soundManager = GetWorld().FindObjectOfType<SoundManager>();
    if (::Player* player = Player()) {
        engine::Vec3 p = player->GetTransform().Position();
        currentCheckpoint = {p.x, p.y};
    }
    if (SoundManager* sound = soundManager.Get()) SoundManager::PlaySfx(sound->beginSoundInMainMenu);
}

void GameManager::Update() {
    // Developer shortcut, present in every build.
    if (engine::Input::KeyHeld(engine::KeyCode::LeftControl) && engine::Input::KeyPressed(engine::KeyCode::R))
        GetWorld().Scenes().Load(GetWorld().Scenes().ActiveIndex());
}

// Whoever implements IListener on an active object at this moment hears the event.
void GameManager::Broadcast(void (IListener::*callback)()) {
    std::vector<engine::Ref<IListener>> listeners;
    for (IListener* listener : GetWorld().FindBehavioursImplementing<IListener>()) listeners.emplace_back(listener);
    for (const engine::Ref<IListener>& listener : listeners)
        if (IListener* l = listener.Get()) (l->*callback)();
}

void GameManager::StopControllerInput() { SceneLink::Call(GetWorld(), "ControllerInput", "StopMove"); }

void GameManager::PauseMusic(bool pause) {
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PauseMusic(pause);
}

void GameManager::StartGame() {
    // A death before play started is already being dealt with: a continue under way sets
    // Playing itself when it is done, and a final game over stays final.
    if (State == GameState::Dead || State == GameState::Finish) return;
    if (State != GameState::Waiting) State = GameState::Playing;
    Broadcast(&IListener::IPlay);
    SoundManager* sound = soundManager.Get();
    if (playGameMusic && sound && !backgroundMusics.empty()) {
        const int last = static_cast<int>(backgroundMusics.size()) - 1;
        sound->musicsGame = backgroundMusics[static_cast<size_t>(std::clamp(GlobalValue::levelPlaying / 10, 0, last))];
    }
    SoundManager::PlayGameMusic();
}

void GameManager::GameFinish(int delay) {
    if (State == GameState::Finish) return;
    State = GameState::Finish;
    Broadcast(&IListener::ISuccess);
    Invoke("FinishGame", static_cast<float>(delay));
}

void GameManager::FinishGame() {
    if (::Player* player = Player()) player->GameFinish();
    if (MenuManager* menu = MenuManager::Instance.Get()) menu->Gamefinish();
    PauseMusic(true);
    if (SoundManager* sound = soundManager.Get()) SoundManager::PlaySfx(sound->soundGamefinish, 0.3f);
}

void GameManager::UnlockLevel() {
    if (GlobalValue::levelPlaying != GlobalValue::LevelHighest()) return;
    GlobalValue::LevelHighest(GlobalValue::LevelHighest() + 1);
    engine::Log::Warning("Unlock new level", &GetObject());
}

bool GameManager::canBeSave() const { return GlobalValue::SavedCoins() >= continueCoinCost; }

// Runs to its end inside the call: it never waits.
void GameManager::GameOver(bool forceGameOver) {
    if (State != GameState::Dead && State != GameState::Waiting) GlobalValue::Attempt(GlobalValue::Attempt() + 1);
    if (State == GameState::Dead) return;
    if (!forceGameOver && canBeSave()) {
        if (State == GameState::Waiting) return;
        State = GameState::Waiting;
        if (::Player* player = Player()) player->Kill();
        StopControllerInput();
        if (engine::Object* hud = HudPanel()) hud->SetActive(false);
        PauseMusic(true);
        if (MenuManager* menu = MenuManager::Instance.Get()) menu->OpenSaveMe(true);
        return;
    }
    Broadcast(&IListener::IGameOver);
    StopControllerInput();
    State = GameState::Dead;
    if (MenuManager* menu = MenuManager::Instance.Get()) menu->GameOver();
    if (SoundManager* sound = soundManager.Get()) SoundManager::PlaySfx(sound->soundGameover, 0.5f);
    PauseMusic(true);
}

void GameManager::Continue() { StartRoutine(ContinueCo()); }

engine::Routine GameManager::ContinueCo() {
    Broadcast(&IListener::IOnRespawn);
    if (MenuManager* menu = MenuManager::Instance.Get()) menu->OpenSaveMe(false);
    if (::Player* player = Player()) player->RespawnAt(currentCheckpoint);
    co_await engine::Wait(1.5f);
    State = GameState::Playing;
    if (engine::Object* hud = HudPanel()) hud->SetActive(!hideGUI);
    PauseMusic(false);
}

void GameManager::SaveCheckPoint(engine::Vec2 newCheckpoint) { currentCheckpoint = newCheckpoint; }

void GameManager::ResetLevel() {
    if (MenuManager* menu = MenuManager::Instance.Get()) menu->RestartGame();
}

void GameManager::AddPoint(int addpoint) { Point += addpoint; }

void GameManager::AddBullet(int addbullet) {
    DefaultValue* defaults = DefaultValue::Instance.Get();
    if (defaults && defaults->defaultBulletMax) {
        engine::Log::Warning("NO LIMIT BULLET", &GetObject());
        return;
    }
    GlobalValue::Bullets(GlobalValue::Bullets() + addbullet);
}

void GameManager::ShowFloatingText(const std::string& text, engine::Vec2 positon, engine::Color color) {
    const engine::Object* templ = FloatingText.Get();
    if (!templ) {
        engine::Log::Error("Need place FloatingText to GameManage object", &GetObject());
        return;
    }
    engine::Object* floating = GetWorld().Instantiate(*templ);
    std::optional<engine::Vec2> screen = engine::WorldToScreenPoint({positon.x, positon.y, 0});
    if (MenuManager* menu = menuManager.Get()) floating->GetTransform().SetParent(&menu->GetTransform(), false);
    if (auto* rect = floating->GetComponent<engine::RectTransform>(); rect && screen) rect->SetScreenPosition(*screen);
    engine::Log::Info("Text is:" + text, &GetObject());
    if (auto* label = floating->GetComponent<::FloatingText>())
        label->SetText(Localisation::GetString(text, &GetObject()), color);
}

void GameManager::isHasKey(bool value) {
    SceneLink::Call(GetWorld(), "KeyUI", value ? "Get" : "Used");
    hasKey = value;
}

ENGINE_CLASS(GameManager, engine::Behaviour) {
    FIELD(playerLayer);
    FIELD(enemyLayer);
    FIELD(groundLayer);
    FIELD(playGameMusic);
    FIELD(backgroundMusics);
    FIELD(continueCoinCost);
    FIELD(continueLiveCount);
    FIELD(scrollLives);
    FIELD(FloatingText);
    FIELD(hideGUI);
    METHOD(StartGame);
    METHOD(GameFinish);
    METHOD(FinishGame);
    METHOD(UnlockLevel);
    METHOD(GameOver);
    METHOD(Continue);
    METHOD(ResetLevel);
    METHOD(AddPoint);
    METHOD(AddBullet);
}
