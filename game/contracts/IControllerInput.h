// The on-screen controls' bridge to the hero, as the flow and the panels reach it.
#pragma once

class IControllerInput {
public:
    virtual ~IControllerInput() = default;
    /// Lets go of every held direction.
    virtual void StopMove() = 0;
    /// Shows or hides the jump button.
    virtual void TurnJump(bool isOn) = 0;
    /// Shows or hides the melee button.
    virtual void TurnMelee(bool isOn) = 0;
    /// Shows or hides the dart button.
    virtual void TurnRange(bool isOn) = 0;
    /// Shows or hides the dodge button.
    virtual void TurnDash(bool isOn) = 0;
    /// A dart throw, normal or power.
    virtual void RangeAttack(bool power) = 0;
    /// A dodge.
    virtual void Dogge() = 0;
};
