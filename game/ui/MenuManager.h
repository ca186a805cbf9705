// The gameplay scene's panels: HUD, pause, continue offer, game over, level finished, loading.
// The rest of this class comes with the menus.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class MenuManager : public engine::Behaviour {
public:
    static engine::Ref<MenuManager> Instance;

    engine::Ref<engine::Object> GUI;
    engine::Ref<engine::Object> Gameover;
    engine::Ref<engine::Object> GameFinish;
    engine::Ref<engine::Object> GamePause;
    engine::Ref<engine::Object> SaveMe;
    engine::Ref<engine::Object> Loading;

    /// Toggles the pause panel and the game's time scale.
    void Pause();
    /// Reloads the active scene behind the loading panel.
    void RestartGame();
    /// Shows the continue offer one second later, or hides it at once.
    void OpenSaveMe(bool open);
    /// Hides the HUD; the level-finished panel or the level's story scene follows.
    void Gamefinish();
    /// Hides the HUD; the game-over panel follows two seconds later.
    void GameOver();

protected:
    void Awake() override;

private:
    engine::Routine OpenSaveMeCo();
    engine::Routine GameOverCo(float time);
    engine::Routine GamefinishCo(float time);
};
