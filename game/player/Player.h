// The hero: the flow-facing part (death on the continue path, respawn, level won).
// The rest of this class comes with the hero.
#pragma once

#include "engine/Component.h"
#include "engine/Vector.h"
#include "gameflow/IListener.h"

class Player : public engine::Behaviour, public IListener {
public:
    /// The hero accepts control; false before play, after death and once the level is won.
    bool isPlaying = false;
    bool isDead = false;

    /// Dies on the continue path; only while playing.
    void Kill();
    /// Comes back to life at `pos` (z 0), in control again.
    void RespawnAt(engine::Vec2 pos);
    /// The level is won: control ends.
    void GameFinish();

    void IPlay() override;
    void ISuccess() override {}
    void IPause() override {}
    void IUnPause() override {}
    void IGameOver() override {}
    void IOnRespawn() override {}
    void IOnStopMovingOn() override {}
    void IOnStopMovingOff() override {}
};
