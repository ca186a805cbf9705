/*
 * Adds animator triggers to the base enemy's hit and death handling, running the base step first
 * each time.
 */
#include "enemies/MonsterSimpleAI.h"

#include "engine/animation/Animator.h"

namespace {
void Trigger(const engine::Ref<engine::Animator>& animator, const std::string& name) {
    if (name == "n/a") return;
    if (engine::Animator* a = animator.Get()) a->SetTrigger(name);
}
}  // namespace

void MonsterSimpleAI::HitEvent() {
    EnemyAI::HitEvent();
    // Checked after the base call; on death the death trigger is set before the hit trigger.
    if (isDead_) Dead();
    Trigger(animator, hitEventName);
}

void MonsterSimpleAI::Dead() {
    EnemyAI::Dead();
    Trigger(animator, deadEventName);
}

ENGINE_CLASS(MonsterSimpleAI, EnemyAI) {
    FIELD(animator);
    FIELD(hitEventName);
    FIELD(deadEventName);
}
