// The hero's contact zone: a shared gate for hits and stomps, the push, one-shot hazards.
#include "combat/GiveDamageToPlayer.h"

#include "contracts/ICanTakeDamage.h"
#include "contracts/ICombatHero.h"
#include "combat/PlayerPush.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"

// Handles both entering and staying contacts with the hero, so a hero who remains inside is hurt
// again at each interval. One timer covers stomps and hits, and a stomp ends the call before any
// damage to the hero.
void GiveDamageToPlayer::Touch(engine::Collider2D& other) {
    ICombatHero* hero = ICombatHero::On(other.GetObject());
    if (!hero || !hero->IsPlaying()) return;
    const float now = engine::Time::GameTime();
    // nextDamage holds the last accepted contact, not the next one: with a rate of 0.2, a contact
    // at 10.0 blocks others until 10.2.
    if (now < nextDamage + rateDamage) return;
    // Set before the outcome is known, so a stomp also delays the next hit and the hero is not
    // hurt while bouncing off.
    nextDamage = now;

    engine::Object& zone = GetObject();
    const float heroY = hero->HeroObject().GetTransform().Position().y;
    const float headY = headPoint ? headPoint->Position().y : GetTransform().Position().y;
    if (canBeKillOnHead && heroY > headY) {
        hero->SetForce(pushPlayerBeJumpOn, false);
        // The zone names itself as instigator, not the hero.
        if (auto* self = zone.GetComponent<ICanTakeDamage>()) self->TakeDamage(damageOnHead, {0, 0}, &zone, {0, 0, 0});
        return;
    }
    if (DamageToPlayer == 0) return;
    PlayerPush::Apply(*hero, pushPlayerBack, GetTransform().Position().x);
    if (auto* body = dynamic_cast<ICanTakeDamage*>(hero)) body->TakeDamage(DamageToPlayer, {0, 0}, &zone, {0, 0, 0});
    if (!isDestroyWhenHitPlayer) return;
    if (DestroyFx) GetWorld().Instantiate(*DestroyFx, GetTransform().Position(), engine::Quat::Identity());
    GetWorld().Destroy(&zone);
}

ENGINE_CLASS(GiveDamageToPlayer, engine::Behaviour) {
    FIELD(isDestroyWhenHitPlayer);
    FIELD(DestroyFx);
    FIELD(DamageToPlayer);
    FIELD(rateDamage);
    FIELD(pushPlayerBack);
    FIELD(nextDamage);
    FIELD(canBeKillOnHead);
    FIELD(pushPlayerBeJumpOn);
    FIELD(damageOnHead);
    FIELD(headPoint);
}
