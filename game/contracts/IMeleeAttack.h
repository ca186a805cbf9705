// The hero's sword, a component next to the hero: without one, melee attacks are refused.
#pragma once

class IMeleeAttack {
public:
    virtual ~IMeleeAttack() = default;
};
