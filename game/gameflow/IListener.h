// The game-flow events a component can hear; the game manager finds listeners at each event.
#pragma once

/// Implemented by behaviours that react to the flow of a level. Only IPlay, ISuccess, IGameOver
/// and IOnRespawn are ever sent; the other four are part of the contract for local use.
class IListener {
public:
    virtual ~IListener() = default;

    /// Play starts.
    virtual void IPlay() = 0;
    /// The level is won.
    virtual void ISuccess() = 0;
    virtual void IPause() = 0;
    virtual void IUnPause() = 0;
    /// The final game over is reached.
    virtual void IGameOver() = 0;
    /// The hero is about to respawn at the checkpoint after a continue.
    virtual void IOnRespawn() = 0;
    virtual void IOnStopMovingOn() = 0;
    virtual void IOnStopMovingOff() = 0;
};
