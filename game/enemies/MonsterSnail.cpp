/*
 * Turns the last-but-one hit into a stay in the shell: HitEvent starts the Shell routine, which
 * waits, shakes and refills the hits, while Dead cancels that routine and throws the body upwards.
 */
#include "enemies/MonsterSnail.h"

#include <algorithm>

#include "enemies/CreatureParts.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"

namespace {
constexpr float kShakeBeforeOut = 1;
constexpr float kDeathHop = 5;
}  // namespace

void MonsterSnail::Start() {
    EnemyAI::Start();
    healthType = HealthType::HitToKill;
}

void MonsterSnail::HitEvent() {
    EnemyAI::HitEvent();
    if (currentHitLeft == 1) {
        if (engine::Animator* a = anim.Get()) a->SetBool("hit", true);
        isPlaying_ = false;
        SoundManager::PlaySfx(hurtSound, hurtSoundVolume);
        creature::CreateEffect(GetObject(), HurtEffect, GetTransform().Position(), GetTransform().Rotation());
        StartRoutine(Shell());
    } else if (isDead_) {
        Dead();
    }
}

engine::Routine MonsterSnail::Shell() {
    isSocking_ = true;
    // The shake takes its second out of the stay: with 3 the snail waits 2 and shakes for 1. Below
    // 1 the stay still lasts that one second.
    co_await engine::Wait(std::max(0.0f, timeBackToAlive - kShakeBeforeOut));
    if (engine::Animator* a = anim.Get()) a->SetTrigger("shake");
    co_await engine::Wait(kShakeBeforeOut);
    if (engine::Animator* a = anim.Get()) a->SetBool("hit", false);
    isSocking_ = false;
    currentHitLeft = maxHitToKill;
}

void MonsterSnail::Dead() {
    // A Shell routine still waiting would refill the hits of a dead snail.
    StopAllRoutines();
    EnemyAI::Dead();
    velocity = {0, kDeathHop, 0};
    if (IController2D* c = controller.Get()) c->SetHandlePhysic(false);
}

ENGINE_CLASS(MonsterSnail, EnemyAI) {
    FIELD(anim);
    FIELD(timeBackToAlive);
}
