// Registers the attack kinds and the attack order step so scenes can write them by name.
#include "bosses/AttackOrder.h"

#include "engine/Reflection.h"

ENGINE_ENUM(Attacks, None, Disappear, ThrowStone, SpeedAttack, SuperAttack, FallingObjAttack, FlyingAttack,
            FlyingThrow, FlyingSpreadBullet, TornadoAttack, Boomerang);

ENGINE_RECORD(AttackOrder) {
    FIELD(delayMin);
    FIELD(delayMax);
    FIELD(attackRandomList);
}
