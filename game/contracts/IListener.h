// The game-flow events a component can hear; the game manager finds listeners at each event.
#pragma once

/// Implemented by behaviours that react to the flow of a level; each overrides only the events
/// it uses. Only IPlay, ISuccess, IGameOver and IOnRespawn are ever sent; the other four are
/// part of the contract for local use.
class IListener {
public:
    virtual ~IListener() = default;

    /// Play starts.
    virtual void IPlay() {}
    /// The level is won.
    virtual void ISuccess() {}
    virtual void IPause() {}
    virtual void IUnPause() {}
    /// The final game over is reached.
    virtual void IGameOver() {}
    /// The hero is about to respawn at the checkpoint after a continue.
    virtual void IOnRespawn() {}
    virtual void IOnStopMovingOn() {}
    virtual void IOnStopMovingOff() {}
};
