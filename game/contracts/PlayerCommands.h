// What the input layer asks of the hero: the control operations buttons, keys and pads drive.
#pragma once

/// The hero's control operations as the on-screen buttons, the keyboard and pads call them.
class PlayerCommands {
public:
    virtual ~PlayerCommands() = default;
    /// Runs left.
    virtual void MoveLeft() = 0;
    /// Runs right.
    virtual void MoveRight() = 0;
    /// Drops the directional intent.
    virtual void StopMove() = 0;
    /// Holds down.
    virtual void FallDown() = 0;
    /// A ground, air or wall jump.
    virtual void Jump() = 0;
    /// Jump released: cuts a rising jump.
    virtual void JumpOff() = 0;
    /// A melee attack.
    virtual void MeleeAttack() = 0;
    /// A dart throw, normal or power.
    virtual void RangeAttack(bool power) = 0;
    /// Sets whether the normal-dart control is held.
    virtual void HoldingNormalBullet(bool hold) = 0;
    /// Starts a dodge.
    virtual void Dogge(bool isDoublePress) = 0;
};
