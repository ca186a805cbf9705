// The on-screen controls' bridge to the hero, as the flow and the panels reach it.
#pragma once

class IControllerInput {
public:
    virtual ~IControllerInput() = default;
    /// Lets go of every held direction.
    virtual void StopMove() = 0;
};
