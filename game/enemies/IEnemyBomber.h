// The kamikaze module of a bomber enemy, as the enemy core drives it.
#pragma once

class IEnemyBomber {
public:
    virtual ~IEnemyBomber() = default;
    /// Starts the run-up to the blast when the player is near.
    virtual void Attack() = 0;
    /// Sets the bomb off now (the carrier was killed).
    virtual void BlowUp() = 0;
};
