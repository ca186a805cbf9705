// The attack order loop of the first boss.
#include "bosses/Boss1AttackOrder.h"

#include "bosses/BOSS_1.h"
#include "bosses/BossParts.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Reflection.h"

#include <string>

// A single endless routine drives the boss: it waits a random pause, waits until the hero is in
// range and the level is being played, draws one attack and hands it to the boss, then holds until
// that attack is over. OnEnable only finds the boss; the loop runs once Play starts it. The step
// index lives in a field, so a restarted loop goes on from the step it had reached.
void Boss1AttackOrder::OnEnable() {
    if (!BossTarget) BossTarget = GetComponent<BOSS_1>();
}

void Boss1AttackOrder::Play() {
    // Stopping the earlier loop keeps two loops from advancing the same index and starting attacks
    // over each other.
    if (AttackCoWork) StopRoutine(AttackCoWork);
    if (attackOrders.empty()) {
        engine::Log::Error(GetObject().Name() + ": the attack order has no steps, the boss only walks and punches",
                           &GetObject());
        return;
    }
    AttackCoWork = StartRoutine(AttackLoop());
}

engine::Routine Boss1AttackOrder::AttackLoop() {
    for (;;) {
        if (current < 0 || current >= static_cast<int>(attackOrders.size())) current = 0;
        const AttackOrder& step = attackOrders[static_cast<size_t>(current)];
        co_await engine::Wait(engine::Random::Range(step.delayMin, step.delayMax));
        co_await engine::Until([this] {
            const BOSS_1* boss = BossTarget.Get();
            return boss && boss->isPlayerInRange && !boss->isMeleeAttacking;
        });
        co_await engine::Until([this] {
            const BOSS_1* boss = BossTarget.Get();
            return boss && !boss->isDead && boss::FlowIsPlaying();
        });
        const std::vector<Attacks>& list = attackOrders[static_cast<size_t>(current)].attackRandomList;
        // Stays None when the step lists no attack, and None is not passed to the boss.
        Attacks attack = Attacks::None;
        if (list.empty())
            engine::Log::Error(GetObject().Name() + ": attack order step " + std::to_string(current) +
                                   " lists no attack, the turn is skipped",
                               &GetObject());
        else
            attack = list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
        lastAttack = attack;
        if (BOSS_1* boss = BossTarget.Get(); boss && attack != Attacks::None) {
            boss->StartAttack(attack);
            if (attack == Attacks::ThrowStone) {
                co_await engine::Wait(1);
            } else {
                // Gives the boss one frame to take up the attack; a boss not yet busy at the first
                // poll would end the wait at once.
                co_await engine::NextFrame();
                co_await engine::While([this, attack] {
                    const BOSS_1* b = BossTarget.Get();
                    return b && b->IsBusyWith(attack);
                });
            }
        }
        // With three steps the index runs 0, 1, 2, 0. A skipped turn advances too, so an empty
        // step cannot hold up the loop.
        current = (current + 1) % static_cast<int>(attackOrders.size());
    }
}

ENGINE_CLASS(Boss1AttackOrder, engine::Behaviour) {
    FIELD(BossTarget);
    FIELD(attackOrders);
    VALUE(current);
    VALUE(lastAttack);
}
