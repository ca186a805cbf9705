// The first boss's attack order: in a loop, a pause, then one attack drawn from the current step,
// run to its end before the next step (wrapping after the last).
#pragma once

#include <vector>

#include "bosses/AttackOrder.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

class BOSS_1;

class Boss1AttackOrder : public engine::Behaviour {
public:
    /// Taken from the same object when unset.
    engine::Ref<BOSS_1> BossTarget;
    std::vector<AttackOrder> attackOrders;
    engine::RoutineHandle AttackCoWork;
    int current = 0;
    /// The attack drawn last (None before the first), for traces.
    Attacks lastAttack = Attacks::None;

    /// Starts the loop again from the current step (the boss calls it when its fight starts).
    void Play();

protected:
    void OnEnable() override;

private:
    engine::Routine AttackLoop();
};
