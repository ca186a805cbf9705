// The gameplay scene's flow authority: play, win, loss with the continue offer, checkpoints.
#pragma once

#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "contracts/IListener.h"
#include "contracts/IMenuManager.h"
#include "contracts/IPlayer.h"
#include "engine/Component.h"
#include "engine/Layers.h"
#include "engine/Object.h"
#include "engine/Vector.h"

class GameManager : public engine::Behaviour {
public:
    enum class GameState { Menu = 0, Playing = 1, Dead = 2, Finish = 3, Waiting = 4 };

    static engine::Ref<GameManager> Instance;

    /// The flow state; any component may read or set it.
    GameState State = GameState::Menu;
    engine::LayerMask playerLayer;
    engine::LayerMask enemyLayer;
    engine::LayerMask groundLayer;
    bool playGameMusic = true;
    /// Level music, one entry per block of ten levels.
    std::vector<SoundManager::Clip> backgroundMusics;
    /// Set while a rewarded video plays; the continue countdown holds meanwhile.
    bool isWatchingAd = false;
    int continueCoinCost = 100;
    int continueLiveCount = 25;
    int scrollLives = 10;
    engine::Ref<engine::Object> FloatingText;
    engine::Ref<IMenuManager> menuManager;
    engine::Vec2 currentCheckpoint{};
    bool hasKey = false;
    engine::Ref<SoundManager> soundManager;
    int MissionStarCollected = 0;
    bool hideGUI = false;
    int Point = 0;

    /// The scene's hero; null when the scene has none.
    IPlayer* Player() const;
    /// The key flag; setting it also drives the HUD's key indicator.
    bool isHasKey() const { return hasKey; }
    void isHasKey(bool value);

    /// Play begins: state Playing, IPlay to every listener, level music.
    void StartGame();
    /// The level is won; FinishGame follows after `delay` seconds. Ignored once finished.
    void GameFinish(int delay);
    /// The delayed half of GameFinish, called by name.
    void FinishGame();
    /// Unlocks the next level when the level just won is the highest reached.
    void UnlockLevel();
    /// The hero lost a life: a continue is offered when coins allow, unless forced.
    void GameOver(bool forceGameOver);
    /// True when the saved coins cover a continue.
    bool canBeSave() const;
    /// Resumes play at the checkpoint after a continue was granted.
    void Continue();
    void SaveCheckPoint(engine::Vec2 newCheckpoint);
    /// Restarts the level through the menus.
    void ResetLevel();
    void AddPoint(int addpoint);
    /// Adds saved darts; refused while darts are unlimited.
    void AddBullet(int addbullet);
    /// Shows the localised text of key `text` at a world position.
    void ShowFloatingText(const std::string& text, engine::Vec2 positon, engine::Color color);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    /// The scene's panels, or null when it has none.
    IMenuManager* Menu() const;
    engine::Object* HudPanel() const;
    void Broadcast(void (IListener::*callback)());
    void SwapInPickedCharacter();
    void StopControllerInput();
    void PauseMusic(bool pause);
    engine::Routine ContinueCo();

    engine::Ref<IPlayer> player_;
};
