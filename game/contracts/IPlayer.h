// The hero as the flow, the interface and level objects use it; the player folder has the rest.
#pragma once

#include "engine/Component.h"
#include "engine/Vector.h"

class IPlayer : public engine::Behaviour {
public:
    /// The character's number, stable between runs (the shop and the picked hero use it).
    virtual int CharacterID() const = 0;
    virtual int CurrentHealth() const = 0;
    virtual int MaxHealth() const = 0;

    /// Dies on the continue path; only while playing.
    virtual void Kill() = 0;
    /// Comes back to life at `pos`, in control and briefly invulnerable.
    virtual void RespawnAt(engine::Vec2 pos) = 0;
    /// The level is won: control ends.
    virtual void GameFinish() = 0;
    /// Stops the hero completely (true) or lets it go again (false).
    virtual void Frozen(bool is_enable) = 0;
    /// Holds the hero still and out of control (true) or gives control back (false); a stand-in
    /// that cannot be held ignores it.
    virtual void PausePlayer(bool /*pause*/) {}

    // What pick-ups and treasure do to the hero.
    /// Heals, capped at the maximum health.
    virtual void GiveHealth(int hearthToGive, engine::Object* instigator) = 0;
    /// Starts god mode unless it already runs.
    virtual void InitGodmode() = 0;
    /// True while god mode runs.
    virtual bool IsGodMode() const = 0;
    /// Multiplies the run speed by `Xspeed` for `time` seconds.
    virtual void SpeedBoost(float Xspeed, float time, bool allowEffect) = 0;
    /// Normal throws become three-dart spreads.
    virtual void SetTripleDarts() = 0;
    /// Replaces the vertical speed (a box bumped from below stops the jump with 0).
    virtual void SetVerticalVelocity(float vy) = 0;
};
