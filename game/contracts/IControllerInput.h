// The on-screen controls' bridge to the hero, as the flow and the panels reach it.
#pragma once

class IControllerInput {
public:
    virtual ~IControllerInput() = default;
    /// Lets go of every held direction.
    virtual void StopMove() = 0;
    /// A dart throw, normal or power.
    virtual void RangeAttack(bool power) = 0;
    /// A dodge.
    virtual void Dogge() = 0;
};
