// The level's state machine and the broadcasts of its transitions to every listener.
#include "gameflow/GameManager.h"

#include <algorithm>

#include "contracts/ICharacterHolder.h"
#include "contracts/IControllerInput.h"
#include "contracts/IFloatingText.h"
#include "contracts/IKeyUI.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenPoints.h"
#include "gameflow/DefaultValue.h"
#include "gameflow/GlobalValue.h"
#include "gameflow/LevelMapType.h"
#include "localisation/Localisation.h"

// Drives a level from its start to a win or a final loss, with an optional continue between. State
// decides which calls count: GameFinish works once, Dead ends further GameOver calls, and Waiting
// marks an open continue offer. StartGame, GameFinish and GameOver announce their change to the
// listeners, then work through the menus, the hero and the sound manager, each skipped when the
// scene has none. Awake settles which hero is in play before Start reads its position as the first
// checkpoint, and ContinueCo later returns the hero to the latest one.
engine::Ref<GameManager> GameManager::Instance;

IPlayer* GameManager::Player() const { return player_.Get(); }

// Searched anew on each call, so these helpers do not depend on Start having filled menuManager.
IMenuManager* GameManager::Menu() const { return GetWorld().FindObjectOfType<IMenuManager>(); }

engine::Object* GameManager::HudPanel() const {
    IMenuManager* menu = Menu();
    return menu ? menu->HudPanel() : nullptr;
}

void GameManager::Awake() {
    Instance = this;
    State = GameState::Menu;
    player_ = GetWorld().FindObjectOfType<IPlayer>();
    SwapInPickedCharacter();
}

// The hero picked in the menu replaces the scene's placeholder at the same place.
void GameManager::SwapInPickedCharacter() {
    const ICharacterHolder* holder = GetWorld().FindObjectOfType<ICharacterHolder>();
    const engine::Object* picked = holder ? holder->PickedCharacter() : nullptr;
    IPlayer* placeholder = player_.Get();
    if (!picked || !placeholder) return;
    engine::Transform& at = placeholder->GetTransform();
    // The copy takes its place from the placeholder's own transform, so it is made before the
    // placeholder is destroyed. The search is then repeated because player_ still refers to the
    // old hero.
    GetWorld().Instantiate(*picked, at.Position(), at.Rotation());
    GetWorld().Destroy(&placeholder->GetObject());
    player_ = GetWorld().FindObjectOfType<IPlayer>();
}

void GameManager::Start() {
    menuManager = Menu();
    soundManager = GetWorld().FindObjectOfType<SoundManager>();
    if (IPlayer* player = Player()) {
        engine::Vec3 p = player->GetTransform().Position();
        // A continue before any checkpoint was saved brings the hero back to this starting point.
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
    // The references are collected before the first call, because a callback may destroy other
    // listeners. Each one is resolved just before its turn and skipped if it is gone.
    std::vector<engine::Ref<IListener>> listeners;
    for (IListener* listener : GetWorld().FindBehavioursImplementing<IListener>()) listeners.emplace_back(listener);
    for (const engine::Ref<IListener>& listener : listeners)
        if (IListener* l = listener.Get()) (l->*callback)();
}

void GameManager::StopControllerInput() {
    if (IControllerInput* input = GetWorld().FindObjectOfType<IControllerInput>()) input->StopMove();
}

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
        // Integer division picks the track: with three tracks, level 27 gives index 2, and level
        // 45 gives 4, clamped to 2. A levelPlaying of -1 divides to 0, the first track.
        const int last = static_cast<int>(backgroundMusics.size()) - 1;
        sound->musicsGame = backgroundMusics[static_cast<size_t>(std::clamp(GlobalValue::levelPlaying / 10, 0, last))];
    }
    SoundManager::PlayGameMusic();
}

void GameManager::GameFinish(int delay) {
    if (State == GameState::Finish) return;
    // Set before the broadcast, so a listener that calls GameFinish again is turned away and
    // FinishGame is not scheduled twice.
    State = GameState::Finish;
    Broadcast(&IListener::ISuccess);
    // The call goes by name, so renaming FinishGame means changing this string as well.
    Invoke("FinishGame", static_cast<float>(delay));
}

void GameManager::FinishGame() {
    // A level that goes on to a scene of its own (the last level, to the ending) never shows the
    // finish panel, which unlocks the next level: it counts as passed here, so winning it
    // records the game as finished.
    if (LevelMapType::Current(&LevelMapType::forceLoadScene)) UnlockLevel();
    if (IPlayer* player = Player()) player->GameFinish();
    if (IMenuManager* menu = Menu()) menu->Gamefinish();
    PauseMusic(true);
    if (SoundManager* sound = soundManager.Get()) SoundManager::PlaySfx(sound->soundGamefinish, 0.3f);
}

void GameManager::UnlockLevel() {
    // Only the newest level moves the mark: winning level 7 with 7 as the highest stores 8, while
    // replaying level 3 changes nothing. A second call for the same win is harmless, since the
    // highest is then already one ahead.
    if (GlobalValue::levelPlaying != GlobalValue::LevelHighest()) return;
    GlobalValue::LevelHighest(GlobalValue::LevelHighest() + 1);
    engine::Log::Warning("Unlock new level", &GetObject());
}

bool GameManager::canBeSave() const { return GlobalValue::SavedCoins() >= continueCoinCost; }

// Runs to its end inside the call: it never waits.
void GameManager::GameOver(bool forceGameOver) {
    // Counts one attempt per loss. When an offer ends in a final game over, this method is entered
    // again in Waiting, and that loss was counted when the offer opened.
    if (State != GameState::Dead && State != GameState::Waiting) GlobalValue::Attempt(GlobalValue::Attempt() + 1);
    if (State == GameState::Dead) return;
    // With a cost of 100, a hero with 120 saved coins gets the offer and one with 80 goes straight
    // to the final game over. A forced call skips the offer, which is also how an open offer can
    // be ended as a loss.
    if (!forceGameOver && canBeSave()) {
        if (State == GameState::Waiting) return;
        // Waiting is set before Kill, so an unforced GameOver raised from inside it returns at the
        // check above and does not open a second offer.
        State = GameState::Waiting;
        if (IPlayer* player = Player()) player->Kill();
        StopControllerInput();
        if (engine::Object* hud = HudPanel()) hud->SetActive(false);
        PauseMusic(true);
        if (IMenuManager* menu = Menu()) menu->OpenSaveMe(true);
        return;
    }
    // Listeners hear of the loss while State still has its earlier value; Dead is set only after
    // the broadcast and the input stop.
    Broadcast(&IListener::IGameOver);
    StopControllerInput();
    State = GameState::Dead;
    if (IMenuManager* menu = Menu()) menu->GameOver();
    if (SoundManager* sound = soundManager.Get()) SoundManager::PlaySfx(sound->soundGameover, 0.5f);
    PauseMusic(true);
}

void GameManager::Continue() { StartRoutine(ContinueCo()); }

// After an offer, State stays Waiting through the pause of 1.5 seconds, so StartGame cannot switch
// it to Playing early. The hero is already back at the checkpoint by then; Playing, the HUD and
// the music return together after the pause.
engine::Routine GameManager::ContinueCo() {
    Broadcast(&IListener::IOnRespawn);
    if (IMenuManager* menu = Menu()) menu->OpenSaveMe(false);
    if (IPlayer* player = Player()) player->RespawnAt(currentCheckpoint);
    co_await engine::Wait(1.5f);
    State = GameState::Playing;
    // A level that hides its interface must not get the HUD back through a continue.
    if (engine::Object* hud = HudPanel()) hud->SetActive(!hideGUI);
    PauseMusic(false);
}

void GameManager::SaveCheckPoint(engine::Vec2 newCheckpoint) { currentCheckpoint = newCheckpoint; }

void GameManager::ResetLevel() {
    if (IMenuManager* menu = Menu()) menu->RestartGame();
}

void GameManager::AddPoint(int addpoint) { Point += addpoint; }

void GameManager::AddBullet(int addbullet) {
    DefaultValue* defaults = DefaultValue::Instance.Get();
    // With unlimited darts the first run stores INT_MAX. Adding here would replace that with the
    // clamped count plus the pickup, a far smaller number.
    if (defaults && defaults->defaultBulletMax) {
        engine::Log::Warning("NO LIMIT BULLET", &GetObject());
        return;
    }
    // The read is clamped to the dart limit but the write is not: with a limit of 6 and 5 darts
    // saved, adding 3 stores 8, which reads back as 6.
    GlobalValue::Bullets(GlobalValue::Bullets() + addbullet);
}

void GameManager::ShowFloatingText(const std::string& text, engine::Vec2 positon, engine::Color color) {
    const engine::Object* templ = FloatingText.Get();
    if (!templ) {
        engine::Log::Error("Need place FloatingText to GameManage object", &GetObject());
        return;
    }
    engine::Object* floating = GetWorld().Instantiate(*templ);
    // A point may have no screen position; the label is then not placed, but it still gets its
    // text and colour.
    std::optional<engine::Vec2> screen = engine::WorldToScreenPoint({positon.x, positon.y, 0});
    if (IMenuManager* menu = menuManager.Get()) floating->GetTransform().SetParent(&menu->GetTransform(), false);
    if (auto* rect = floating->GetComponent<engine::RectTransform>(); rect && screen) rect->SetScreenPosition(*screen);
    engine::Log::Info("Text is:" + text, &GetObject());
    if (auto* label = floating->GetComponent<IFloatingText>())
        label->SetText(Localisation::GetString(text, &GetObject()), color);
}

void GameManager::isHasKey(bool value) {
    if (IKeyUI* key = GetWorld().FindObjectOfType<IKeyUI>()) {
        if (value)
            key->Get();
        else
            key->Used();
    }
    // Set outside the check, so the flag is kept even in a scene without a key indicator.
    hasKey = value;
}

ENGINE_ENUM(GameManager::GameState, Menu, Playing, Dead, Finish, Waiting);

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
    VALUE(State);
    VALUE(currentCheckpoint);
    VALUE(hasKey);
    VALUE(Point);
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
