// The sword combo and its sweep.
#include "combat/MeleeAttack.h"

#include "contracts/ICanTakeDamage.h"
#include "combat/Projectile.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "gameflow/GameManager.h"
#include "gameflow/GlobalValue.h"

// Counts sword presses into a combo step and, on the animation's hit frames, sweeps a circle for
// things to strike. Attack only advances currentCombo; the damage comes from Check4Hit, and
// ComboEnd or CancelCombo returns the count to zero. The upgrade bonus is read once here, so a
// later upgrade does not change it.
void MeleeAttack::Start() {
    currentCombo = 0;
    extraDamage = static_cast<int>(GlobalValue::UpgradeItemPower("sword"));
}

void MeleeAttack::Attack() {
    // The count stops at combo: with 2, presses give 1, then 2, and a third is ignored until the
    // combo is reset.
    if (currentCombo + 1 > combo) return;
    currentCombo = currentCombo + 1;
}

void MeleeAttack::Check4Hit() {
    const engine::Vec3 c = MeleePoint ? MeleePoint->Position() : GetTransform().Position();
    engine::Object& self = GetObject();
    for (const engine::RaycastHit2D& hit : GetWorld().GetSystem<engine::Physics2D>().OverlapCircleAll(
             {c.x, c.y}, areaSize, engine::QueryFilter(CollisionMask))) {
        engine::Object& other = *hit.object;
        // The circle may overlap the hero's own collider, which must not be struck.
        if (&other == &self) continue;
        // One walk over the object's behaviours (engine parts implement no game interface)
        // finds both what takes the hit and a bullet.
        ICanTakeDamage* target = nullptr;
        Projectile* bullet = nullptr;
        for (const auto& component : other.Components()) {
            if (!component->IsBehaviour()) continue;
            if (!target) target = dynamic_cast<ICanTakeDamage*>(component.get());
            if (!bullet) bullet = dynamic_cast<Projectile*>(component.get());
        }
        // Comes before the bullet test, so a Projectile on an object with nothing that takes
        // damage is not deflected.
        if (!target) continue;
        if (bullet) {
            // Knocked back at whoever shot it.
            bullet->Speed = -bullet->Speed;
            // Adds the enemy layer to the bullet's existing mask, so that on its way back it can
            // hit enemies while keeping the layers it already had.
            if (const GameManager* game = GameManager::Instance.Get()) bullet->LayerCollision.bits |= game->enemyLayer.bits;
        } else {
            // A deflected bullet never reaches this call; it is turned round instead of damaged.
            target->TakeDamage(damageToGive + extraDamage, pushObject, &self, {0, 0, 0});
        }
        if (playEarthQuakeOnHit)
            if (engine::Camera* camera = engine::Camera::Main()) camera->Shake(_eqTime, _eqSpeed, _eqSize);
        if (hitEffect)
            if (engine::Object* fx = GetWorld().Pool().Take(*hitEffect, true))
                fx->GetTransform().SetPosition({hit.point.x, hit.point.y, 0});
        // Reached only after a hit or a deflection, so skipped objects do not use up the single
        // strike. One object with several colliders in the circle can be struck once for each when
        // multiDamage is on.
        if (!multiDamage) break;
    }
}

void MeleeAttack::PlaySoundAttack(int comboHit) {
    if (comboHit == 1) SoundManager::PlaySfx(soundCombo1);
    else if (comboHit == 2) SoundManager::PlaySfx(soundCombo2);
}

void MeleeAttack::ComboEnd() { CancelCombo(); }

// Clears the counter and the animator's parameter together; resetting just one would leave the
// animation and the next Attack at different steps.
void MeleeAttack::CancelCombo() {
    currentCombo = 0;
    if (auto* anim = GetComponent<engine::Animator>()) anim->SetInteger("combo_", 0);
}

ENGINE_CLASS(MeleeAttack, engine::Behaviour) {
    FIELD(CollisionMask);
    FIELD(multiDamage);
    FIELD(damageToGive);
    FIELD(extraDamage);
    FIELD(pushObject);
    FIELD(MeleePoint);
    FIELD(areaSize);
    FIELD(soundCombo1);
    FIELD(soundCombo2);
    FIELD(hitEffect);
    FIELD(combo);
    FIELD(playEarthQuakeOnHit);
    FIELD(_eqTime);
    FIELD(_eqSpeed);
    FIELD(_eqSize);
    FIELD(currentCombo);
    METHOD(Attack);
    METHOD(Check4Hit);
    METHOD(PlaySoundAttack);
    METHOD(ComboEnd);
}
