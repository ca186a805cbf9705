// The gameplay panels as the flow and the controls drive them.
#pragma once

#include "engine/Component.h"

class IMenuManager : public engine::Behaviour {
public:
    /// The HUD panel, or null when the scene has none.
    virtual engine::Object* HudPanel() const = 0;
    /// The pause panel, or null when the scene has none.
    virtual engine::Object* PausePanel() const = 0;

    /// Toggles the pause panel and the game's time scale.
    virtual void Pause() = 0;
    /// Reloads the active scene behind the loading panel.
    virtual void RestartGame() = 0;
    /// Shows or hides the on-screen controller.
    virtual void TurnController(bool turnOn) = 0;
    /// Shows or hides the HUD.
    virtual void TurnGUI(bool turnOn) = 0;
    /// Shows the continue offer, or hides it.
    virtual void OpenSaveMe(bool open) = 0;
    /// The level is won: the level-finished panel follows.
    virtual void Gamefinish() = 0;
    /// The final game over: the game-over panel follows.
    virtual void GameOver() = 0;
};
