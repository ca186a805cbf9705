// The first boss's attack kinds and one step of its attack order.
#pragma once

#include <vector>

enum class Attacks {
    None = 0,
    Disappear = 1,
    ThrowStone = 2,
    SpeedAttack = 3,
    SuperAttack = 4,
    FallingObjAttack = 5,
    FlyingAttack = 6,
    FlyingThrow = 7,
    FlyingSpreadBullet = 8,
    TornadoAttack = 9,
    Boomerang = 10,
};

/// One step: a pause drawn from [delayMin, delayMax), then one attack drawn from the list
/// (`None` skips the turn).
struct AttackOrder {
    float delayMin = 1;
    float delayMax = 2;
    std::vector<Attacks> attackRandomList;
};
