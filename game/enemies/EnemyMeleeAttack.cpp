// The enemy's melee module.
#include "enemies/EnemyMeleeAttack.h"

#include "contracts/ICanTakeDamage.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Physics2D.h"

namespace {
// Splits a strike into questions and steps that the caller must put in order. AllowAction and
// CheckPlayer change nothing; Action starts the cooldown without checking either. Check4Hit deals
// the damage, and EndCheck4Hit schedules EndAttack, which clears the attacking flag.
constexpr float kEndAttackDelay = 1;
engine::Vec2 Flat(engine::Vec3 v) { return {v.x, v.y}; }
}  // namespace

// The comparison is strict and lastShoot starts at 0, so with a rate of 1 the first strike has to
// wait until game time passes 1 s.
bool EnemyMeleeAttack::AllowAction() const { return engine::Time::GameTime() - lastShoot > meleeRate; }

bool EnemyMeleeAttack::CheckPlayer(bool isFacingRight) {
    const engine::Transform& from = checkPoint ? *checkPoint : GetTransform();
    const engine::Vec2 direction{isFacingRight ? 1.0f : -1.0f, 0};
    return static_cast<bool>(GetWorld().GetSystem<engine::Physics2D>().Raycast(
        Flat(from.Position()), direction, detectDistance, engine::QueryFilter(targetPlayer)));
}

void EnemyMeleeAttack::Action() {
    lastShoot = engine::Time::GameTime();
}

void EnemyMeleeAttack::Check4Hit() {
    const engine::Transform& at = meleePoint ? *meleePoint : GetTransform();
    const engine::RaycastHit2D hit = GetWorld().GetSystem<engine::Physics2D>().OverlapCircle(
        Flat(at.Position()), meleeAttackZone, engine::QueryFilter(targetPlayer));
    // One overlap result is used, so a call hurts at most one object, without any push. The sound
    // below plays on a miss as well.
    if (hit)
        if (auto* target = hit.object->GetComponent<ICanTakeDamage>())
            target->TakeDamage(meleeDamage, {0, 0}, &GetObject(), {hit.point.x, hit.point.y, 0});
    SoundManager::PlaySfx(soundAttacks);
}

void EnemyMeleeAttack::EndCheck4Hit() {
    // Drops an EndAttack still pending, so a repeated call restarts the 1 s delay.
    CancelInvoke();
    Invoke("EndAttack", kEndAttackDelay);
}

void EnemyMeleeAttack::EndAttack() { isAttacking_ = false; }

ENGINE_CLASS(EnemyMeleeAttack, engine::Behaviour) {
    FIELD(targetPlayer);
    FIELD(checkPoint);
    FIELD(meleePoint);
    FIELD(detectDistance);
    FIELD(meleeRate);
    FIELD(MeleeObj);
    FIELD(meleeAttackZone);
    FIELD(meleeDamage);
    FIELD(soundAttacks);
    VALUE(lastShoot);
    VALUE(isAttacking);
    METHOD(Check4Hit);
    METHOD(EndCheck4Hit);
    METHOD(EndAttack);
}
