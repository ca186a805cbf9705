// Passes the input layer's commands on to a hero that does not take them itself.
#pragma once

#include "engine/Handle.h"
#include "player/PlayerCommands.h"

class Player;

/// The commands of one hero, held weakly; calls do nothing once the hero is gone.
class PlayerForwarder : public PlayerCommands {
public:
    /// Forwards to `player` from now on.
    void Bind(Player* player);
    /// True while the bound hero exists.
    bool Bound() const;

    void MoveLeft() override;
    void MoveRight() override;
    void StopMove() override;
    void FallDown() override;
    void Jump() override;
    void JumpOff() override;
    void MeleeAttack() override;
    void RangeAttack(bool power) override;
    void HoldingNormalBullet(bool hold) override;
    void Dogge(bool isDoublePress) override;

private:
    engine::Ref<Player> player_;
};
