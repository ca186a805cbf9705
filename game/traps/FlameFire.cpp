// Bursts on a fixed rhythm; the rhythm starts again whenever the jet is switched back on.
#include "traps/FlameFire.h"

#include "contracts/ICanTakeDamage.h"
#include "contracts/IPlayer.h"
#include "engine/Object.h"
#include "engine/physics/Collider2D.h"

// Firing waits before each Fire, so the first burst comes a full fireRate after enabling. Fire
// raises isFiring, and the trigger callbacks run Burn, which acts only while it is up.
void FlameFire::Awake() { anim = GetComponent<engine::Animator>(); }

void FlameFire::OnEnable() { StartRoutine(Firing()); }

engine::Routine FlameFire::Firing() {
    while (true) {
        co_await engine::Wait(fireRate);
        Fire();
    }
}

void FlameFire::Fire() {
    if (anim) anim->SetTrigger("fire");
    isFiring = true;
}

void FlameFire::Burn(engine::Collider2D& other) {
    if (!isFiring) return;
    // Other damageable objects are passed over and do not use up the burst.
    IPlayer* player = other.GetObject().GetComponent<IPlayer>();
    auto* body = dynamic_cast<ICanTakeDamage*>(player);
    if (!body) return;
    body->TakeDamage(damageToPlayer, {5, 5}, &GetObject(), {0, 0, 0});
    // Cleared even when the hero's own guards ignored the hit.
    isFiring = false;
}

ENGINE_CLASS(FlameFire, engine::Behaviour) {
    FIELD(fireRate);
    FIELD(damageToPlayer);
    FIELD(anim);
    METHOD(Fire);
    METHOD(Stopped);
    VALUE(isFiring);
}
