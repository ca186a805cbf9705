// The hero's dart thrower, a component next to the hero: without one, throws are refused.
#pragma once

class IRangeAttack {
public:
    virtual ~IRangeAttack() = default;
    /// How many darts a normal throw fans out (a pick-up raises it to three).
    virtual void SetNormalSpread(int darts) = 0;
};
