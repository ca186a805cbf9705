// The zone that hurts anything damageable on its layers; one hit at a time.
#include "combat/GiveDamageToTarget.h"

#include "contracts/ICanTakeDamage.h"
#include "contracts/ICombatHero.h"
#include "combat/PlayerPush.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"

// Deals damage to one target, then closes itself through isWorked until Rearm or a new activation
// opens it again. The flag belongs to the zone, not the target, so two objects inside share a
// single hit per pause.
void GiveDamageToTarget::Touch(engine::Collider2D& other) {
    if (isWorked) return;
    ICombatHero* hero = ICombatHero::InScene(GetWorld());
    // Tests the hero's vertical speed whatever object is touching, so a rising hero holds back
    // hits on other targets too.
    if (deadDamageToPlayer == DEALDAMAGETOPLAYER::FallTo && hero && hero->VerticalVelocity() > 0) return;
    engine::Object& target = other.GetObject();
    if (!targetLayer.Contains(target.Layer()) || Damage == 0) return;
    auto* receiver = target.GetComponent<ICanTakeDamage>();
    if (!receiver) return;
    // Closed only once a receiver is found, so contacts that cannot be hurt do not use up the hit.
    isWorked = true;
    receiver->TakeDamage(Damage, {0, 0}, Owner ? Owner.Get() : &GetObject(), {0, 0, 0});
    if (hero && &hero->HeroObject() == &target) PlayerPush::Apply(*hero, pushTargetForce, GetTransform().Position().x);
    // Without repeatDamage the flag stays set until OnEnable clears it.
    if (repeatDamage) StartRoutine(Rearm());
}

engine::Routine GiveDamageToTarget::Rearm() {
    co_await engine::Wait(damageRate);
    isWorked = false;
}

ENGINE_ENUM(GiveDamageToTarget::DEALDAMAGETOPLAYER, Contact, FallTo);

ENGINE_CLASS(GiveDamageToTarget, engine::Behaviour) {
    FIELD(deadDamageToPlayer);
    FIELD(Owner);
    FIELD(Damage);
    FIELD(targetLayer);
    FIELD(pushTargetForce);
    FIELD(repeatDamage);
    FIELD(damageRate);
    FIELD(isWorked);
}
